#pragma once
// The library's shared briefcase tree supplier, held while the object lives, with the first
// binder below its root.
#include <gtest/gtest.h>

#include <memory>

#include "LxdHierarchicalDS.h"
#include "LxdLibrary.h"

namespace libtest {

class BriefcaseTree {
public:
    explicit BriefcaseTree(LxdLibrary& library)
        : library_(library), supplier_(library.GetDS(static_cast<eDSType>(7), nullptr)),
          tree_(dynamic_cast<LxdHierarchicalDS*>(supplier_)) {
        EXPECT_TRUE(tree_);
        if (tree_) root_.reset(tree_->GetRoot());
        EXPECT_TRUE(root_);
        if (root_) binder_.reset(tree_->GetChild(*root_, 1));
        EXPECT_TRUE(binder_);
    }
    ~BriefcaseTree() {
        if (supplier_) {
            EXPECT_TRUE(library_.ReleaseDS(supplier_));
        }
    }
    BriefcaseTree(const BriefcaseTree&) = delete;
    BriefcaseTree& operator=(const BriefcaseTree&) = delete;

    // Whether the supplier, its root and the binder are there.
    bool Ready() const { return binder_ != nullptr; }
    LxdHierarchicalDS& Tree() { return *tree_; }
    // The root's first child.
    LxdDO& Binder() { return *binder_; }

private:
    LxdLibrary& library_;
    LxdDS* supplier_;
    LxdHierarchicalDS* tree_;
    std::unique_ptr<LxdDO> root_, binder_;
};

} // namespace libtest
