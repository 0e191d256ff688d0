// The kind table of data objects: the classes built so far, kinds without a class, and a record
// class standing in for a kind.
#include <functional>

#include "LxdAnnotationDO.h"
#include "LxdAnnotationPacketDO.h"
#include "LxdBinderDO.h"
#include "LxdBookDO.h"
#include "LxdBookRightsDO.h"
#include "LxdBookShelfDO.h"
#include "LxdLQMediaDO.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdMediaDBDO.h"
#include "LxdNetworkUserDO.h"
#include "LxdQryDateDO.h"
#include "LxdQryFixedDO.h"
#include "LxdQryHierarchicalDO.h"
#include "LxdQryIDDO.h"
#include "LxdQryStringDO.h"
#include "LxdQryTypeDO.h"
#include "LxdSwapDO.h"
#include "LxdUrlMediaDO.h"
#include "objects_fixture.h"

using namespace objtest;

namespace {

template <class T> bool Is(LxdDO* object) { return dynamic_cast<T*>(object) != nullptr; }

TEST(ObjectFactory, BuiltKindsMakeTheirClassesAndKindsWithoutAClassMakeNothing) {
    struct Case {
        std::int32_t kind;
        bool (*is)(LxdDO*); // null: no object
        std::int32_t ownKind;
    } const cases[] = {
        {5, &Is<LxdQryHierarchicalDO>, 5}, {7, &Is<LxdQryIDDO>, 7},      {9, &Is<LxdUrlMediaDO>, 9},
        {16, &Is<LxdUrlMediaDO>, 9},       {10, &Is<LxdMediaDBDO>, 10},  {19, &Is<LxdSwapDO>, 19},
        {20, &Is<LxdNetworkUserDO>, 20},   {1, &Is<LxdBookDO>, 1},       {8, &Is<LxdQryTypeDO>, 8},
        {14, &Is<LxdAnnotationDO>, 14},    {2, &Is<LxdBinderDO>, 2},     {3, &Is<LxdBookShelfDO>, 3},
        {4, &Is<LxdLQMediaDO>, 4},         {11, &Is<LxdLQMediaUpdateDO>, 11},
        {6, &Is<LxdQryStringDO>, 6},       {17, &Is<LxdQryDateDO>, 17},  {18, &Is<LxdQryFixedDO>, 18},
        {15, &Is<LxdAnnotationPacketDO>, 15}, {12, &Is<LxdBookRightsDO>, 12},
        {13, nullptr, 0},                  {0, nullptr, 0},               {21, nullptr, 0},
        {-1, nullptr, 0},                  {0x104, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<LxdDO> object(lxd::CreateDOOfKind(static_cast<eDOType>(c.kind)));
        if (!c.is) {
            EXPECT_EQ(nullptr, object);
            continue;
        }
        ASSERT_NE(nullptr, object);
        EXPECT_TRUE(c.is(object.get()));
        EXPECT_EQ(c.ownKind, object->GetDOType());
        std::unique_ptr<LxdDO> copy(object->clone());
        EXPECT_TRUE(c.is(copy.get())) << "clone keeps the class";
    }
}

TEST(ObjectFactory, AStandInClassServesItsKindUntilItIsPutBack) {
    std::unique_ptr<LxdDO> before(lxd::CreateDOOfKind(LXD_DO_SWAP));
    {
        KindStandIn standIn(LXD_DO_SWAP, &MakeRecord<LXD_DO_SWAP>);
        std::unique_ptr<LxdDO> made(lxd::CreateDOOfKind(LXD_DO_SWAP));
        EXPECT_TRUE(Is<RecordDO>(made.get()));
        KindStandIn nothing(LXD_DO_SWAP, nullptr);
        EXPECT_EQ(nullptr, lxd::CreateDOOfKind(LXD_DO_SWAP));
    }
    std::unique_ptr<LxdDO> after(lxd::CreateDOOfKind(LXD_DO_SWAP));
    EXPECT_TRUE(Is<LxdSwapDO>(before.get()));
    EXPECT_TRUE(Is<LxdSwapDO>(after.get()));
    EXPECT_EQ(nullptr, lxd::ReplaceDOCreator(static_cast<eDOType>(21), &MakeRecord<LXD_DO_BOOK>));
    EXPECT_EQ(nullptr, lxd::CreateDOOfKind(static_cast<eDOType>(21)));
}

} // namespace
