// Transactions: a minimal undo journal per engine context. While a transaction runs, the image
// every record had before its first change is kept (in memory, and appended to the log file);
// a rollback writes those images back and marks the records appended meanwhile deleted.
// Commit and rollback close the log, so that the next transaction opens it again.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "index_hooks.h"
#include "index_internal.h"

namespace xbase_internal {
namespace {

constexpr const char* kDefaultLog = "C4.log";
constexpr const char* kDefaultUser = "PUBLIC";

struct JournalEntry {
    DATA4* data = nullptr;   // null once every handle of the file has closed
    std::string dbfPath;
    std::int32_t recNo = 0;
    bool appended = false;
    std::string image;       // the record before the transaction (not for appends)
};

struct TranState {
    std::FILE* log = nullptr;
    std::string user;
    bool active = false;
    bool undoing = false;
    bool incomplete = false; // a pack renumbered records: the undo cannot be whole
    std::vector<JournalEntry> entries;
};

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}

std::unordered_map<const CODE4*, TranState>& States() {
    static std::unordered_map<const CODE4*, TranState> states;
    return states;
}

TranState* Find(const CODE4* c4) {
    auto& states = States();
    auto it = states.find(c4);
    return it == states.end() ? nullptr : &it->second;
}

// Log records: a type byte, a 4-byte little-endian length, then that many bytes.
void Log(TranState& s, char type, const std::string& payload) {
    if (!s.log) return;
    const auto n = static_cast<std::uint32_t>(payload.size());
    const unsigned char len[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                                  static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
    std::fputc(type, s.log);
    std::fwrite(len, 1, 4, s.log);
    std::fwrite(payload.data(), 1, payload.size(), s.log);
    std::fflush(s.log);
}

void CloseLog(TranState& s) {
    if (s.log) std::fclose(s.log);
    s.log = nullptr;
}

int OpenLog(CODE4* c4, const char* name, const char* user, bool create) {
    if (!c4) return XB_ERR_PARAM;
    std::lock_guard<std::mutex> lock(Mutex());
    TranState& s = States()[c4];
    if (s.log) return SetError(c4, XB_LOG_OPEN);
    const std::string path = name && *name ? name : kDefaultLog;
    struct stat st {};
    if (!create && ::stat(path.c_str(), &st) != 0) {
        SetError(c4, XB_NO_OPEN);
        return XB_NO_OPEN;
    }
    s.log = std::fopen(path.c_str(), create ? "wb" : "ab");
    if (!s.log) {
        if (!create) {
            SetError(c4, XB_NO_OPEN);
            return XB_NO_OPEN;
        }
        return SetError(c4, XB_ERR_LOG);
    }
    s.user = user && *user ? user : kDefaultUser;
    Log(s, 'U', s.user);
    return XB_OK;
}

// Writes one entry back through a handle of its file (opened for the purpose when none is left).
int Undo(CODE4* c4, JournalEntry& e) {
    DATA4* d = e.data;
    const bool opened = d == nullptr;
    if (opened && !(d = d4open(c4, e.dbfPath.c_str()))) return XB_ERR_TRAN;
    int rc = d4go(d, e.recNo);
    if (rc == XB_OK) {
        if (e.appended) {
            rc = d4delete(d);
        } else if (e.image.size() == d->recordLen) {
            std::memcpy(d->record.data(), e.image.data(), e.image.size());
            d4changed(d, 1);
        } else {
            rc = XB_ERR_TRAN;
        }
    }
    if (rc == XB_OK) rc = d4write(d, e.recNo);
    if (opened) d4close(d);
    return rc == XB_OK ? XB_OK : XB_ERR_TRAN;
}

} // namespace

void JournalRecord(DATA4* d, std::int32_t recNo, const char* oldImage) {
    std::lock_guard<std::mutex> lock(Mutex());
    TranState* s = Find(d->c4);
    if (!s || !s->active || s->undoing) return;
    for (const auto& e : s->entries)
        if (e.recNo == recNo && e.dbfPath == d->dbfPath) return; // the oldest image is the one to keep
    JournalEntry e;
    e.data = d;
    e.dbfPath = d->dbfPath;
    e.recNo = recNo;
    e.appended = oldImage == nullptr;
    if (oldImage) e.image.assign(oldImage, d->recordLen);
    std::string payload = e.dbfPath;
    payload.push_back('\0');
    payload.append(reinterpret_cast<const char*>(&recNo), sizeof recNo);
    payload += e.image;
    Log(*s, e.appended ? 'A' : 'W', payload);
    s->entries.push_back(std::move(e));
}

void JournalForgetHandle(DATA4* d) {
    std::lock_guard<std::mutex> lock(Mutex());
    for (auto& [c4, s] : States()) {
        for (auto& e : s.entries) {
            if (e.data != d) continue;
            e.data = nullptr;
            if (d->shared)
                for (DATA4* other : d->shared->handles)
                    if (other != d && other->c4 == c4) e.data = other;
        }
    }
}

void JournalFileRenumbered(DATA4* d) {
    std::lock_guard<std::mutex> lock(Mutex());
    for (auto& [c4, s] : States()) {
        const auto before = s.entries.size();
        std::erase_if(s.entries, [&](const JournalEntry& e) { return e.dbfPath == d->dbfPath; });
        if (s.entries.size() != before) s.incomplete = true;
    }
}

bool RecordHooksWanted(const DATA4* d) {
    if (!d->indexes.empty()) return true;
    std::lock_guard<std::mutex> lock(Mutex());
    const TranState* s = Find(d->c4);
    return s && s->active;
}

void IndexContextEnd(CODE4* c4) {
    std::lock_guard<std::mutex> lock(Mutex());
    if (TranState* s = Find(c4)) CloseLog(*s);
    States().erase(c4);
}

} // namespace xbase_internal

using namespace xbase_internal;

int code4logOpen(CODE4* c4, const char* name, const char* user) { return OpenLog(c4, name, user, false); }

int code4logCreate(CODE4* c4, const char* name, const char* user) { return OpenLog(c4, name, user, true); }

int code4logClose(CODE4* c4) {
    if (!c4) return XB_ERR_PARAM;
    std::lock_guard<std::mutex> lock(Mutex());
    TranState* s = Find(c4);
    if (!s) return XB_OK;
    if (s->active) return SetError(c4, XB_ERR_TRAN);
    CloseLog(*s);
    return XB_OK;
}

int code4tranStart(CODE4* c4) {
    if (!c4) return XB_ERR_PARAM;
    std::lock_guard<std::mutex> lock(Mutex());
    TranState* s = Find(c4);
    if (!s || !s->log || s->active) return SetError(c4, XB_ERR_TRAN);
    s->active = true;
    s->incomplete = false;
    s->entries.clear();
    Log(*s, 'S', std::string());
    return XB_OK;
}

int code4tranCommit(CODE4* c4) {
    if (!c4) return XB_ERR_PARAM;
    std::lock_guard<std::mutex> lock(Mutex());
    TranState* s = Find(c4);
    if (!s || !s->active) return SetError(c4, XB_ERR_TRAN);
    s->active = false;
    s->entries.clear();
    Log(*s, 'C', std::string());
    CloseLog(*s);
    return XB_OK;
}

int code4tranRollback(CODE4* c4) {
    if (!c4) return XB_ERR_PARAM;
    std::vector<JournalEntry> entries;
    bool incomplete = false;
    {
        std::lock_guard<std::mutex> lock(Mutex());
        TranState* s = Find(c4);
        if (!s || !s->active) return SetError(c4, XB_ERR_TRAN);
        s->undoing = true;
        entries.swap(s->entries);
        incomplete = s->incomplete;
    }
    // The undo writes go through the data layer, which calls back into the journal (held off
    // by `undoing`), so the lock is not held here.
    int result = incomplete ? XB_ERR_TRAN : XB_OK;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (Undo(c4, *it) != XB_OK) result = XB_ERR_TRAN;
    std::lock_guard<std::mutex> lock(Mutex());
    TranState* s = Find(c4);
    s->undoing = false;
    s->active = false;
    Log(*s, 'R', std::string());
    CloseLog(*s);
    return result == XB_OK ? XB_OK : SetError(c4, result);
}
