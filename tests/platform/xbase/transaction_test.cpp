// Transactions: the log, rollback of rewrites, appends and marks (tags following), commit, and
// a second transaction after the first one ended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "index_fixture.h"

using namespace ixtest;

namespace {

// The default log is made in the current folder: each test works in its own.
class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
        d_ = Create(e_, dir_.str() + "/t", {{"ID", 'C', 4}, {"NAME", 'C', 8}},
                    {{"ID", "ID", nullptr, XB_UNIQUE}, {"LIVE", "NAME", ".NOT. DELETED()"}});
        ASSERT_NE(d_, nullptr);
        for (std::uint32_t i = 1; i <= 3; ++i) Append(d_, {{"ID", Be32(i)}, {"NAME", "n" + std::to_string(i)}});
    }
    void TearDown() override {
        if (d_) d4close(d_);
        std::filesystem::current_path(previous_);
    }
    std::string Table() const { return dir_.str() + "/t"; }

    lxdtest::TempDir dir_;
    std::filesystem::path previous_;
    Engine e_;
    DATA4* d_ = nullptr;
};

} // namespace

TEST_F(TransactionTest, RollbackUndoesEveryChangeAndTheNextTransactionWorks) {
    CODE4* c4 = &e_.c4;
    EXPECT_EQ(code4tranStart(c4), XB_ERR_TRAN);           // no log yet
    EXPECT_EQ(code4logOpen(c4, nullptr, nullptr), XB_NO_OPEN);
    ASSERT_EQ(code4logCreate(c4, nullptr, nullptr), 0);
    EXPECT_TRUE(std::filesystem::exists("C4.log"));
    EXPECT_EQ(code4logOpen(c4, nullptr, nullptr), XB_LOG_OPEN);
    ASSERT_EQ(code4tranStart(c4), 0);
    EXPECT_EQ(code4tranStart(c4), XB_ERR_TRAN);           // one at a time

    Write(d_, 2, {{"NAME", "changed"}});
    Write(d_, 2, {{"NAME", "again"}});
    Append(d_, {{"ID", Be32(4)}, {"NAME", "new"}});
    ASSERT_EQ(d4go(d_, 1), 0);
    ASSERT_EQ(d4delete(d_), 0);
    ASSERT_EQ(d4write(d_, 1), 0);
    EXPECT_EQ(Walk(d_, d4tag(d_, "LIVE")), (std::vector<std::int32_t>{2, 3, 4}));

    ASSERT_EQ(code4tranRollback(c4), 0);
    ASSERT_EQ(d4go(d_, 2), 0);
    EXPECT_EQ(Get(d_, "NAME"), Padded("n2", 8));
    ASSERT_EQ(d4go(d_, 1), 0);
    EXPECT_FALSE(d4deleted(d_));
    ASSERT_EQ(d4go(d_, 4), 0);
    EXPECT_TRUE(d4deleted(d_)); // the appended record is marked, to go with the next pack
    EXPECT_EQ(Walk(d_, d4tag(d_, "LIVE")), (std::vector<std::int32_t>{1, 2, 3}));
    ExpectSound(Table());

    // The log closed with the rollback: a second transaction opens it again.
    EXPECT_EQ(code4tranRollback(c4), XB_ERR_TRAN);
    ASSERT_EQ(code4logOpen(c4, nullptr, nullptr), 0);
    ASSERT_EQ(code4tranStart(c4), 0);
    Write(d_, 3, {{"NAME", "kept"}});
    ASSERT_EQ(code4tranCommit(c4), 0);
    EXPECT_EQ(code4tranCommit(c4), XB_ERR_TRAN);
    ASSERT_EQ(d4go(d_, 3), 0);
    EXPECT_EQ(Get(d_, "NAME"), Padded("kept", 8));

    // And a third, undone after its table was closed.
    ASSERT_EQ(code4logOpen(c4, nullptr, "someone"), 0);
    ASSERT_EQ(code4tranStart(c4), 0);
    Write(d_, 3, {{"NAME", "lost"}});
    ASSERT_EQ(d4close(d_), 0);
    d_ = nullptr;
    ASSERT_EQ(code4tranRollback(c4), 0);
    d_ = e_.Open(Table());
    ASSERT_NE(d_, nullptr);
    ASSERT_EQ(d4go(d_, 3), 0);
    EXPECT_EQ(Get(d_, "NAME"), Padded("kept", 8));
    d4tagSelect(d_, d4tag(d_, "LIVE"));
    EXPECT_EQ(d4seek(d_, "kept"), XB_OK);
    EXPECT_EQ(d4seek(d_, "lost"), XB_AFTER);
    EXPECT_EQ(code4logClose(c4), 0);
}

TEST_F(TransactionTest, TablesWithoutAnIndexAreUndoneToo) {
    CODE4* c4 = &e_.c4;
    const std::string plain = dir_.str() + "/plain";
    DATA4* p = Create(e_, plain, {{"NAME", 'C', 8}}, {});
    ASSERT_NE(p, nullptr);
    Append(p, {{"NAME", "before"}});
    ASSERT_EQ(code4logCreate(c4, (dir_.str() + "/own.log").c_str(), nullptr), 0);
    ASSERT_EQ(code4tranStart(c4), 0);
    Write(p, 1, {{"NAME", "after"}});
    Append(p, {{"NAME", "added"}});
    ASSERT_EQ(code4tranRollback(c4), 0);
    ASSERT_EQ(d4go(p, 1), 0);
    EXPECT_EQ(Get(p, "NAME"), Padded("before", 8));
    ASSERT_EQ(d4go(p, 2), 0);
    EXPECT_TRUE(d4deleted(p));
    EXPECT_GT(std::filesystem::file_size(dir_.str() + "/own.log"), 0u);
    d4close(p);
}
