#pragma once
// A native book "X1" (ISBN "X1", template "Classic") of a real library, with its tree and
// viewdata tables written through the table layer in the layouts the book compiler writes, the
// template's two preferences tables, an output folder and the media of a test page as bytes.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "LxdBook.h"
#include "LxdPreferences.h"
#include "book_fixture.h"
#include "lxu/types.h"

namespace arttest {

namespace fs = std::filesystem;

// One record of the tree table. Ids, kinds and levels as stored; the outline fields CHILDNUM and
// NUMCHILD are worked out from the rows' order and parents.
struct TreeRow {
    DWORD id;
    DWORD parent;
    std::wstring name;
    BYTE mediaType = 9;  // 9: a text article
    BYTE moType = 2;     // 2: ME, an article of the outline
    BYTE language = 0;
    WORD version = 0;
    DWORD mediaDB = 0;
    BYTE htmlLevel = 1;
    WORD notes = 0;      // the note count packed into USERNOTE
    BYTE paragraph = 0;  // PARAGRPHNO
    std::string refList = ""; // REFLIST: the packed ids of the articles referring to this one
};

// Optional columns of the tree: the compiler's layout has no AUTHOR, COPYDATE or COPYOWNR, a tree
// made by hand may; values by id.
struct TreeExtras {
    bool withAuthor = false;
    std::vector<std::pair<DWORD, std::wstring>> authors = {};
    // An update packet's tree: UPDTACTION (every row `action`) and UPDTSEQ (the row's id).
    bool packet = false;
    BYTE action = 3;
    bool withoutParagraph = false; // a tree made before media were placed at paragraphs
};

// The tree table at `path` (no extension), tags ID and TREE, replacing any table there.
void WriteTree(const fs::path& path, const std::vector<TreeRow>& rows, const TreeExtras& extras = {});

// One record of the viewdata table. Memo contents are raw bytes (a text, a picture's bytes, a
// relative file name, a media-database number as text).
struct ViewRow {
    DWORD id;
    std::string viewdata;
    BYTE format = 0;    // media format code of the first content
    BYTE location = 3;  // eLocation: 1 media database, 2 file, 3 table, 4 Internet
    std::string caption = "";
    std::string viewdata2 = "";
    BYTE format2 = 0;
    BYTE location2 = 0;
    std::string hotspot = "";
};

// The viewdata table at `path` (no extension), tag ID, replacing any table there.
void WriteViewdata(const fs::path& path, const std::vector<ViewRow>& rows);

// One record of a media database table.
struct MediaRow {
    DWORD id;
    BYTE format;
    BYTE location;
};

// The media database table at `path` (no extension), tag ID, replacing any table there.
void WriteMediaDB(const fs::path& path, const std::vector<MediaRow>& rows);

// A packed id list as REFLIST and EMBEDLIST hold it: each id as four little-endian bytes.
std::string PackedIds(std::initializer_list<DWORD> ids);
// The bytes of a GIF of the given size (a header, a one-colour table and an empty image).
std::string GifBytes(WORD width, WORD height);
// The bytes of a JPEG of the given size: SOI, an APP0, SOF0 with the sizes, EOI.
std::string JpegBytes(WORD width, WORD height);

class ArticleBookTest : public libtest::BookTest {
protected:
    void SetUp() override;
    void TearDown() override;

    fs::path BookDir() const { return BookFolder(L"X1"); }
    fs::path TreePath() const { return BookDir() / "tree"; }
    fs::path ViewdataPath() const { return BookDir() / "viewdata"; }
    fs::path TemplateFolder() const { return DataFolder() / "Template" / "Classic"; }
    fs::path OutputFolder() const { return Root() / "out"; }

    // Writes the tree and viewdata of the book, then (re)opens it.
    void WriteBook(const std::vector<TreeRow>& tree, const std::vector<ViewRow>& views,
                   const TreeExtras& extras = {});
    // Sets a setting of the template's general store, or of its language store.
    void SetTemplate(const std::wstring& key, const std::wstring& value, bool languageStore = false);
    void SetTemplate(const std::wstring& key, DWORD value, bool languageStore = false);
    // Stores raw bytes (a picture) under a key of the template's general or language store.
    void SetTemplateData(const std::wstring& key, const std::string& bytes, bool languageStore = false);
    // The template's general store, or its language store.
    std::unique_ptr<LxdPreferences> TemplateStore(bool languageStore);
    // The opened book "X1" (id 1); reopened by WriteBook.
    LxdBook& Book() { return *book_; }

    std::unique_ptr<LxdBook> book_;
};

} // namespace arttest
