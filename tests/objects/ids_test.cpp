// The id family: values, clones of the right class, value-only comparison and assignment, and
// the id classes the factory makes per record kind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

#include "LxdDOID.h"
#include "LxdFactoryKinds.h"

namespace {

struct IdClass {
    const char* name;
    std::function<LxdDOID*(DWORD)> make;
};

const IdClass kClasses[] = {
    {"plain", [](DWORD v) { return new LxdDOID(v); }},
    {"book", [](DWORD v) { return new LxdBookID(v); }},
    {"binder", [](DWORD v) { return new LxdBinderID(v); }},
    {"shelf", [](DWORD v) { return new LxdBookShelfID(v); }},
    {"article", [](DWORD v) { return new LxdLocalMOID(v); }},
    {"media type", [](DWORD v) { return new LxdMediaTypeID(static_cast<int>(v)); }},
};

TEST(ObjectIds, EveryClassKeepsItsValueAndClonesItsOwnClass) {
    for (const IdClass& c : kClasses) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<LxdDOID> id(c.make(3));
        EXPECT_EQ(0xFFFFFFFEu, id->SetID(0xFFFFFFFE));
        EXPECT_EQ(0xFFFFFFFEu, id->GetID());
        std::unique_ptr<LxdDOID> copy(id->clone());
        EXPECT_EQ(typeid(*id), typeid(*copy));
        EXPECT_EQ(id->GetID(), copy->GetID());
        copy->SetID(9);
        EXPECT_EQ(0xFFFFFFFEu, id->GetID()) << "a clone is a separate id";
    }
}

TEST(ObjectIds, ComparisonsAndAssignmentLookAtUnsignedValuesOnly) {
    const LxdDOID high(0xFFFFFFFF), one(1);
    EXPECT_TRUE(high > one);
    EXPECT_FALSE(high < one);
    EXPECT_TRUE(one < high);

    std::unique_ptr<LxdDOID> book(new LxdBookID(7)), article(new LxdLocalMOID(7));
    EXPECT_TRUE(*book == *article);
    article->SetID(8);
    EXPECT_FALSE(*book == *article);

    *book = *article;
    EXPECT_EQ(8u, book->GetID());
    EXPECT_EQ(typeid(LxdBookID), typeid(*book)) << "assignment keeps the target's class";

    EXPECT_TRUE(LxdBookID(4) == LxdBookID(4));
    EXPECT_FALSE(LxdBookID(4) == LxdBookID(5));
    EXPECT_EQ(0xFFFFFFFFu, LxdMediaTypeID(-1).GetID());
}

TEST(ObjectIds, TheFactoryMakesTheIdClassOfAKindAndNothingForOthers) {
    struct Case {
        eDOType kind;
        const std::type_info* type; // null: no id
    } const cases[] = {
        {LXD_DO_BOOK, &typeid(LxdBookID)},
        {LXD_DO_BINDER, &typeid(LxdBinderID)},
        {LXD_DO_BOOKSHELF, &typeid(LxdBookShelfID)},
        {LXD_DO_LQMEDIA, &typeid(LxdLocalMOID)},
        {LXD_DO_QRY_HIERARCHICAL, &typeid(LxdDOID)},
        {LXD_DO_LQMEDIA_UPDATE, nullptr},
        {LXD_DO_NONE, nullptr},
        {LXD_DO_QRY_STRING, nullptr},
        {static_cast<eDOType>(21), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<LxdDOID> id(lxd::CreateDOIDOfKind(c.kind, 42));
        if (!c.type) {
            EXPECT_EQ(nullptr, id);
            continue;
        }
        ASSERT_NE(nullptr, id);
        EXPECT_EQ(*c.type, typeid(*id));
        EXPECT_EQ(42u, id->GetID());
    }
}

} // namespace
