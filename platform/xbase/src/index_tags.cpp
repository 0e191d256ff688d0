// The tags of an open index file: read from the file, and checked again whenever another
// handle changed the file.
#include "cdx_build.h"
#include "index_internal.h"

namespace xbase_internal {
namespace {

// A tag of an open index file, its expressions compiled over the handle's record layout.
int MakeTag(INDEX4* index, const std::string& name, std::uint32_t offset, std::unique_ptr<TAG4>& out) {
    cdx::File& file = *index->file;
    auto tag = std::make_unique<TAG4>();
    tag->index = index;
    tag->name = name;
    tag->headerOffset = offset;
    TAG4& t = *tag;
    if (int rc = file.Read([&] { return file.ReadHeader(t.headerOffset, t.header); }); rc != cdx::kOk)
        return IndexFail(index->data, rc, file.Error());
    std::string why;
    if (int rc = CompileTag(index->data, t.header.expression, t.header.filter, t.key, t.filter, why); rc != XB_OK)
        return IndexFail(index->data, cdx::kDamaged, index->path + ": tag " + name + ": " + why);
    if (t.key->Width() != t.header.keyLength)
        return IndexFail(index->data, cdx::kDamaged,
                         index->path + ": tag " + name + " holds keys of " + std::to_string(t.header.keyLength) +
                             " bytes, its expression gives " + std::to_string(t.key->Width()));
    t.tree = std::make_unique<cdx::Tree>(file, offset);
    out = std::move(tag);
    return XB_OK;
}

} // namespace

int LoadTags(INDEX4* index) {
    cdx::File& file = *index->file;
    std::vector<std::pair<std::string, std::uint32_t>> dir;
    if (int rc = cdx::ReadDirectory(file, dir); rc != cdx::kOk) return IndexFail(index->data, rc, file.Error());
    index->tags.clear();
    for (const auto& [name, offset] : dir) {
        std::unique_ptr<TAG4> tag;
        if (int rc = MakeTag(index, name, offset, tag); rc != XB_OK) return rc;
        index->tags.push_back(std::move(tag));
    }
    index->generation = file.Generation();
    return XB_OK;
}

int RefreshTags(INDEX4* index) {
    cdx::File& file = *index->file;
    if (file.Generation() == index->generation) return XB_OK;
    std::vector<std::pair<std::string, std::uint32_t>> dir;
    if (int rc = cdx::ReadDirectory(file, dir); rc != cdx::kOk) return IndexFail(index->data, rc, file.Error());
    // Tags that are still as this handle knows them stay; others become stale (their handles
    // may still be held), and tags another handle added are taken up, so that this handle's
    // writes keep every tag of the file in step.
    std::vector<bool> known(dir.size(), false);
    for (auto& tag : index->tags) {
        if (tag->stale) continue;
        tag->stale = true;
        for (std::size_t i = 0; i < dir.size(); ++i) {
            if (dir[i].first != tag->name || dir[i].second != tag->headerOffset) continue;
            cdx::Header h;
            const std::uint32_t at = dir[i].second;
            if (file.Read([&] { return file.ReadHeader(at, h); }) != cdx::kOk) break;
            const cdx::Header& mine = tag->header;
            tag->stale = h.keyLength != mine.keyLength || h.options != mine.options || h.descending != mine.descending ||
                         h.collation != mine.collation || h.expression != mine.expression || h.filter != mine.filter;
            known[i] = !tag->stale;
            break;
        }
        if (tag->stale) tag->cursor.Clear();
    }
    for (std::size_t i = 0; i < dir.size(); ++i) {
        if (known[i]) continue;
        std::unique_ptr<TAG4> tag;
        if (int rc = MakeTag(index, dir[i].first, dir[i].second, tag); rc != XB_OK) return rc;
        index->tags.push_back(std::move(tag));
    }
    index->generation = file.Generation();
    return XB_OK;
}

int CheckTag(TAG4* tag) {
    if (!tag || !tag->index) return XB_ERR_PARAM;
    INDEX4* index = tag->index;
    // A read revalidates the caches, so that a change by another handle shows in Generation().
    if (index->file->Read([] { return int(cdx::kOk); }) == cdx::kInterrupted)
        if (int rc = RepairInterrupted(index); rc != XB_OK) return rc;
    if (int rc = RefreshTags(index); rc != XB_OK) return rc;
    if (tag->stale)
        return IndexFail(index->data, cdx::kDamaged, index->path + ": tag " + tag->name + " was rebuilt by another handle");
    return XB_OK;
}

} // namespace xbase_internal
