#pragma once
// A richer book compiled by the book compiler's own stages over the creation fixture's data root:
// articles with KEYWORD values and words of their own, gallery items of two media types, an item
// of media type 12, two embedded objects (article 7 embedding 12) and two media-database items.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LxdBook.h"
#include "LxdBookCompiler.h"
#include "LxdDOID.h"
#include "LxdQryPacket.h"
#include "LxdQryStringDO.h"
#include "LxdQryTypeDO.h"
#include "LxdQueryDS.h"
#include "LxdTable.h"
#include "book_creation_fixture.h"
#include "storage/LxdFieldNames.h"
#include "tree_id_list.h"

namespace lxdtest {

using Ids = std::vector<DWORD>;
inline constexpr auto kQuerySupplier = static_cast<eDSType>(3);

inline DWORD IdOf(LxdDO& object) {
    LxdDOID* id = object.GetID(nullptr, false);
    return id ? id->GetID() : 0;
}

// Every text article's own word, by id; the media-database items carry words no search may find.
inline const std::map<DWORD, std::string>& ArticleWords() {
    static const std::map<DWORD, std::string> words{
        {1, "aardvark"}, {2, "badger"}, {3, "cheetah"}, {5, "dingo"}, {7, "emu"}};
    return words;
}

class CompiledBookTest : public BookCreationTest {
protected:
    // The ids of the articles a text search for `word` finds through the book's query supplier.
    static Ids FindText(LxdBookCompiler& compiler, const std::wstring& word) { return FindText(*compiler.GetBook(), word); }
    // The same for a book opened anywhere, a library's own included.
    static Ids FindText(LxdBook& book, const std::wstring& word) {
        std::unique_ptr<LxdDS> supplier(book.GetDS(kQuerySupplier, nullptr));
        auto* query = dynamic_cast<LxdQueryDS*>(supplier.get());
        if (!query) return {99999};
        LxdQryPacket packet;
        LxdQryTypeDO text(LXD_QRY_TEXT);
        LxdQryStringDO value(word);
        LxdQryData item(&value, &text, 0, false);
        packet.Add(&item);
        if (!query->SetQueryPacket(packet)) return {99998};
        Ids ids;
        for (std::unique_ptr<LxdDO> found(query->GetStart()); found; found.reset(query->GetNext(*found)))
            ids.push_back(IdOf(*found));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    void SetUp() override {
        BookCreationTest::SetUp();
        WriteInput();
    }

    // The rows of the book's tree input: parent|id|kind|type|...|name.
    static std::string TreeInput() {
        return "0|1|mc|text|book|html|cover.htm|na|na||||0|1|english|1|Sample Book\r\n"
               "1|2|mc|text|book|html|ch1.htm|na|na||||0|2|english|1|Chapter 1\r\n"
               "2|3|mc|text|book|html|MasterHTML|na|na||||0|3|english|1|Section\r\n"
               "2|4|me|photo|book|gif|pic6.gif|na|na||||0|0|english|1|Picture\r\n"
               "1|5|mc|text|book|html|MasterHTML|na|na||||0|2|english|1|Chapter 2\r\n"
               "|6|embedded|photo|book|gif|pic6.gif|na|na||||0|0|english|1|\r\n"
               "1|7|mc|text|book|html|ch7.htm|na|na||||0|2|english|1|Chapter 7\r\n"
               "2|8|me|sound|book|wav|bell.wav|na|na||||0|0|english|1|Bell\r\n"
               "2|9|me|other|book|gif|bell.gif|na|na||||0|0|english|1|Chart\r\n"
               "|12|embedded|photo|book|gif|pic6.gif|na|na||||0|0|english|1|\r\n";
    }
    void WriteInput() {
        libtest::WriteFile(In() / "Tree.txt", TreeInput());
        libtest::WriteFile(In() / "cover.htm", "<h1>Sample Book</h1>\r\n<p>An aardvark opens the book.</p>\r\n");
        libtest::WriteFile(In() / "ch1.htm", "<!keyword=alpha;beta>\r\n<p>A badger sees <A HREF=\"lq:5\">the "
                                             "next chapter</A>.</p>\r\n<!EMBEDDED=6>\r\n");
        libtest::WriteFile(In() / "master1.htm", "<!Article=3>\r\n<p>A cheetah runs.</p>\r\n<!Article=5>\r\n"
                                                 "<!keyword=gamma>\r\n<p>A dingo howls.</p>\r\n");
        libtest::WriteFile(In() / "ch7.htm", "<!keyword=alpha>\r\n<p>An emu walks.</p>\r\n<!EMBEDDED=12>\r\n");
        libtest::WriteFile(In() / "copyright.htm", "<p>A falcon guards the rights.</p>\r\n");
        libtest::WriteFile(In() / "overview.htm", "<p>A gecko looks over it.</p>\r\n");
    }

    // CreateBook, the library entry and the book tables; item 9 then gets media type 12, which
    // no word of the tree input names.
    // With a packet number the compiler compiles that update packet into the output folder.
    std::unique_ptr<LxdBookCompiler> Compiled(const std::wstring& packet = L"") {
        auto compiler = Compiler(In());
        std::wstring number = packet, folder = Out().wstring(), root = DataRoot().wstring();
        if (!packet.empty()) {
            compiler->InitUpdate(true, number, folder);
            // An update packet's lines begin with the action and the place in the book.
            std::string lines = TreeInput(), update;
            for (std::size_t at = 0, end; (end = lines.find("\r\n", at)) != std::string::npos; at = end + 2)
                update += "add|0|0|" + lines.substr(at, end + 2 - at);
            libtest::WriteFile(In() / "Tree.txt", update);
        }
        treeName_ = "tree" + std::string(packet.begin(), packet.end());
        EXPECT_TRUE(compiler->CreateBook(root, nullptr, kNoBook, false, false));
        EXPECT_TRUE(compiler->CreateLibraryEntry());
        EXPECT_TRUE(compiler->BuildBookTables(In().wstring(), false));
        if (withTypeTwelve_) SetMediaType(9, 12);
        Forget();
        return compiler;
    }

    void Forget() {
        recorder.messages.clear();
        recorder.progress.clear();
        recorder.values.clear();
    }
    // Writes a record's media type into the book's tree through the table layer.
    void SetMediaType(DWORD id, unsigned char type) {
        auto tree = libtest::OpenTable(Out() / treeName_);
        ASSERT_TRUE(tree);
        ASSERT_EQ(0, tree->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true)) << id;
        tree->SetField(lxd::fld::MEDIATYP, type);
        tree->WriteRec();
        tree->FlushFile();
    }
    // The ids of a list field (REFLIST, EMBEDLIST) of one tree record.
    std::vector<DWORD> IdList(DWORD id, const char* field) { return TreeIdList(Out() / treeName_, id, field); }
    std::wstring TreeText(DWORD id, const char* field) {
        auto tree = libtest::OpenTable(Out() / treeName_);
        if (!tree || tree->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) return L"<none>";
        std::wstring text;
        tree->GetField(field, text);
        return text;
    }
    // A result table's COUNT by its NAME (string values) or by its ID (id values, as text);
    // a table that cannot be opened gives one entry "<no table>".
    static std::map<std::wstring, DWORD> Counts(const fs::path& table, bool byId) {
        std::map<std::wstring, DWORD> counts;
        auto opened = libtest::OpenTable(table);
        if (!opened) return {{L"<no table>", 0}};
        for (short at = opened->GotoFirstRec(nullptr); at == 0 && !opened->IsEndOfFile();
             at = opened->SkipRecs(nullptr, 1)) {
            DWORD count = 0, id = 0;
            std::wstring name;
            opened->GetField(lxd::fld::COUNT, count);
            if (byId) {
                opened->GetField(lxd::fld::ID, id);
                name = std::to_wstring(id);
            } else {
                opened->GetField(lxd::fld::NAME, name);
            }
            counts[name] = count;
        }
        return counts;
    }
    std::vector<int> ProgressContexts() const {
        std::vector<int> contexts;
        for (const RecordedProgress& p : recorder.progress) contexts.push_back(p.context);
        return contexts;
    }

    std::string treeName_ = "tree";
    bool withTypeTwelve_ = true; // false for a tree input without item 9
};

} // namespace lxdtest
