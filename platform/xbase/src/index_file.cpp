// Index files on a data handle: creation from tag declarations and the records, opening,
// closing, rebuilding, and the hooks the data layer calls for them.
#include <sys/stat.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "cdx_build.h"
#include "index_hooks.h"
#include "index_internal.h"
#include "lxu/codepage.h"

namespace xbase_internal {
namespace {

using cdx::Collation;

// A tag about to be written: its header and compiled expressions.
struct Definition {
    std::string name;
    cdx::Header header;
    std::unique_ptr<Expression> key;
    std::unique_ptr<Expression> filter;
};

std::string Upper(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(lxu::Cp1252Upper(static_cast<unsigned char>(c)));
    return out;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The OS path of an index: the production one beside the data file, else the name given (with
// ".cdx" added when it has no extension).
std::string IndexPath(const DATA4* d, const char* name) {
    if (!name || !*name) return CompanionPath(d, ".cdx");
    std::string path = name;
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) path += ".cdx";
    return path;
}

INDEX4* OpenIndexOf(DATA4* d, const std::string& path) {
    for (INDEX4* i : d->indexes)
        if (i->path == path) return i;
    return nullptr;
}

int Define(const DATA4* d, const TAG4INFO& info, Collation collation, Definition& out, std::string& why) {
    const std::string name = Upper(info.name);
    if (name.empty() || name.size() > cdx::kTagNameLength || name.find(' ') != std::string::npos) {
        why = "tag name \"" + name + "\" is not 1 to 10 characters without blanks";
        return XB_ERR_TAG;
    }
    out.name = name;
    const std::string expression = info.expression ? info.expression : "";
    const std::string filter = info.filter ? info.filter : "";
    if (int rc = CompileTag(d, expression, filter, out.key, out.filter, why); rc != XB_OK) return rc;
    const std::size_t width = out.key->Width();
    if (width == 0 || width > cdx::kMaxKeyLength) {
        why = "the key of tag " + name + " is " + std::to_string(width) + " bytes wide; 1 to 240 are possible";
        return XB_ERR_TAG;
    }
    if (expression.size() + filter.size() + 2 > cdx::kHeaderSize - 512) {
        why = "the expressions of tag " + name + " are too long";
        return XB_ERR_TAG;
    }
    cdx::Header& h = out.header;
    h.keyLength = static_cast<std::uint16_t>(width);
    h.options = cdx::kOptCompact | cdx::kOptCompound;
    if (info.unique == XB_UNIQUE) h.options |= cdx::kOptUnique;
    if (out.filter) h.options |= cdx::kOptFilter;
    h.descending = info.descending == XB_DESCENDING;
    h.collation = collation;
    h.expression = expression;
    h.filter = filter;
    return XB_OK;
}

// Collations of the tags of the index at `path` as it is now (open on the handle or on disk).
std::map<std::string, Collation> PreviousCollations(DATA4* d, const std::string& path) {
    std::map<std::string, Collation> out;
    if (INDEX4* open = OpenIndexOf(d, path)) {
        for (const auto& t : open->tags) out[t->name] = t->header.collation;
        return out;
    }
    if (!Exists(path)) return out;
    std::string error;
    auto file = cdx::File::Open(path, true, error);
    if (!file) return out;
    // The definitions are read even from a file a writer left part way.
    cdx::File::Session session(*file, cdx::File::Session::Kind::kInspect);
    if (session.Status() != cdx::kOk) return out;
    std::vector<std::pair<std::string, std::uint32_t>> dir;
    if (cdx::ReadDirectory(*file, dir) != cdx::kOk) return out;
    for (const auto& entry : dir) {
        cdx::Header h;
        if (file->Read([&] { return file->ReadHeader(entry.second, h); }) == cdx::kOk) out[entry.first] = h.collation;
    }
    return out;
}

// Keys of every record for each definition, sorted as the trees hold them.
int CollectKeys(DATA4* d, const std::vector<Definition>& defs, std::vector<cdx::KeyList>& keys) {
    keys.assign(defs.size(), cdx::KeyList{});
    for (std::size_t t = 0; t < defs.size(); ++t) keys[t].keyLength = defs[t].header.keyLength;
    const std::int32_t count = HeaderRecordCount(d);
    std::vector<char> record(d->recordLen);
    std::string key;
    for (std::int32_t r = 1; r <= count; ++r) {
        if (int rc = ReadRecordImage(d, r, record.data()); rc != XB_OK) return rc;
        for (std::size_t t = 0; t < defs.size(); ++t) {
            const Definition& def = defs[t];
            if (def.filter && !def.filter->EvalBool(record.data())) continue;
            key.resize(def.header.keyLength);
            def.key->EvalKey(record.data(), key.data());
            if (def.header.collation == Collation::General) FoldKey(key);
            keys[t].Add(key.data(), static_cast<std::uint32_t>(r));
        }
    }
    for (std::size_t t = 0; t < defs.size(); ++t)
        cdx::SortKeys(keys[t], (defs[t].header.options & cdx::kOptUnique) != 0);
    return XB_OK;
}

// Writes the definitions and keys into `file` and makes the handle's tags of `index` from them.
int WriteTags(INDEX4* index, std::vector<Definition>& defs, const std::vector<cdx::KeyList>& keys) {
    std::vector<cdx::TagLayout> layouts;
    for (const auto& def : defs) layouts.push_back({def.name, def.header});
    std::vector<std::uint32_t> offsets;
    if (int rc = cdx::WriteIndex(*index->file, layouts, keys, offsets); rc != cdx::kOk)
        return IndexFail(index->data, rc, index->file->Error());
    index->tags.clear();
    for (std::size_t t = 0; t < defs.size(); ++t) {
        auto tag = std::make_unique<TAG4>();
        tag->index = index;
        tag->name = defs[t].name;
        tag->headerOffset = offsets[t];
        tag->header = defs[t].header;
        tag->header.keyLength = keys[t].keyLength;
        tag->key = std::move(defs[t].key);
        tag->filter = std::move(defs[t].filter);
        tag->tree = std::make_unique<cdx::Tree>(*index->file, offsets[t]);
        index->tags.push_back(std::move(tag));
    }
    index->generation = index->file->Generation();
    return XB_OK;
}

void DropIndex(DATA4* d, INDEX4* index) {
    if (d->selectedTag && d->selectedTag->index == index) d->selectedTag = nullptr;
    for (auto it = d->indexes.begin(); it != d->indexes.end(); ++it) {
        if (*it == index) {
            d->indexes.erase(it);
            break;
        }
    }
    delete index;
}

} // namespace

} // namespace xbase_internal

namespace {
INDEX4* CreateIndex(DATA4* d, const char* name, const TAG4INFO* tags, bool inherit);
}

namespace xbase_internal {

int IndexOpenProduction(DATA4* d) {
    if (!d || !d->c4 || !d->c4->autoOpen) return XB_OK;
    // Called for data files that declare a production index: a missing one is a failed open.
    const std::string path = CompanionPath(d, ".cdx");
    if (!Exists(path)) return IndexFail(d, XB_NO_OPEN, path + ": the production index is missing");
    return i4open(d, nullptr) ? XB_OK : error4code(d->c4);
}

int IndexCreateProduction(DATA4* d, const TAG4INFO* tags) {
    if (!tags || !tags[0].name) return XB_OK;
    return CreateIndex(d, nullptr, tags, false) ? XB_OK : error4code(d->c4);
}

void IndexClose(DATA4* d) {
    if (!d) return;
    JournalForgetHandle(d);
    d->selectedTag = nullptr;
    for (INDEX4* index : d->indexes) delete index;
    d->indexes.clear();
}

int IndexFlush(DATA4* d) {
    if (!d) return XB_ERR_PARAM;
    int rc = XB_OK;
    for (INDEX4* index : d->indexes)
        if (index->file && index->file->Sync() != 0 && rc == XB_OK) rc = XB_ERR_WRITE;
    return rc;
}

int RebuildTags(INDEX4* index) {
    DATA4* d = index->data;
    // The tags of the file, in the order of their headers, which keeps the headers' offsets.
    std::vector<TAG4*> tags;
    for (const auto& tag : index->tags)
        if (!tag->stale) tags.push_back(tag.get());
    std::stable_sort(tags.begin(), tags.end(),
                     [](const TAG4* a, const TAG4* b) { return a->headerOffset < b->headerOffset; });
    std::vector<Definition> defs;
    std::vector<cdx::TagLayout> layouts;
    for (const TAG4* tag : tags) {
        Definition def;
        def.name = tag->name;
        def.header = tag->header;
        std::string why;
        if (int rc = CompileTag(d, def.header.expression, def.header.filter, def.key, def.filter, why); rc != XB_OK)
            return IndexFail(d, rc, why);
        layouts.push_back({def.name, def.header});
        defs.push_back(std::move(def));
    }
    std::vector<cdx::KeyList> keys;
    if (int rc = CollectKeys(d, defs, keys); rc != XB_OK) return rc;
    std::vector<std::uint32_t> offsets;
    if (int rc = cdx::WriteIndex(*index->file, layouts, keys, offsets); rc != cdx::kOk)
        return IndexFail(d, rc, index->file->Error());
    for (std::size_t t = 0; t < tags.size(); ++t) {
        TAG4& tag = *tags[t];
        tag.headerOffset = offsets[t];
        tag.header.keyLength = keys[t].keyLength;
        tag.tree = std::make_unique<cdx::Tree>(*index->file, offsets[t]);
        tag.cursor.Clear();
        tag.lastStamp = 0;
    }
    index->generation = index->file->Generation();
    return XB_OK;
}

} // namespace xbase_internal

using namespace xbase_internal;

namespace {

// `inherit`: the collation of each tag is that of the index being replaced (a rebuild); a new
// table's index (d4create) takes the context's.
INDEX4* CreateIndex(DATA4* d, const char* name, const TAG4INFO* tags, bool inherit) {
    if (!d || !tags) {
        if (d) SetError(d->c4, XB_ERR_PARAM);
        return nullptr;
    }
    if (d->readOnly) {
        IndexFail(d, XB_ERR_READONLY, "the data file is open read-only");
        return nullptr;
    }
    if (int rc = FlushRecord(d); rc != XB_OK) return nullptr;
    const std::string path = IndexPath(d, name);
    const auto previous = inherit ? PreviousCollations(d, path) : std::map<std::string, Collation>();
    std::optional<Collation> inherited;
    if (!previous.empty()) inherited = previous.begin()->second;
    const Collation fallback = d->c4 && d->c4->collatingSequence == XB_COLLATE_GENERAL ? Collation::General : Collation::Machine;

    std::vector<Definition> defs;
    for (const TAG4INFO* t = tags; t->name; ++t) {
        const std::string upper = Upper(t->name);
        auto it = previous.find(upper);
        const Collation c = t->binary == XB_BINARY_KEYS ? Collation::Machine
                            : it != previous.end()      ? it->second
                                                        : inherited.value_or(fallback);
        Definition def;
        std::string why;
        if (int rc = Define(d, *t, c, def, why); rc != XB_OK) {
            IndexFail(d, rc, why);
            return nullptr;
        }
        for (const auto& other : defs) {
            if (other.name == def.name) {
                IndexFail(d, XB_ERR_TAG, "tag " + def.name + " is declared twice");
                return nullptr;
            }
        }
        defs.push_back(std::move(def));
    }
    std::vector<cdx::KeyList> keys;
    if (int rc = CollectKeys(d, defs, keys); rc != XB_OK) return nullptr;

    if (INDEX4* open = OpenIndexOf(d, path)) DropIndex(d, open);
    std::string error;
    auto file = cdx::File::OpenForCreate(path, error);
    if (!file) {
        IndexFail(d, XB_ERR_CREATE, error);
        return nullptr;
    }
    file->SetAlone(d->exclusive);
    auto index = std::make_unique<INDEX4>();
    index->data = d;
    index->path = path;
    index->file = std::move(file);
    if (WriteTags(index.get(), defs, keys) != XB_OK) return nullptr;
    if (!name || !*name) SetProductionIndexFlag(d, true);
    d->indexes.push_back(index.get());
    return index.release();
}

} // namespace

INDEX4* i4create(DATA4* d, const char* name, const TAG4INFO* tags) { return CreateIndex(d, name, tags, true); }

INDEX4* i4open(DATA4* d, const char* name) {
    if (!d) return nullptr;
    const std::string path = IndexPath(d, name);
    if (INDEX4* open = OpenIndexOf(d, path)) return open;
    std::string error;
    auto file = cdx::File::Open(path, d->readOnly, error);
    // An index the process may not write is still read (and refuses writes with an error).
    if (!file && !d->readOnly && (errno == EACCES || errno == EROFS)) file = cdx::File::Open(path, true, error);
    if (!file) {
        IndexFail(d, Exists(path) ? XB_ERR_INDEX : XB_NO_OPEN, error);
        return nullptr;
    }
    file->SetAlone(d->exclusive);
    auto index = std::make_unique<INDEX4>();
    index->data = d;
    index->path = path;
    index->file = std::move(file);
    if (OpenIndexTags(index.get()) != XB_OK) return nullptr;
    d->indexes.push_back(index.get());
    return index.release();
}

int i4close(INDEX4* index) {
    if (!index || !index->data) return XB_ERR_PARAM;
    DropIndex(index->data, index);
    return XB_OK;
}
