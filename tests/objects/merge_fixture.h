#pragma once
// Helpers of the merged-list tests: named objects, list and query suppliers over a vector of
// objects, book records with a status, and a supplier factory that serves them per book and
// counts what it hands out and takes back.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LxdBookDO.h"
#include "LxdHierarchicalDS.h"
#include "LxdDO.h"
#include "LxdQryPacket.h"
#include "LxdQryTypeDO.h"
#include "LxdQueryDS.h"
#include "LxdSuppliersList.h"
#include "objects/LxdTextOrder.h"

namespace mergetest {

// An object that is its name.
class Item : public LxdDO {
public:
    explicit Item(const std::wstring& name) {
        m_doType = LXD_DO_QRY_STRING;
        SetName(name);
    }
    Item* clone() const override { return new Item(*this); }
};

// A book record with a name and a status.
class Book : public LxdBookDO {
public:
    Book(const std::wstring& name, eBookStatus status) : status_(status) { SetName(name); }
    Book* clone() const override { return new Book(*this); }
    eBookStatus GetActiveStatus() override { return status_; }

private:
    eBookStatus status_;
};

// Names that sort in the order of their numbers.
inline std::wstring Numbered(const std::wstring& prefix, int n) {
    std::wstring digits = std::to_wstring(n);
    return prefix + std::wstring(6 - digits.size(), L'0') + digits;
}

// A list supplier over a vector of objects in ascending order, walked by position (from 1) as the
// table-backed lists are. It cannot search by itself, so a merge bisects it.
template <class Base> class Fake : public Base {
public:
    template <class... Args> explicit Fake(std::vector<std::wstring> names, Args... args) : Base(args...) {
        for (const std::wstring& n : names) items_.push_back(std::make_unique<Item>(n));
    }
    bool SaveDO(LxdDO*) override { return false; }
    bool Delete(LxdDO&) override { return false; }
    LxdDO* GetNext(LxdDO&) override { return position_ + 1 > Count() ? nullptr : At(++position_); }
    LxdDO* GetPrevious(LxdDO&) override { return position_ <= 1 ? nullptr : At(--position_); }
    LxdDO* GetStart() override { return Count() ? At(position_ = 1) : nullptr; }
    LxdDO* GetEnd() override { return Count() ? At(position_ = Count()) : nullptr; }
    LxdDO* GetByNumber(std::int32_t n) override {
        probes.push_back(n);
        return n >= 1 && n <= Count() ? At(position_ = n) : nullptr;
    }
    DWORD GetPosition() override { return DWORD(position_); }
    DWORD GetNumOfResults(DWORD& done, DWORD& pending) override {
        done = searched;
        pending = toSearch;
        return DWORD(Count());
    }
    // The first entry between the positions that is not before the object (the last for none).
    LxdDO* GetByDO(LxdDO* object, DWORD first, DWORD last) override {
        return Find(first, last, [object](LxdDO& item) {
            const eCompareResult r = object->Compare(item, true);
            return r == LXD_CMP_LESS || r == LXD_CMP_EQUAL;
        }, true);
    }
    LxdDO* GetByString(const std::wstring& text, DWORD first, DWORD last, bool toLast) override {
        return Find(first, last, [&text](LxdDO& item) { return lxd::CompareCodeUnits(text, item.GetName(0)) <= 0; },
                    toLast);
    }

    std::vector<std::int32_t> probes; // numbers asked for by GetByNumber
    DWORD searched = 0, toSearch = 0;

private:
    std::int32_t Count() const { return std::int32_t(items_.size()); }
    LxdDO* At(std::int32_t n) { return items_[n - 1]->clone(); }
    LxdDO* Find(DWORD first, DWORD last, const std::function<bool(LxdDO&)>& notBelow, bool toLast) {
        const std::int32_t from = first ? std::int32_t(first) : 1, to = last ? std::int32_t(last) : Count();
        for (std::int32_t k = from; k <= to && k <= Count(); ++k)
            if (notBelow(*items_[k - 1])) return At(position_ = k);
        return toLast && to >= 1 && to <= Count() ? At(position_ = to) : nullptr;
    }

    std::vector<std::unique_ptr<LxdDO>> items_;
    std::int32_t position_ = 1;
};

using FakeList = Fake<LxdListDS>;

// A book's query supplier: takes a packet or refuses it.
class FakeQuery : public Fake<LxdQueryDS> {
public:
    explicit FakeQuery(std::vector<std::wstring> names) : Fake<LxdQueryDS>(std::move(names), LXD_DS_NONE, nullptr) {}
    bool SetQueryPacket(LxdQryPacket& packet) override {
        LxdQueryDS::SetQueryPacket(packet);
        return accepts;
    }
    bool accepts = true;
};

// A book's tree: the root and the children of named nodes, in order.
class FakeTree : public LxdHierarchicalDS {
public:
    explicit FakeTree(std::map<std::wstring, std::vector<std::wstring>> children)
        : LxdHierarchicalDS(LXD_DS_NONE), children_(std::move(children)) {}
    LxdDO* GetRoot() override { return new Item(L"root"); }
    LxdDO* GetChild(LxdDO& parent, DWORD n) override {
        const auto it = children_.find(parent.GetName(0));
        return it != children_.end() && n >= 1 && n <= it->second.size() ? new Item(it->second[n - 1]) : nullptr;
    }

private:
    std::map<std::wstring, std::vector<std::wstring>> children_;
};

// What one book of the factory offers.
struct Shelf {
    std::wstring book;
    std::vector<std::wstring> items{};
    eBookStatus status = LXD_BOOK_STATUS_OK;
    bool query = false;           // its supplier is a query supplier
    DWORD searched = 0, toSearch = 0;
    bool refusesPacket = false;
    std::map<std::wstring, std::vector<std::wstring>> tree{}; // a tree supplier when not empty
};

// Serves the book list (kind 1), one supplier per book, the binder imports (kind 23) and, for a
// query type, each book's query supplier. Counts the suppliers out and back.
class Factory : public LxdDSFactory {
public:
    explicit Factory(std::vector<Shelf> shelves, std::vector<std::wstring> binder = {}, bool bookList = true)
        : shelves_(std::move(shelves)), binder_(std::move(binder)), bookList_(bookList) {}
    LxdDS* GetDS(eDSType, const LxdDO&, const LxdBookDO*) override { return nullptr; }
    LxdDS* GetDS(const LxdDO&, const LxdBookDO* book) override { return ForBook(book); }
    LxdDS* GetDS(eDSType kind, const LxdBookDO* book) override {
        if (kind == 1 && !book) {
            if (!bookList_) return nullptr;
            std::vector<std::wstring> names;
            for (const Shelf& s : shelves_) names.push_back(s.book);
            auto* list = new BookList(names, shelves_);
            return Out(list);
        }
        if (kind == 23 && !book) return Out(new FakeList(binder_, LXD_DS_NONE));
        return ForBook(book);
    }
    bool ReleaseDS(LxdDS* supplier) override {
        delete supplier;
        ++released;
        return true;
    }
    int Outstanding() const { return handedOut - released; }

    int handedOut = 0, released = 0;
    std::vector<std::wstring> asked; // books whose supplier was asked for

private:
    // The book records, in the order of the shelves.
    class BookList : public FakeList {
    public:
        BookList(std::vector<std::wstring> names, const std::vector<Shelf>& shelves)
            : FakeList(std::move(names), LXD_DS_NONE), shelves_(shelves) {}
        LxdDO* GetNext(LxdDO& o) override { return AsBook(FakeList::GetNext(o)); }
        LxdDO* GetStart() override { return AsBook(FakeList::GetStart()); }

    private:
        LxdDO* AsBook(LxdDO* item) {
            std::unique_ptr<LxdDO> owned(item);
            if (!item) return nullptr;
            for (const Shelf& s : shelves_)
                if (s.book == item->GetName(0)) return new Book(s.book, s.status);
            return nullptr;
        }
        const std::vector<Shelf>& shelves_;
    };

    LxdDS* Out(LxdDS* supplier) {
        ++handedOut;
        return supplier;
    }
    LxdDS* ForBook(const LxdBookDO* book) {
        if (!book) return nullptr;
        const std::wstring name = const_cast<LxdBookDO*>(book)->GetName(0);
        asked.push_back(name);
        for (const Shelf& s : shelves_) {
            if (s.book != name) continue;
            if (!s.tree.empty()) return Out(new FakeTree(s.tree));
            if (!s.query) {
                auto* list = new FakeList(s.items, LXD_DS_NONE);
                list->searched = s.searched;
                list->toSearch = s.toSearch;
                return Out(list);
            }
            auto* query = new FakeQuery(s.items);
            query->searched = s.searched;
            query->toSearch = s.toSearch;
            query->accepts = !s.refusesPacket;
            return Out(query);
        }
        return nullptr;
    }

    std::vector<Shelf> shelves_;
    std::vector<std::wstring> binder_;
    bool bookList_;
};

// The names of the objects a walk hands out (each deleted).
inline std::vector<std::wstring> Walk(const std::function<LxdDO*()>& next, int limit = 1000) {
    std::vector<std::wstring> names;
    for (int i = 0; i < limit; ++i) {
        std::unique_ptr<LxdDO> object(next());
        if (!object) break;
        names.push_back(object->GetName(0));
    }
    return names;
}

// The name of an object handed out (deleted); empty for null.
inline std::wstring NameOf(LxdDO* object) {
    std::unique_ptr<LxdDO> owned(object);
    return object ? object->GetName(0) : std::wstring();
}

} // namespace mergetest
