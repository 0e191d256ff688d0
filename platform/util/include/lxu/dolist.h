#pragma once
// An owning list of data objects, handed out by the tree walks and filled by the compilers.
#include "lxu/export.h"
#include <cstddef>
#include <type_traits>
#include <vector>

class LxdDO;

// Data objects in the order they were added. The list owns its objects: Flush and the destructor
// delete every object still in it, and Release hands one object out to the caller, who then owns
// it. A list that an operation returns belongs, with its objects, to the caller.
//
// The utility library does not see the data objects' classes, so Add remembers how to delete
// each object; it is a template only for that reason and takes any object of a class derived from
// LxdDO (or LxdDO itself).
class LXU_API LxuDOList {
public:
    LxuDOList() = default;
    LxuDOList(const LxuDOList&) = delete;
    LxuDOList& operator=(const LxuDOList&) = delete;
    LxuDOList(LxuDOList&& other) noexcept;
    LxuDOList& operator=(LxuDOList&& other) noexcept;
    ~LxuDOList();

    // Appends an object, which the list then owns; a null pointer is not added.
    template <class T> void Add(T* object) {
        static_assert(std::is_base_of_v<LxdDO, T>, "LxuDOList holds data objects");
        if (object) Append(object, [](LxdDO* o) { delete static_cast<T*>(o); });
    }

    std::size_t GetCount() const { return entries_.size(); }
    bool IsEmpty() const { return entries_.empty(); }
    // The object at `index` (from 0), still owned by the list; null when there is none.
    LxdDO* GetAt(std::size_t index) const;
    // The last object, still owned by the list; null when the list is empty.
    LxdDO* GetLast() const;
    // Removes the object at `index` from the list without deleting it and hands it to the caller;
    // null when there is none.
    LxdDO* Release(std::size_t index);
    // Deletes every object and empties the list.
    void Flush();

private:
    using Deleter = void (*)(LxdDO*);
    struct Entry {
        LxdDO* object;
        Deleter destroy;
    };
    void Append(LxdDO* object, Deleter destroy);
    std::vector<Entry> entries_;
};
