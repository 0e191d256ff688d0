// Other tools read our tables and we read theirs: Debian's dbfread and dbf Python modules, run
// with the system interpreter that sees them, and Perl's XBase::Index for our compound index.
// Skipped when an interpreter or a module is missing.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>

#include "index_fixture.h"
#include "platform/xbase/src/cdx_build.h"
#include "platform/xbase/src/cdx_tree.h"
#include "xbase_fixture.h"

using namespace xbtest;

namespace {

constexpr const char* kPython = "/usr/bin/python3";
constexpr int kMissingModule = 77;

constexpr const char* kPerl = "/usr/bin/perl";

struct ScriptRun {
    int status = -1;
    std::string out;
};

// Runs `script` with `interpreter`; status -1 when the interpreter is not there.
ScriptRun RunScript(const char* interpreter, const lxdtest::TempDir& dir, const std::string& script,
                    const std::string& args) {
    std::string path = dir.str() + "/script";
    WriteFile(path, script);
    ScriptRun r;
    if (!std::filesystem::exists(interpreter)) return r;
    std::string cmd = std::string(interpreter) + " '" + path + "' " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    int status = ::pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

ScriptRun RunPython(const lxdtest::TempDir& dir, const std::string& script, const std::string& arg) {
    return RunScript(kPython, dir, script, "'" + arg + "'");
}

std::string Hex(const std::string& s) {
    static const char* digits = "0123456789abcdef";
    std::string h;
    for (unsigned char c : s) {
        h += digits[c >> 4];
        h += digits[c & 15];
    }
    return h;
}

// Dumps every field of every record as hex: C fields raw, memos decoded losslessly
// (surrogateescape keeps the five bytes 1252 leaves undefined).
const char* kDbfreadDump = R"(
import sys
try:
    import dbfread
except ImportError:
    sys.exit(77)
path = sys.argv[1]
raw = dbfread.DBF(path, raw=True, load=True)
text = dbfread.DBF(path, encoding='cp1252', char_decode_errors='surrogateescape', load=True)
types = {f.name: f.type for f in raw.fields}
def put(tag, rec, rawrec):
    for name in raw.field_names:
        v = rec[name] if types[name] == 'M' else rawrec[name]
        if v is None:
            v = b''
        if isinstance(v, str):
            v = v.encode('cp1252', 'surrogateescape')
        print(tag, name, v.hex())
for i, (r, t) in enumerate(zip(raw.records, text.records)):
    put('rec%d' % i, t, r)
for i, (r, t) in enumerate(zip(raw.deleted, text.deleted)):
    put('del%d' % i, t, r)
)";

// The same through the dbf module, which decodes with the table's code page.
const char* kDbfDump = R"(
import sys
try:
    import dbf
except ImportError:
    sys.exit(77)
table = dbf.Table(sys.argv[1])
table.open(dbf.READ_ONLY)
for i, rec in enumerate(table):
    tag = ('del%d' if dbf.is_deleted(rec) else 'rec%d') % i
    for name in table.field_names:
        v = rec[name]
        if isinstance(v, str):
            v = v.encode('cp1252')
        print(tag, name.upper(), (v or b'').hex() if isinstance(v, (bytes, str, type(None))) else repr(v))
table.close()
)";

// Writes a FoxPro table with memos.
const char* kDbfWrite = R"(
import sys
try:
    import datetime, dbf
except ImportError:
    sys.exit(77)
table = dbf.Table(sys.argv[1], 'TITLE C(30); BODY M; CODE C(2); PRICE N(8,2); DAY D; OK L',
                  dbf_type='fp', codepage='cp1252')
table.open(dbf.READ_WRITE)
table.append(('Caf\xe9 \u20ac', 'short memo', 'ab', 12.5, datetime.date(2024, 1, 31), True))
table.append(('long', 'x' * 3000 + '\xe4\xf6\xfc', 'cd', 0, None, False))
table.append(('empty', '', 'ef', None, None, None))
table.append(('gone', 'deleted memo', 'gh', 1, None, None))
dbf.delete(table[3])
table.close()
)";

struct Book {
    std::string id, name, notes, kind;
    bool deleted;
};

std::vector<Book> Books(bool everyByte) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    std::string defined; // bytes 1252 defines, for the module that decodes strictly
    for (unsigned char c : all)
        if (c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D && c >= 0x20)
            defined += static_cast<char>(c);
    const std::string& bytes = everyByte ? all : defined;
    return {
        {everyByte ? std::string("\0\0\1\x81", 4) : "ab01", "M\xfcller caf\xe9 \x80", bytes, "a", false},
        {everyByte ? std::string("\xff\x00\x10\x7f", 4) : "zz99", "second", "", "b", false},
        {"d3lt", "marked", "memo of a deleted record", "c", true},
        {"long", std::string(80, 'N'), std::string(5000, 'L') + bytes, "d", false},
    };
}

void WriteBooks(Engine& e, const std::string& base, const std::vector<Book>& books) {
    DATA4* d = e.Create(base, BookFields());
    ASSERT_NE(d, nullptr);
    for (const Book& b : books) {
        ASSERT_EQ(d4appendStart(d, 0), 0);
        ASSERT_EQ(d4blank(d), 0);
        Set(d, "ID", b.id);
        Set(d, "NAME", b.name);
        Set(d, "NOTES", b.notes);
        Set(d, "KIND", b.kind);
        if (b.deleted) {
            ASSERT_EQ(d4delete(d), 0);
        }
        ASSERT_EQ(d4append(d), 0);
    }
    ASSERT_EQ(d4close(d), 0);
}

std::string ExpectedDump(const std::vector<Book>& books, bool deletedInline) {
    std::ostringstream out;
    int live = 0, gone = 0, all = 0;
    for (const Book& b : books) {
        std::string tag = b.deleted ? "del" + std::to_string(deletedInline ? all : gone++)
                                    : "rec" + std::to_string(deletedInline ? all : live++);
        ++all;
        out << tag << " ID " << Hex(b.id) << "\n";
        out << tag << " NAME " << Hex(b.name + std::string(80 - b.name.size(), ' ')) << "\n";
        out << tag << " NOTES " << Hex(b.notes) << "\n";
        out << tag << " KIND " << Hex(b.kind) << "\n";
    }
    // dbfread lists live records first, then the deleted ones.
    if (!deletedInline) {
        std::string s = out.str(), recs, dels;
        std::istringstream in(s);
        for (std::string line; std::getline(in, line);) {
            (line.rfind("del", 0) == 0 ? dels : recs) += line + "\n";
        }
        return recs + dels;
    }
    return out.str();
}

} // namespace

TEST(XbaseInterop, DbfreadReadsEveryFieldAndMemoWeWrite) {
    lxdtest::TempDir dir;
    Engine e;
    std::string base = dir.str() + "/books";
    std::vector<Book> books = Books(true);
    WriteBooks(e, base, books);
    ScriptRun r = RunPython(dir, kDbfreadDump, base + ".dbf");
    if (r.status == -1 || r.status == kMissingModule)
        GTEST_SKIP() << "python3-dbfread is not installed for " << kPython;
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, ExpectedDump(books, false));
}

TEST(XbaseInterop, DbfModuleReadsEveryFieldAndMemoWeWrite) {
    lxdtest::TempDir dir;
    Engine e;
    std::string base = dir.str() + "/books";
    std::vector<Book> books = Books(false);
    WriteBooks(e, base, books);
    ScriptRun r = RunPython(dir, kDbfDump, base + ".dbf");
    if (r.status == -1 || r.status == kMissingModule)
        GTEST_SKIP() << "python3-dbf is not installed for " << kPython;
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, ExpectedDump(books, true));
}

TEST(XbaseInterop, WeReadAFoxProTableTheDbfModuleWrites) {
    lxdtest::TempDir dir;
    std::string base = dir.str() + "/theirs";
    ScriptRun r = RunPython(dir, kDbfWrite, base + ".dbf");
    if (r.status == -1 || r.status == kMissingModule)
        GTEST_SKIP() << "python3-dbf is not installed for " << kPython;
    ASSERT_EQ(r.status, 0) << r.out;

    Engine e;
    DATA4* d = e.Open(base);
    ASSERT_NE(d, nullptr) << error4code(&e.c4);
    EXPECT_EQ(d4numFields(d), 6);
    EXPECT_EQ(f4type(d4field(d, "BODY")), 'M');
    EXPECT_EQ(f4type(d4field(d, "PRICE")), 'N');
    EXPECT_EQ(d4recCount(d), 4);
    struct Expect {
        std::string title, body, day;
        bool deleted;
    } rows[] = {
        {"Caf\xe9 \x80", "short memo", "20240131", false},
        {"long", std::string(3000, 'x') + "\xe4\xf6\xfc", "        ", false},
        {"empty", "", "        ", false},
        {"gone", "deleted memo", "        ", true},
    };
    // Every field as dbfread sees it: numbers, dates and logicals as their raw characters.
    std::string live, gone;
    int i = 0, liveCount = 0, goneCount = 0;
    for (int rc = d4top(d); rc == 0; rc = d4skip(d, 1), ++i) {
        ASSERT_LT(i, 4);
        EXPECT_EQ(Value(d, "TITLE"), rows[i].title + std::string(30 - rows[i].title.size(), ' '));
        EXPECT_EQ(Value(d, "BODY"), rows[i].body);
        EXPECT_EQ(Value(d, "DAY"), rows[i].day);
        EXPECT_EQ(d4deleted(d) != 0, rows[i].deleted);
        std::string tag =
            d4deleted(d) ? "del" + std::to_string(goneCount++) : "rec" + std::to_string(liveCount++);
        for (int j = 1; j <= d4numFields(d); ++j)
            (d4deleted(d) ? gone : live) +=
                tag + " " + f4name(d4fieldJ(d, j)) + " " + Hex(Value(d, f4name(d4fieldJ(d, j)))) + "\n";
    }
    EXPECT_EQ(i, 4);
    ScriptRun read = RunPython(dir, kDbfreadDump, base + ".dbf");
    if (read.status != kMissingModule) {
        ASSERT_EQ(read.status, 0) << read.out;
        EXPECT_EQ(read.out, live + gone);
    }
    // Our changes to their table read back in their module too.
    ASSERT_EQ(d4go(d, 3), 0);
    Set(d, "BODY", "now filled");
    d4close(d);
    ScriptRun check = RunPython(dir, kDbfDump, base + ".dbf");
    ASSERT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.out.find("rec2 BODY " + Hex("now filled")), std::string::npos) << check.out;
}

namespace {

// Every entry of the named tags of a .cdx in XBase::Index's tag order: the tag, the key
// without its trailing part as hex, the record number.
const char* kXbaseIndexDump = R"(
use strict;
eval { require XBase::Index; 1 } or exit 77;
my $file = shift;
for my $tag (@ARGV) {
    my $index = XBase::Index->new($file, tag => $tag, type => 'C') or die XBase::Index->errstr;
    $index->prepare_select or die $index->errstr;
    while (my ($key, $recno) = $index->fetch) {
        print "$tag ", unpack('H*', $key), " $recno\n";
    }
    die $index->errstr if $index->errstr;
}
)";

// The same listing from our own reading of the file, walking each tag's tree.
std::string OurIndexDump(const std::string& cdxPath, std::vector<std::string>& tagNames) {
    using namespace xbase_internal::cdx;
    std::string error;
    auto file = File::Open(cdxPath, true, error);
    EXPECT_TRUE(file) << error;
    if (!file) return {};
    std::vector<std::pair<std::string, std::uint32_t>> tags;
    EXPECT_EQ(ReadDirectory(*file, tags), kOk) << file->Error();
    std::ostringstream out;
    for (const auto& [name, offset] : tags) {
        tagNames.push_back(name);
        Tree tree(*file, offset);
        Entry e;
        int rc = tree.First(e);
        for (; rc == kOk; rc = tree.After(Entry(e), e)) {
            std::string key = e.key;
            while (!key.empty() && key.back() == ' ') key.pop_back();
            out << name << " " << Hex(key) << " " << e.recNo << "\n";
        }
        EXPECT_EQ(rc, kEnd) << file->Error();
    }
    return out.str();
}

// Names that share prefixes and differ where one of them has only blanks left: "AB" before
// "AB J", "MAC DONALD" beside "MACDONALD", runs of one to three blanks, repeats, mixed case.
std::vector<std::string> SharedPrefixNames(int count) {
    static const char* surnames[] = {"Ab",  "Abel",       "Abbot",     "Smith",  "Smithson", "Smyth",
                                     "Mac", "Mac Donald", "MacDonald", "Mc Kay", "O",        "O Brien"};
    static const char* given[] = {"", "j", "J", "Jo", "Joh", "John", "A", "An", "Ann"};
    static const char* blanks[] = {" ", "  ", "   "};
    std::mt19937 rng(11);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        std::string name = surnames[rng() % std::size(surnames)];
        if (const char* g = given[rng() % std::size(given)]; *g) name += std::string(blanks[rng() % 3]) + g;
        if (rng() % 3 == 0) name += " " + std::to_string(rng() % 10);
        if (rng() % 4 == 0)
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Line by line, so that a fault shows its first places and its extent rather than two dumps.
void ExpectSameLines(const std::string& theirs, const std::string& ours) {
    const std::vector<std::string> a = Lines(theirs), b = Lines(ours);
    EXPECT_EQ(a.size(), b.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] == b[i]) continue;
        if (++differing <= 3) ADD_FAILURE() << "line " << i << ": theirs " << a[i] << ", ours " << b[i];
    }
    EXPECT_EQ(differing, 0u) << "of " << b.size() << " entries";
}

} // namespace

// Our compact leaves as another reader decodes them: it fills a key's trailing part with zero
// bytes before copying the bytes shared with the previous key, so no key may share bytes with
// another key's trailing blanks. Both ways of writing tags: entry by entry as records are
// appended in random name order (with leaf splits), and built at once from sorted keys.
TEST(XbaseInterop, XbaseIndexReadsEveryTagOfOursAsWeDo) {
    const std::vector<ixtest::Tag> tags = {
        {"NAME", "UPPER(NAME)"}, {"ID", "ID"}, {"NAMEID", "UPPER(NAME) + ID"}};
    const std::vector<std::string> names = SharedPrefixNames(2500);
    for (const bool builtAtOnce : {false, true}) {
        SCOPED_TRACE(builtAtOnce ? "built at once" : "kept entry by entry");
        lxdtest::TempDir dir;
        Engine e;
        const std::string base = dir.str() + "/names";
        DATA4* d = ixtest::Create(e, base, {{"ID", 'C', 6}, {"NAME", 'C', 30}}, builtAtOnce ? std::vector<ixtest::Tag>{} : tags);
        ASSERT_NE(d, nullptr);
        for (std::size_t i = 0; i < names.size(); ++i) {
            char id[8];
            std::snprintf(id, sizeof id, "%06zu", (i * 7919) % 1000000);
            ixtest::Append(d, {{"ID", id}, {"NAME", names[i]}});
        }
        if (builtAtOnce) {
            const ixtest::TagList info = ixtest::TagInfoOf(tags);
            ASSERT_NE(i4create(d, nullptr, info.data()), nullptr);
        }
        ASSERT_EQ(d4close(d), 0);
        std::vector<xbase_internal::cdx::TagCheck> checks;
        ixtest::ExpectSound(base, &checks);
        for (const auto& c : checks) EXPECT_GT(c.depth, 1u) << c.name << ": the tag should span several leaves";

        std::vector<std::string> tagNames;
        const std::string ours = OurIndexDump(base + ".cdx", tagNames);
        ASSERT_EQ(tagNames.size(), tags.size());
        std::string args = "'" + base + ".cdx'";
        for (const std::string& t : tagNames) args += " '" + t + "'";
        ScriptRun r = RunScript(kPerl, dir, kXbaseIndexDump, args);
        if (r.status == -1 || r.status == kMissingModule)
            GTEST_SKIP() << "Perl's XBase::Index (libdbd-xbase-perl) is not installed for " << kPerl;
        ASSERT_EQ(r.status, 0) << r.out;
        ExpectSameLines(r.out, ours);
    }
}
