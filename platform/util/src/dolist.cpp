#include "lxu/dolist.h"

#include <utility>

LxuDOList::LxuDOList(LxuDOList&& other) noexcept : entries_(std::move(other.entries_)) {
    other.entries_.clear();
}

LxuDOList& LxuDOList::operator=(LxuDOList&& other) noexcept {
    if (this != &other) {
        Flush();
        entries_ = std::move(other.entries_);
        other.entries_.clear();
    }
    return *this;
}

LxuDOList::~LxuDOList() {
    Flush();
}

void LxuDOList::Append(LxdDO* object, Deleter destroy) {
    entries_.push_back({object, destroy});
}

LxdDO* LxuDOList::GetAt(std::size_t index) const {
    return index < entries_.size() ? entries_[index].object : nullptr;
}

LxdDO* LxuDOList::GetLast() const {
    return entries_.empty() ? nullptr : entries_.back().object;
}

LxdDO* LxuDOList::Release(std::size_t index) {
    if (index >= entries_.size()) return nullptr;
    LxdDO* object = entries_[index].object;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    return object;
}

void LxuDOList::Flush() {
    // Taken out first so that a destructor that looks at the list sees it empty.
    std::vector<Entry> entries;
    entries.swap(entries_);
    for (auto& e : entries)
        e.destroy(e.object);
}
