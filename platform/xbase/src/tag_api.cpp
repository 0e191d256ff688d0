// Finding, selecting and describing tags.
#include "index_internal.h"
#include "lxu/codepage.h"

using namespace xbase_internal;

TAG4* d4tag(DATA4* d, const char* name) {
    if (!d || !name) return nullptr;
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(lxu::Cp1252Upper(static_cast<unsigned char>(c)));
    while (!upper.empty() && upper.back() == ' ') upper.pop_back();
    for (INDEX4* index : d->indexes)
        for (const auto& tag : index->tags)
            if (!tag->stale && tag->name == upper) return tag.get();
    return nullptr;
}

void d4tagSelect(DATA4* d, TAG4* tag) {
    if (!d) return;
    // Only a tag of this handle can give its order.
    if (tag && (!tag->index || tag->index->data != d)) tag = nullptr;
    d->selectedTag = tag;
}

TAG4* d4tagSelected(DATA4* d) { return d ? d->selectedTag : nullptr; }

TAG4* d4tagNext(DATA4* d, TAG4* tag) {
    if (!d) return nullptr;
    bool past = tag == nullptr;
    for (INDEX4* index : d->indexes) {
        for (const auto& t : index->tags) {
            if (past && !t->stale) return t.get();
            if (t.get() == tag) past = true;
        }
    }
    return nullptr;
}

TAG4* d4tagDefault(DATA4* d) {
    if (!d) return nullptr;
    return d->selectedTag ? d->selectedTag : d4tagNext(d, nullptr);
}

const char* t4alias(const TAG4* tag) { return tag ? tag->name.c_str() : nullptr; }

short t4unique(const TAG4* tag) { return tag && tag->Unique() ? XB_UNIQUE : 0; }

const char* t4expr(const TAG4* tag) { return tag ? tag->header.expression.c_str() : nullptr; }

const char* t4filter(const TAG4* tag) {
    return tag && !tag->header.filter.empty() ? tag->header.filter.c_str() : nullptr;
}

unsigned short t4descending(const TAG4* tag) { return tag && tag->Descending() ? XB_DESCENDING : 0; }

int t4collation(const TAG4* tag) { return tag && tag->General() ? XB_COLLATE_GENERAL : XB_COLLATE_MACHINE; }
