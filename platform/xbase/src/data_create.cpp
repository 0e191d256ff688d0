// Creating data files (and their memo files) from field declarations.
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "data_open.h"
#include "dbf_header.h"
#include "file_locks.h"
#include "index_hooks.h"
#include "memo_file.h"
#include "os_files.h"
#include "pack_temps.h"

using namespace xbase_internal;

namespace {

// Turns a list of field declarations into an empty table on disk and an open handle on it. The
// declarations are checked and laid out in memory first, so a bad list is refused before any file
// is touched. The data file is then locked exclusively, emptied and written, with its memo file
// when a field needs one, and the same descriptor goes on to become the handle. Production tags
// come last, because building them needs that open handle.
constexpr std::size_t kMaxFields = 255;
constexpr std::uint32_t kMaxRecordLen = 65535;

struct TypeRule {
    char type;
    std::uint16_t minLen, maxLen; // a fixed width has minLen == maxLen
    bool decimals;
};

// The FoxPro types a new table may declare; memo types always take 10 bytes.
constexpr TypeRule kTypeRules[] = {
    {'C', 1, 254, false}, {'N', 1, 20, true},   {'F', 1, 20, true},   {'D', 8, 8, false},
    {'L', 1, 1, false},   {'M', 10, 10, false}, {'B', 10, 10, false}, {'G', 10, 10, false},
};

const TypeRule* RuleOf(char type) {
    for (const TypeRule& r : kTypeRules)
        if (r.type == type) return &r;
    return nullptr;
}

// Ten characters is the limit because a field's name buffer has 11 bytes with the terminator.
// "AGE_2" passes; "2AGE", an empty name and anything outside ASCII do not.
bool ValidName(const char* name) {
    std::size_t n = name ? std::strlen(name) : 0;
    if (n == 0 || n > 10 || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c >= 0x80 || !(std::isalnum(c) || c == '_')) return false;
    }
    return true;
}

// Fills `layout` from a list ended by an entry with a null name, stopping at the first bad field,
// so after an error the layout is only partly filled.
int BuildLayout(const CODE4* c4, const FIELD4INFO* fields, bool withTags, DbfLayout& layout) {
    bool hasMemo = false;
    // Starts at 1 for the deletion mark, which sits before the first field.
    std::uint32_t recordLen = 1;
    for (const FIELD4INFO* in = fields; in && in->name; ++in) {
        if (!ValidName(in->name) || layout.fields.size() == kMaxFields) return XB_ERR_FIELD_DEF;
        FieldDesc f;
        for (std::size_t i = 0; in->name[i]; ++i)
            f.name[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(in->name[i])));
        // Names are compared after upper-casing, so "Name" and "NAME" in one list count as
        // duplicates.
        for (const FieldDesc& other : layout.fields)
            if (std::strcmp(other.name, f.name) == 0) return XB_ERR_FIELD_DEF;
        f.type = static_cast<char>(std::toupper(static_cast<unsigned char>(in->type)));
        const TypeRule* rule = RuleOf(f.type);
        if (!rule) return XB_ERR_FIELD_DEF;
        bool memo = f.type == 'M' || f.type == 'B' || f.type == 'G';
        // The width declared for a memo field is ignored, and decimals given for a type without
        // them are dropped rather than refused.
        f.len = memo ? rule->minLen : in->len;
        f.dec = rule->decimals ? in->dec : 0;
        // Decimals need room for the point and at least one digit before it: width 10 takes up to
        // 8 decimals, since 8 + 1 < 10, while 9 is refused.
        if (f.len < rule->minLen || f.len > rule->maxLen || (f.dec > 0 && f.dec + 1 >= f.len))
            return XB_ERR_FIELD_DEF;
        hasMemo = hasMemo || memo;
        recordLen += f.len;
        layout.fields.push_back(f);
    }
    if (layout.fields.empty() || recordLen > kMaxRecordLen) return XB_ERR_FIELD_DEF;
    layout.version = hasMemo ? kVersionMemo : kVersionNoMemo;
    layout.flags = withTags ? kFlagStructuralIndex : 0;
    layout.codePage = static_cast<unsigned char>(c4->codePage);
    layout.count = 0;
    return XB_OK;
}

bool HasMemoField(const DbfLayout& layout) {
    // BuildLayout picks the version from the presence of memo fields, so the version alone answers
    // this.
    return layout.version == kVersionMemo;
}

// Writes the empty data file (and memo file) into the exclusively locked descriptor.
int WriteFiles(const CODE4* c4, int fd, const std::string& path, DbfLayout& layout) {
    unsigned char date[3];
    TodayForHeader(date);
    std::vector<unsigned char> header = BuildDbfHeader(layout, date);
    // With no records, the end mark directly follows the header.
    header.push_back(kEndOfFile);
    if (::ftruncate(fd, 0) != 0 || !WriteFull(fd, header.data(), header.size(), 0)) return XB_ERR_CREATE;
    std::string memoPath = ReplaceExtension(path, ".fpt");
    if (!HasMemoField(layout)) {
        // A memo file left by an earlier table of the name would mislead other tools.
        ::unlink(memoPath.c_str());
        return XB_OK;
    }
    std::uint32_t blockSize = MemoBlockSize(c4->memSizeMemo);
    if (blockSize == 0) return XB_ERR_PARAM;
    int memoFd = OpenFile(memoPath, O_RDWR | O_CREAT);
    if (memoFd < 0) return XB_ERR_CREATE;
    int rc = MemoInitFile(memoFd, blockSize);
    ::close(memoFd);
    return rc;
}

} // namespace

DATA4* d4create(CODE4* c4, const char* name, const FIELD4INFO* fields, const TAG4INFO* tags) {
    if (!c4 || !c4->state || !name || !*name || !fields) {
        SetError(c4, XB_ERR_PARAM);
        return nullptr;
    }
    bool withTags = tags && tags[0].name;
    DbfLayout layout;
    int rc = BuildLayout(c4, fields, withTags, layout);
    if (rc != XB_OK) {
        SetError(c4, rc);
        return nullptr;
    }
    std::string path = DataPathOf(name);
    // O_TRUNC is left out on purpose: the old contents must survive until the exclusive lock is
    // held, and WriteFiles truncates only then. With `safety` on, an existing file makes the open
    // fail instead.
    int flags = O_RDWR | O_CREAT | (c4->safety ? O_EXCL : 0);
    int fd = OpenFile(path, flags);
    if (fd < 0) {
        SetError(c4, XB_ERR_CREATE);
        return nullptr;
    }
    // Replacing a file is exclusive use of it: refused while any other open of it exists.
    if (ShareLock(fd, true) != XB_OK || !SameFile(fd, path)) {
        ::close(fd);
        SetError(c4, XB_ERR_CREATE);
        return nullptr;
    }
    // A pack of an earlier table of the name that died part way must not be finished over this one.
    rc = DiscardPackTemps(path) ? WriteFiles(c4, fd, path, layout) : XB_ERR_CREATE;
    bool exclusive = c4->accessMode != XB_DENY_NONE;
    // The lock is lowered to shared only after the files are complete, so that no other open sees
    // them half written.
    if (rc == XB_OK && !exclusive) rc = ShareLock(fd, false);
    if (rc != XB_OK) {
        ::close(fd);
        // A parameter error, such as an unusable memo block size, keeps its code; other failures
        // are reported as a failed create.
        SetError(c4, rc == XB_ERR_PARAM ? rc : XB_ERR_CREATE);
        return nullptr;
    }
    DATA4* d = FinishOpen(c4, fd, path, NarrowAlias(name), false, exclusive, false, rc);
    if (!d) {
        SetError(c4, rc);
        return nullptr;
    }
    if (withTags) {
        rc = IndexCreateProduction(d, tags);
        if (rc != XB_OK) {
            d4close(d);
            // Recorded after the close, so that the index error is the last one set.
            SetError(c4, rc);
            return nullptr;
        }
    }
    return d;
}
