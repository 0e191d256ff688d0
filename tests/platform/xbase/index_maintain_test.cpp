// Tags created with the table and kept in step with appends, rewrites, deletion marks and
// packs, by two handles, compared with a model of what each tag must hold.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "index_fixture.h"
#include "lxu/codepage.h"

using namespace ixtest;

namespace {

const std::vector<Tag>& Tags() {
    static const std::vector<Tag> tags = {
        {"ID", "ID", nullptr, XB_UNIQUE},
        {"NAME", "UPPER(NAME)", ".NOT. DELETED()"},
        {"TREE", "PARENTID + CHILDNUM"},
        {"MEDIA", "ID", "DUPLICAT = '0'"},
        {"NAMED", "NAME", nullptr, 0, XB_DESCENDING},
    };
    return tags;
}

std::initializer_list<Field> Fields() {
    static const std::initializer_list<Field> fields = {{"ID", 'C', 4},       {"NAME", 'C', 12},    {"PARENTID", 'C', 4},
                                                        {"CHILDNUM", 'C', 4}, {"DUPLICAT", 'C', 1}, {"NOTES", 'M', 10}};
    return fields;
}

struct Rec {
    std::string id, name, parent, child, dup;
    bool deleted = false;
};

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(lxu::Cp1252Upper(static_cast<unsigned char>(c)));
    return s;
}

// What each tag must list, in its order, for the model's records; `unique` is the unique tag's
// own state (key -> record), which depends on the history of writes.
class Model {
public:
    std::vector<Rec> recs; // record n at n - 1
    std::map<std::string, std::int32_t> unique;

    void Appended(const Rec& r) {
        recs.push_back(r);
        unique.emplace(r.id, static_cast<std::int32_t>(recs.size()));
    }
    void Rewritten(std::int32_t n, const Rec& r) {
        auto it = unique.find(recs[n - 1].id);
        if (it != unique.end() && it->second == n) unique.erase(it);
        recs[n - 1] = r;
        unique.emplace(r.id, n);
    }
    void Packed() {
        std::erase_if(recs, [](const Rec& r) { return r.deleted; });
        unique.clear();
        for (std::size_t i = 0; i < recs.size(); ++i) unique.emplace(recs[i].id, static_cast<std::int32_t>(i + 1));
    }
    std::vector<std::int32_t> Order(const std::string& tag) const {
        if (tag == "ID") {
            std::vector<std::int32_t> out;
            for (const auto& [key, n] : unique) out.push_back(n);
            return out;
        }
        std::vector<std::pair<std::string, std::int32_t>> entries;
        for (std::size_t i = 0; i < recs.size(); ++i) {
            const Rec& r = recs[i];
            const auto n = static_cast<std::int32_t>(i + 1);
            if (tag == "NAME" && !r.deleted) entries.emplace_back(Upper(r.name), n);
            if (tag == "TREE") entries.emplace_back(r.parent + r.child, n);
            if (tag == "MEDIA" && r.dup == "0") entries.emplace_back(r.id, n);
            if (tag == "NAMED") entries.emplace_back(r.name, n);
        }
        std::sort(entries.begin(), entries.end());
        std::vector<std::int32_t> out;
        for (const auto& e : entries) out.push_back(e.second);
        if (tag == "NAMED") std::reverse(out.begin(), out.end());
        return out;
    }
};

Values ValuesOf(const Rec& r) {
    return {{"ID", r.id}, {"NAME", r.name}, {"PARENTID", r.parent}, {"CHILDNUM", r.child}, {"DUPLICAT", r.dup}};
}

Rec RandomRec(std::mt19937& rng) {
    Rec r;
    r.id = Be32(rng() % 300 + 200); // 200..499: repeats for the unique tag, 255 before 256
    std::string name(rng() % 6 + 1, 'a');
    for (char& c : name) c = "aAbBc\xe9\xc9"[rng() % 7];
    r.name = Padded(name, 12);
    r.parent = Be32(rng() % 4);
    r.child = Be32(rng() % 300);
    r.dup = rng() % 2 ? "0" : std::string(1, '\x01');
    return r;
}

void ExpectTags(DATA4* d, const Model& model) {
    for (const Tag& t : Tags()) {
        TAG4* tag = d4tag(d, t.name);
        ASSERT_NE(tag, nullptr) << t.name;
        EXPECT_EQ(Walk(d, tag), model.Order(t.name)) << t.name;
        auto back = model.Order(t.name);
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(Walk(d, tag, true), back) << t.name;
    }
}

} // namespace

TEST(IndexMaintainTest, EveryTagFollowsAppendsWritesMarksAndPacksOfTwoHandles) {
    lxdtest::TempDir dir;
    Engine e;
    const std::string path = dir.str() + "/tree";
    DATA4* a = Create(e, path, Fields(), Tags());
    ASSERT_NE(a, nullptr) << error4code(&e.c4);
    DATA4* b = e.Open(path);
    ASSERT_NE(b, nullptr) << error4code(&e.c4);
    ASSERT_NE(d4tag(b, "tree"), nullptr); // opened with the data file

    Model model;
    std::mt19937 rng(11);
    for (int round = 0; round < 5; ++round) {
        for (int op = 0; op < 120; ++op) {
            DATA4* d = rng() % 3 ? a : b;
            const auto count = static_cast<std::int32_t>(model.recs.size());
            const unsigned what = rng() % 10;
            if (count == 0 || what < 6) {
                const Rec r = RandomRec(rng);
                Append(d, ValuesOf(r));
                model.Appended(r);
            } else if (what < 8) {
                const std::int32_t n = static_cast<std::int32_t>(rng() % count) + 1;
                Rec r = RandomRec(rng);
                r.deleted = model.recs[n - 1].deleted;
                Write(d, n, ValuesOf(r));
                model.Rewritten(n, r);
            } else {
                const std::int32_t n = static_cast<std::int32_t>(rng() % count) + 1;
                const bool mark = what == 8;
                ASSERT_EQ(d4go(d, n), 0);
                ASSERT_EQ(mark ? d4delete(d) : d4recall(d), 0);
                ASSERT_EQ(d4write(d, n), 0);
                Rec r = model.recs[n - 1];
                r.deleted = mark;
                model.Rewritten(n, r);
            }
        }
        ExpectSound(path);
        ExpectTags(a, model);
        ExpectTags(b, model);
    }

    ASSERT_EQ(d4close(b), 0);
    ASSERT_EQ(d4pack(a), 0);
    model.Packed();
    ExpectSound(path);
    ExpectTags(a, model);
    ASSERT_EQ(d4close(a), 0);

    // Reopened, the tags are read back from the file in their declared order.
    DATA4* c = e.Open(path);
    ASSERT_NE(c, nullptr);
    ExpectTags(c, model);
    TAG4* tag = nullptr;
    std::size_t i = 0;
    while ((tag = d4tagNext(c, tag)) != nullptr) {
        ASSERT_LT(i, Tags().size());
        const Tag& t = Tags()[i++];
        EXPECT_STREQ(t4alias(tag), t.name);
        EXPECT_STREQ(t4expr(tag), t.expression);
        if (t.filter) {
            EXPECT_STREQ(t4filter(tag), t.filter);
        } else {
            EXPECT_EQ(t4filter(tag), nullptr);
        }
        EXPECT_EQ(t4unique(tag), t.unique);
        EXPECT_EQ(t4descending(tag), t.descending);
    }
    EXPECT_EQ(i, Tags().size());
    ASSERT_EQ(d4close(c), 0);
}

TEST(IndexMaintainTest, UniqueTagKeepsTheFirstRecordAndTakesMoreWithoutError) {
    lxdtest::TempDir dir;
    Engine e;
    const std::string path = dir.str() + "/u";
    DATA4* d = Create(e, path, {{"ID", 'C', 4}, {"NAME", 'C', 8}}, {{"ID", "ID", nullptr, XB_UNIQUE}});
    ASSERT_NE(d, nullptr);
    Append(d, {{"ID", Be32(7)}, {"NAME", "first"}});
    Append(d, {{"ID", Be32(7)}, {"NAME", "second"}});
    Append(d, {{"ID", Be32(8)}, {"NAME", "third"}});
    EXPECT_EQ(d4recCount(d), 3);
    TAG4* id = d4tag(d, "ID");
    EXPECT_EQ(Walk(d, id), (std::vector<std::int32_t>{1, 3}));
    d4tagSelect(d, id);
    ASSERT_EQ(d4seekN(d, Be32(7).data(), 4), 0);
    EXPECT_EQ(d4recNo(d), 1);
    // A rebuild keeps the first record of the key too.
    ASSERT_NE(i4create(d, nullptr, TagInfoOf({{"ID", "ID", nullptr, XB_UNIQUE}}).data()), nullptr);
    EXPECT_EQ(Walk(d, d4tag(d, "ID")), (std::vector<std::int32_t>{1, 3}));
    ASSERT_EQ(d4close(d), 0);
}

TEST(IndexMaintainTest, AnotherProcessAppendsWhileThisOneSeeksAndWalks) {
    lxdtest::TempDir dir;
    Engine e;
    const std::string path = dir.str() + "/shared";
    DATA4* d = Create(e, path, {{"ID", 'C', 4}, {"NAME", 'C', 20}}, {{"ID", "ID", nullptr, XB_UNIQUE}, {"NAME", "UPPER(NAME)"}});
    ASSERT_NE(d, nullptr);
    for (std::uint32_t i = 1; i <= 100; ++i) Append(d, {{"ID", Be32(i * 7919)}, {"NAME", "name " + std::to_string(i)}});
    constexpr std::uint32_t kTotal = 3000;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Engine mine;
        DATA4* c = mine.Open(path);
        bool ok = c != nullptr;
        for (std::uint32_t i = 101; ok && i <= kTotal; ++i) {
            const std::string id = Be32(i * 7919), name = "name " + std::to_string(i);
            ok = d4appendStart(c, 0) == 0 && d4blank(c) == 0 && f4assignN(d4field(c, "ID"), id.data(), 4) == 0 &&
                 f4assignN(d4field(c, "NAME"), name.data(), static_cast<unsigned>(name.size())) == 0 && d4append(c) == 0;
        }
        _exit(ok && d4close(c) == 0 ? 0 : 1);
    }
    // Meanwhile every record that was there stays found, and the counts only grow.
    std::mt19937 rng(3);
    std::int32_t seen = 0;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        d4tagSelect(d, d4tag(d, "ID"));
        const std::uint32_t i = rng() % 100 + 1;
        ASSERT_EQ(d4seekN(d, Be32(i * 7919).data(), 4), XB_OK) << i;
        ASSERT_EQ(Get(d, "ID"), Be32(i * 7919));
        d4tagSelect(d, d4tag(d, "NAME"));
        const std::int32_t n = d4tagEntryCount(d);
        ASSERT_GE(n, seen);
        seen = n;
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Walk(d, d4tag(d, "ID")).size(), kTotal);
    EXPECT_EQ(Walk(d, d4tag(d, "NAME")).size(), kTotal);
    ExpectSound(path);
    d4close(d);
}

TEST(IndexMaintainTest, ATagAddedThroughOneHandleIsKeptByAnother) {
    lxdtest::TempDir dir;
    Engine e;
    const std::string path = dir.str() + "/two";
    DATA4* a = Create(e, path, {{"ID", 'C', 4}, {"NAME", 'C', 8}}, {{"ID", "ID"}});
    ASSERT_NE(a, nullptr);
    DATA4* b = e.Open(path);
    ASSERT_NE(b, nullptr);
    Append(a, {{"ID", Be32(2)}, {"NAME", "bee"}});
    ASSERT_NE(i4create(a, nullptr, TagInfoOf({{"ID", "ID"}, {"NAME", "NAME"}}).data()), nullptr);
    Append(b, {{"ID", Be32(1)}, {"NAME", "ant"}});
    EXPECT_EQ(Walk(a, d4tag(a, "NAME")), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(Walk(b, d4tag(b, "NAME")), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(Walk(b, d4tag(b, "ID")), (std::vector<std::int32_t>{2, 1}));
    ExpectSound(path);
    d4close(b);
    d4close(a);
}

TEST(IndexMaintainTest, TagHandlesStayValidAcrossAPack) {
    lxdtest::TempDir dir;
    Engine e;
    const std::string path = dir.str() + "/p";
    DATA4* d = Create(e, path, {{"ID", 'C', 4}, {"NAME", 'C', 8}}, {{"ID", "ID"}, {"NAME", "NAME"}});
    ASSERT_NE(d, nullptr);
    for (std::uint32_t i = 1; i <= 10; ++i) {
        const std::string name = std::to_string(111 - i); // falling with the id
        Append(d, {{"ID", Be32(i)}, {"NAME", name}});
    }
    for (std::int32_t n : {2, 5, 9}) {
        ASSERT_EQ(d4go(d, n), 0);
        ASSERT_EQ(d4delete(d), 0);
    }
    TAG4* id = d4tag(d, "ID");
    TAG4* name = d4tag(d, "NAME");
    d4tagSelect(d, name);
    ASSERT_EQ(d4pack(d), 0);
    // The handles a caller holds are those of the rebuilt tags, the selection with them.
    EXPECT_EQ(d4tag(d, "ID"), id);
    EXPECT_EQ(d4tag(d, "NAME"), name);
    EXPECT_EQ(d4tagSelected(d), name);
    EXPECT_EQ(Walk(d, name), (std::vector<std::int32_t>{7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(Walk(d, id), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7}));
    ExpectSound(path);
    ASSERT_EQ(d4close(d), 0);
}
