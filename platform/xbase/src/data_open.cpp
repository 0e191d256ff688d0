// Opening and closing data files.
#include "data_open.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <new>
#include <thread>

#include "dbf_header.h"
#include "file_locks.h"
#include "handle_registry.h"
#include "index_hooks.h"
#include "memo_file.h"
#include "os_files.h"
#include "pack_temps.h"

namespace xbase_internal {
namespace {

constexpr int kOpenAttempts = 5;

bool IsMemoField(const FieldDesc& f) {
    return (f.type == 'M' || f.type == 'B' || f.type == 'G') && (f.len == 10 || f.len == 4);
}

void BuildFields(DATA4* d, const DbfLayout& layout) {
    d->fields.resize(layout.fields.size());
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        const FieldDesc& src = layout.fields[i];
        FIELD4& f = d->fields[i];
        f.data = d;
        std::memcpy(f.name, src.name, sizeof f.name);
        f.type = static_cast<char>(std::toupper(static_cast<unsigned char>(src.type)));
        f.len = src.len;
        f.dec = src.dec;
        f.offset = src.offset;
        f.isMemo = IsMemoField(src);
        f.binaryRef = f.isMemo && src.len == 4;
        d->hasMemo = d->hasMemo || f.isMemo;
    }
    d->fieldInfo.resize(d->fields.size() + 1);
    for (std::size_t i = 0; i < d->fields.size(); ++i) {
        FIELD4INFO& info = d->fieldInfo[i];
        info.name = d->fields[i].name;
        info.type = d->fields[i].type;
        info.len = d->fields[i].len;
        info.dec = d->fields[i].dec;
        info.nulls = 0;
    }
    d->fieldInfo.back() = FIELD4INFO{};
}

// Reads the header, then the file's size: records are written before the count that holds
// them, so a size taken after the count covers every record it counts.
int ReadLayout(int fd, DbfLayout& layout, std::uint64_t& size) {
    unsigned char fixed[kDbfFixedHeader];
    if (!ReadFull(fd, fixed, sizeof fixed, 0)) return XB_ERR_DATA;
    std::uint32_t headerLen = HeaderLength(fixed);
    if (headerLen < kDbfFixedHeader + kDbfFieldDescriptor + 1) return XB_ERR_DATA;
    std::vector<unsigned char> header(headerLen);
    if (!ReadFull(fd, header.data(), headerLen, 0)) return XB_ERR_DATA;
    int rc = ParseDbfHeader(header.data(), headerLen, layout);
    if (rc != XB_OK) return rc;
    std::int64_t now = FileSize(fd);
    if (now < 0) return XB_ERR_READ;
    size = static_cast<std::uint64_t>(now);
    // Every record the header counts must be in the file.
    if (std::uint64_t(layout.headerLen) + std::uint64_t(layout.count) * layout.recordLen > size)
        return XB_ERR_DATA;
    return XB_OK;
}

void CloseHandleFiles(DATA4* d) {
    MemoClose(d);
    if (d->fd >= 0 && d->header.writable()) TrimDataFile(d);
    d->tail.Reset();
    d->window.Reset();
    d->header.Reset();
    if (d->fd >= 0) ::close(d->fd);
    d->fd = -1;
}

} // namespace

int ReadHasMemo(int fd, bool& hasMemo) {
    DbfLayout layout;
    std::uint64_t size = 0;
    int rc = ReadLayout(fd, layout, size);
    hasMemo = rc == XB_OK && std::any_of(layout.fields.begin(), layout.fields.end(), IsMemoField);
    return rc;
}

std::string NarrowAlias(const char* name) {
    std::string s(name ? name : "");
    std::size_t slash = s.rfind('/');
    if (slash != std::string::npos) s.erase(0, slash + 1);
    std::size_t dot = s.rfind('.');
    if (dot != std::string::npos && dot > 0) s.erase(dot);
    return s;
}

std::string DataPathOf(const char* name) {
    std::string path = NarrowToOsPath(name);
    return HasExtension(path) ? path : path + ".dbf";
}

DATA4* FinishOpen(CODE4* c4, int fd, const std::string& dbfPath, const std::string& alias, bool readOnly,
                  bool exclusive, bool openIndex, int& rc) {
    DbfLayout layout;
    std::uint64_t size = 0;
    rc = ReadLayout(fd, layout, size);
    if (rc != XB_OK) {
        ::close(fd);
        return nullptr;
    }
    DATA4* d = new (std::nothrow) DATA4;
    if (!d) {
        ::close(fd);
        rc = XB_ERR_MEMORY;
        return nullptr;
    }
    d->c4 = c4;
    d->alias = alias;
    d->dbfPath = dbfPath;
    d->basePath = StripExtension(dbfPath);
    d->fd = fd;
    d->readOnly = readOnly;
    d->exclusive = exclusive;
    d->version = layout.version;
    d->headerLen = layout.headerLen;
    d->recordLen = layout.recordLen;
    d->fileSize = size;
    BuildFields(d, layout);
    d->record.assign(d->recordLen + 1, ' ');
    d->record[d->recordLen] = static_cast<char>(kEndOfFile);
    if (!d->header.Map(fd, kDbfFixedHeader, !readOnly)) rc = XB_ERR_READ;
    if (rc == XB_OK && d->hasMemo) {
        std::string memoPath = FindExistingPath(ReplaceExtension(dbfPath, ".fpt"));
        rc = memoPath.empty() ? XB_NO_OPEN : MemoOpen(d, memoPath);
    }
    if (rc != XB_OK) {
        CloseHandleFiles(d);
        delete d;
        return nullptr;
    }
    BlankBuffer(d);
    RegisterHandle(d);
    if (openIndex && (layout.flags & kFlagStructuralIndex)) {
        rc = IndexOpenProduction(d);
        if (rc != XB_OK) {
            d4close(d);
            return nullptr;
        }
    }
    return d;
}

std::string CompanionPath(const DATA4* d, const char* ext) {
    std::string spelled = d->basePath + ext;
    std::string found = FindExistingPath(spelled);
    return found.empty() ? spelled : found;
}

int SetProductionIndexFlag(DATA4* d, bool on) {
    if (!d || !d->header.writable()) return SetError(d ? d->c4 : nullptr, XB_ERR_READONLY);
    unsigned char flags = 0;
    if (!d->header.Read(kOffFlags, &flags, 1)) return SetError(d->c4, XB_ERR_DATA);
    flags = on ? (flags | kFlagStructuralIndex) : (flags & ~kFlagStructuralIndex);
    if (!d->header.Write(kOffFlags, &flags, 1)) return SetError(d->c4, XB_ERR_WRITE);
    d->dirty = true;
    return XB_OK;
}

} // namespace xbase_internal

using namespace xbase_internal;

DATA4* d4open(CODE4* c4, const char* name) {
    if (!c4 || !c4->state || !name || !*name) {
        SetError(c4, XB_ERR_PARAM);
        return nullptr;
    }
    std::string path = FindExistingPath(DataPathOf(name));
    if (path.empty()) {
        SetError(c4, XB_NO_OPEN);
        return nullptr;
    }
    bool readOnly = c4->readOnly != 0;
    bool exclusive = c4->accessMode != XB_DENY_NONE;
    int fd = -1;
    // A pack replaces the file; an open that raced with it finds the old one and tries again.
    // Holding the lock of the file the path names, the open knows that no pack runs on it and
    // settles what a pack that died left (pack_temps.h).
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        fd = OpenFile(path, readOnly ? O_RDONLY : O_RDWR);
        if (fd < 0 || ShareLock(fd, exclusive) != XB_OK) {
            if (fd >= 0) ::close(fd);
            SetError(c4, XB_NO_OPEN);
            return nullptr;
        }
        int rc = SameFile(fd, path) ? SettleInterruptedPack(fd, path, readOnly, exclusive) : kPackSettleRetry;
        if (rc == XB_OK) break;
        ::close(fd);
        fd = -1;
        if (rc != kPackSettleRetry) {
            SetError(c4, rc);
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(attempt));
    }
    if (fd < 0 || (c4->singleOpen && ContextHasFile(c4, fd))) {
        if (fd >= 0) ::close(fd);
        SetError(c4, XB_NO_OPEN);
        return nullptr;
    }
    int rc = XB_OK;
    DATA4* d = FinishOpen(c4, fd, path, NarrowAlias(name), readOnly, exclusive, c4->autoOpen != 0, rc);
    if (!d) SetError(c4, rc);
    return d;
}

int d4close(DATA4* d) {
    if (!d) return XB_ERR_PARAM;
    d->appending = false;
    int rc = FlushRecord(d);
    IndexClose(d);
    if (d->dateDirty && d->header.writable()) {
        unsigned char date[3];
        TodayForHeader(date);
        d->header.Write(kOffDate, date, 3);
    }
    CloseHandleFiles(d);
    UnregisterHandle(d);
    delete d;
    return rc;
}

const char* d4alias(const DATA4* d) {
    return d ? d->alias.c_str() : "";
}
