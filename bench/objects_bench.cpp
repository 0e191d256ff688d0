// Tree walks over a book's tree table, merging sorted suppliers and jumping to positions of a
// merge. The tables and suppliers are made at run time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cwchar>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_engine.h"
#include "LxdDO.h"
#include "LxdFactory.h"
#include "LxdFactoryKinds.h"
#include "LxdHierarchicalDS.h"
#include "LxdMediaDO.h"
#include "LxdSuppliersList.h"
#include "LxdTable.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

namespace fs = std::filesystem;

namespace {

// An article of the tree: its id is what the walks need.
class Article : public LxdMediaDO {
public:
    Article() { m_doType = LXD_DO_LQMEDIA; }
    Article* clone() const override { return new Article(*this); }
    bool LoadData(LxdTable* table) override {
        LxdHierarchicalDO::LoadData(table);
        DWORD id = 0;
        table->GetField(lxd::fld::ID, id);
        m_id = std::make_unique<LxdLocalMOID>(id);
        return true;
    }
};

LxdDO* MakeArticle() { return new Article; }

// A tree table of `count` articles five levels deep (the root and four levels below it), made
// once per size in a temporary folder, with the number of its leaves.
struct Tree {
    std::wstring path;
    std::int64_t leaves = 0;
};

const Tree& TreeOf(int count) {
    static std::map<int, Tree> made;
    if (auto it = made.find(count); it != made.end()) return it->second;
    // In this process's own scratch folder: runs of other checkouts at the same time have theirs.
    const fs::path dir = fs::path(bench::ScratchFolder("objects_bench")) / ("tree" + std::to_string(count));
    fs::create_directories(dir);
    const std::wstring path = (dir / "tree").wstring();
    // Appended as the book compiler appends: flushed once at the end.
    SetFromBookCompiler(true);
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    for (const char* f : {lxd::fld::ID, lxd::fld::PARENTID, lxd::fld::CHILDNUM, lxd::fld::NUMCHILD})
        table->AddField(f, 'C', 4, 0);
    table->AddField(lxd::fld::DOTYPE, 'C', 1, 0);
    table->AddField(lxd::fld::NAME, 'C', 40, 0);
    table->AddIndex(lxd::tag::ID, "ID", ".NOT. DELETED()", false, false, false);
    table->AddIndex(lxd::tag::TREE, "PARENTID + CHILDNUM", ".NOT. DELETED()", false, false, false);
    table->InitFile(path, true, false, false, false);
    // Breadth first: each node of the first four levels gets `fan` children until the count is met.
    const int fan = int(std::ceil(std::pow(double(count), 0.25)));
    struct Node {
        DWORD id, parent, childNum, depth;
    };
    std::vector<Node> nodes{{1, 0, 1, 0}};
    std::vector<DWORD> children(count + 1, 0);
    for (std::size_t i = 0; i < nodes.size() && int(nodes.size()) < count; ++i) {
        if (nodes[i].depth == 4) continue;
        for (int k = 1; k <= fan && int(nodes.size()) < count; ++k) {
            nodes.push_back({DWORD(nodes.size() + 1), nodes[i].id, DWORD(k), nodes[i].depth + 1});
            ++children[nodes[i].id];
        }
    }
    for (const Node& n : nodes) {
        table->StartAppend();
        table->Blank();
        table->SetField(lxd::fld::ID, n.id);
        table->SetField(lxd::fld::PARENTID, n.parent);
        table->SetField(lxd::fld::CHILDNUM, n.childNum);
        table->SetField(lxd::fld::NUMCHILD, children[n.id]);
        table->SetField(lxd::fld::DOTYPE, static_cast<unsigned char>(LXD_DO_LQMEDIA));
        table->SetField(lxd::fld::NAME, L"Article " + std::to_wstring(n.id));
        table->Append();
    }
    table->FlushFile();
    table.reset();
    SetFromBookCompiler(false);
    Tree& tree = made[count];
    tree.path = path;
    for (const Node& n : nodes) tree.leaves += children[n.id] == 0;
    return tree;
}

std::wstring TreeTable(int count) { return TreeOf(count).path; }

std::unique_ptr<LxdHierarchicalDS> OpenTree(int count) {
    const std::wstring path = TreeTable(count);
    auto ds = std::make_unique<LxdHierarchicalDS>(LXD_DS_NONE);
    ds->SetTable(path, LXD_DB_CODEBASE, false, LXD_DO_NONE, false);
    return ds;
}

// Every leaf in reading order, one GetNextLeaf from the other; each walk must meet every leaf.
// The cost per leaf is the figure to compare between the sizes.
void BM_TreeLeafWalk(benchmark::State& state) {
    const std::int64_t expected = TreeOf(int(state.range(0))).leaves;
    auto ds = OpenTree(int(state.range(0)));
    std::int64_t leaves = 0;
    for (auto _ : state) {
        std::int64_t walked = 0;
        std::unique_ptr<LxdDO> leaf(ds->GetLeaf(1, false));
        while (leaf) {
            ++walked;
            std::unique_ptr<LxuDOList> chain(ds->GetNextLeaf(*leaf));
            leaf.reset(chain && chain->GetCount() ? chain->Release(chain->GetCount() - 1) : nullptr);
        }
        if (walked != expected) state.SkipWithError("the walk did not meet every leaf");
        leaves += walked;
    }
    state.counters["per_leaf"] = benchmark::Counter(double(leaves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["leaves"] = double(expected);
    state.SetItemsProcessed(leaves);
}
BENCHMARK(BM_TreeLeafWalk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every node's children, by child number on the tag "TREE".
void BM_TreeChildren(benchmark::State& state) {
    const int count = int(state.range(0));
    auto ds = OpenTree(count);
    std::int64_t nodes = 0;
    for (auto _ : state) {
        for (DWORD id = 1; id <= DWORD(count); ++id) {
            LxdLocalMOID key(id);
            std::unique_ptr<LxdDO> node(ds->LxdDS::GetDO(&key));
            auto* tree = dynamic_cast<LxdHierarchicalDO*>(node.get());
            for (DWORD k = 1; tree && k <= tree->GetNumberOfChildren(); ++k) delete ds->GetChild(*node, k);
            ++nodes;
        }
    }
    state.SetItemsProcessed(nodes);
}
BENCHMARK(BM_TreeChildren)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// For comparison: one seek of a random id on the tag "ID" through the table layer.
void BM_TreeSeekID(benchmark::State& state) {
    const int count = int(state.range(0));
    const std::wstring path = TreeTable(count);
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    table->InitFile(path, false, false, false, false);
    std::mt19937 rng(9);
    for (auto _ : state) benchmark::DoNotOptimize(table->Find(DWORD(1 + rng() % count), lxd::tag::ID, true));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TreeSeekID)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// An object that is its name.
class Item : public LxdDO {
public:
    explicit Item(const std::wstring& name) { SetName(name); }
    Item* clone() const override { return new Item(*this); }
};

// A sorted list supplier in memory, walked by position as the table lists are.
class SortedList : public LxdListDS {
public:
    explicit SortedList(std::vector<std::wstring> names) : LxdListDS(LXD_DS_NONE) {
        for (const std::wstring& n : names) items_.push_back(std::make_unique<Item>(n));
    }
    bool SaveDO(LxdDO*) override { return false; }
    bool Delete(LxdDO&) override { return false; }
    LxdDO* GetNext(LxdDO&) override { return pos_ + 1 > Count() ? nullptr : At(++pos_); }
    LxdDO* GetPrevious(LxdDO&) override { return pos_ <= 1 ? nullptr : At(--pos_); }
    LxdDO* GetStart() override { return Count() ? At(pos_ = 1) : nullptr; }
    LxdDO* GetEnd() override { return Count() ? At(pos_ = Count()) : nullptr; }
    LxdDO* GetByNumber(std::int32_t n) override {
        ++calls;
        return n >= 1 && n <= Count() ? At(pos_ = n) : nullptr;
    }
    DWORD GetPosition() override { return DWORD(pos_); }
    DWORD GetNumOfResults(DWORD& a, DWORD& b) override {
        a = b = 0;
        return DWORD(Count());
    }
    // The first entry between the positions not before the object, by halving (the last for none).
    LxdDO* GetByDO(LxdDO* object, DWORD first, DWORD last) override {
        ++calls;
        std::int32_t lo = first ? std::int32_t(first) : 1, hi = last && std::int32_t(last) <= Count() ? std::int32_t(last) : Count();
        if (lo > hi) return nullptr;
        while (lo < hi) {
            const std::int32_t mid = (lo + hi) / 2;
            if (object->Compare(*items_[mid - 1], true) == LXD_CMP_GREATER)
                lo = mid + 1;
            else
                hi = mid;
        }
        return At(pos_ = lo);
    }

    // Jumps and searches asked of all suppliers.
    static inline std::int64_t calls = 0;

private:
    std::int32_t Count() const { return std::int32_t(items_.size()); }
    LxdDO* At(std::int32_t n) { return items_[n - 1]->clone(); }
    std::vector<std::unique_ptr<LxdDO>> items_;
    std::int32_t pos_ = 1;
};

// Gives suppliers back by deleting them.
class Owner : public LxdDSFactory {
public:
    LxdDS* GetDS(eDSType, const LxdDO&, const LxdBookDO*) override { return nullptr; }
    LxdDS* GetDS(const LxdDO&, const LxdBookDO*) override { return nullptr; }
    LxdDS* GetDS(eDSType, const LxdBookDO*) override { return nullptr; }
    bool ReleaseDS(LxdDS* supplier) override {
        delete supplier;
        return true;
    }
};

// 20 suppliers of `perSupplier` objects each, interleaved.
std::unique_ptr<LxdDSListDS> Merge(Owner& owner, int perSupplier) {
    constexpr int kSuppliers = 20;
    auto merged = std::make_unique<LxdDSListDS>(LXD_DS_NONE, &owner);
    std::mt19937 rng(3);
    std::vector<std::vector<std::wstring>> names(kSuppliers);
    for (int i = 0; i < kSuppliers * perSupplier; ++i) {
        wchar_t text[16];
        std::swprintf(text, 16, L"o%08d", i);
        names[rng() % kSuppliers].push_back(text);
    }
    for (auto& n : names) merged->AddDataSupplier(new SortedList(n));
    return merged;
}

void BM_MergeForwardAndBack(benchmark::State& state) {
    Owner owner;
    auto merged = Merge(owner, int(state.range(0)));
    Item any(L"");
    std::int64_t objects = 0;
    for (auto _ : state) {
        for (std::unique_ptr<LxdDO> o(merged->GetStart()); o; o.reset(merged->GetNext(any))) ++objects;
        for (std::unique_ptr<LxdDO> o(merged->GetEnd()); o; o.reset(merged->GetPrevious(any))) ++objects;
    }
    state.SetItemsProcessed(objects);
}
BENCHMARK(BM_MergeForwardAndBack)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_FindByNumber(benchmark::State& state) {
    Owner owner;
    const int perSupplier = int(state.range(0));
    auto merged = Merge(owner, perSupplier);
    std::mt19937 rng(5);
    SortedList::calls = 0;
    for (auto _ : state) delete merged->GetByNumber(1 + std::int32_t(rng() % (20 * perSupplier)));
    state.SetItemsProcessed(state.iterations());
    state.counters["supplier_calls"] = double(SortedList::calls) / double(state.iterations());
}
BENCHMARK(BM_FindByNumber)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // No article class is built yet for kind 4: the walks load this one.
    lxd::ReplaceDOCreator(LXD_DO_LQMEDIA, MakeArticle);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
