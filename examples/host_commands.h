#pragma once
// The sample host's commands, each in a file of its own; every command reports success.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "lxu/messages.h"

class LxdBook;
class LxdLibrary;
class LxdQryPacket;
enum eInitType : std::int32_t;

namespace host {

namespace fs = std::filesystem;

// The folders every command works with.
struct HostContext {
    fs::path data;
    fs::path work;
    std::string query = ""; // the search command's text (empty: a word of the sample)
};

std::string Narrow(const std::wstring& text);
// A page's name as the library hands it to the host (a "file://" link, or a plain path) as a path.
fs::path PathOf(const std::wstring& page);
// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const fs::path& path);
// A compiler's message callback: the code, its text and each string given, on one line.
void PrintCompilerMessage(void* context, eLQMessage code, std::wstring* first, std::wstring* second,
                          std::wstring* third, bool debug);

bool PrintVersion(const HostContext& ctx);
bool DelimitedRoundTrip(const HostContext& ctx);
// Builds a preference table from the sample "prefs.txt" and dumps every table of the work folder.
bool BuildAndDumpPreferences(const HostContext& ctx);
// A new library in the work folder from the sample texts of "library", then opened in mode 3.
bool BuildSampleLibrary(const HostContext& ctx);
bool OpenSampleLibrary(const HostContext& ctx);
// A library at `root` for the user folder `userFolder` started in `mode`; null (the reason
// printed) when it does not start.
std::unique_ptr<LxdLibrary> StartLibrary(const fs::path& root, const fs::path& userFolder, eInitType mode);
// The sample library of the work folder started in `mode`; null (the reason printed) when it
// does not start.
std::unique_ptr<LxdLibrary> StartSampleLibrary(const HostContext& ctx, eInitType mode);
// A copy of the sample library of the work folder (its data and the reader's folder) in `copy`,
// for a command to change; false when it cannot be made.
bool CopySampleLibrary(const HostContext& ctx, const fs::path& copy);
// Dumps the library's "library" table to `dump` and prints the dump; false when it cannot be
// written.
bool PrintLibraryDump(LxdLibrary& library, const fs::path& dump);
// Opens the sample library's books, prints each with what its opened book tells, purges the
// last one and lists the books again.
bool ListSampleBooks(const HostContext& ctx);
// The sample library started completely with a bookcase and a briefcase of the host's making,
// beside a second library whose briefcase of the previous layout is converted; prints the
// trees, the URL items, the research desk, the books whose search language is missing and the
// disk prompt the host is asked.
bool FullStartUp(const HostContext& ctx);
// Dumps every table of `folder` to "<table>.tsv" beside it and prints each dump.
bool DumpFolderTables(const fs::path& folder);
// Adds the network user "reader" with a random password to a library of the work folder, prints
// the users dump and shows the stored password field in its protected form.
bool AddNetworkUser(const HostContext& ctx);
// Prints the display-mode table and the sample article page with its links taken out for export;
// true when the page comes out as the expected one beside it.
bool DisplayModesAndLinks(const HostContext& ctx);
// Writes the tree and viewdata of a sample book, prepares its article's page for the screen into
// the work folder's "pages" folder with its picture beside it, and prints the page as a link to
// open; then shows it again (reusing the page), its children's links and its picture's media tab.
bool RenderArticle(const HostContext& ctx);
// Serves the sample site on 127.0.0.1, adds a URL item for its page to the sample library's
// briefcase, saves the page off-line, prints the saved files and the page's link, and unsaves it.
bool SaveWebPage(const HostContext& ctx);
// Indexes the rendered sample book's collection and media table, prints the results of a text
// query, of a media type and of the text across the library's books, and shows the first text
// result with its found words framed.
bool SearchBooks(const HostContext& ctx);
// A text query: every word of `text` in each result, the results ranked by score.
LxdQryPacket TextPacket(const std::wstring& text);
// Runs the packet through the book's query supplier and prints rank, score, id and title of
// each result; the number of results, -1 when the query does not run.
int RunOnBook(LxdBook& book, LxdQryPacket& packet);
// In a copy of the sample library: two notes on the sample article, its page with their blocks,
// the first note's own page, and one note deleted again.
bool AddNotes(const HostContext& ctx);
// In a copy of the sample library: the sample article's second sentence highlighted in its page
// and the span printed as the next page holds it, then erased; true when the article's stored
// HTML is as before.
bool HighlightPassage(const HostContext& ctx);
// Compiles a work copy of the sample native book into its tree and viewdata tables, printing
// every message with its strings, the media count, both dumps and the files of data0001.
bool CompileNativeBook(const HostContext& ctx);
// Compiles the sample template sources into a work template, printing every message, and dumps
// its "query" and "preferences" tables.
bool CompileTemplate(const HostContext& ctx);
// The sample native book copied to `books`/native with `books`/captions beside it (the folder
// above `books` emptied first); false when it cannot be copied.
bool CopySampleBook(const HostContext& ctx, const fs::path& books);
// In a copy of the sample library: the sample native book compiled and registered with a row of
// the library table, and chapter 1's links checked without changing a list; true when its link
// to an article the book lacks is the one reported (81).
bool CheckSampleLinks(const HostContext& ctx);
// Prints the sample native book's metadata through the metadata interface, gives a work copy a
// new title and prints the new first line of its "Tree.txt".
bool PrintNativeMetadata(const HostContext& ctx);
// Reads the sample OEB package: prints its Dublin Core values, manifest and spine, and the values
// the OEB metadata gives the compiler.
bool PrintOebPackage(const HostContext& ctx);
// The atlas sample compiled stage by stage into a copy of the sample library, its tables printed.
bool CompileAtlas(const HostContext& ctx);
// The author of both atlas packages of "compile" rewritten by the batch recompile of attributes
// and read back from the repacked packages.
bool RecompileAttributes(const HostContext& ctx);
// The sample native book compiled into a copy of the sample library and checked by the table
// checker with every flag: its findings (the link to a missing article) and the list of who
// embeds its embedded picture.
bool CheckSampleBook(const HostContext& ctx);
// The sample OEB package compiled into a book (tree, anchors, its links rewritten), prepared for
// the sample site's settings on a scratch copy of the sample library and written as a web site;
// prints the index page as a link to open.
bool BuildOebWebSite(const HostContext& ctx);
// The atlas book of "compile" packed with a font added, served from the host's own server,
// downloaded into the sample library's "Books", its size recorded and the packages waiting listed;
// then installed (a re-install when the library lists its ISBN already) and the library table,
// the "Librarian" shelf, the installed font and the book's first articles printed.
bool InstallDownloadedBook(const HostContext& ctx);
// The installed atlas brought up to date: a new edition compiled in update mode and built into
// packet 1, downloaded from the host's own server and applied; the outcome written into the
// update report, which is printed with the book's update version and author, the second
// article's first words before and after and its tree. Then packet 2, cancelled in a pass over its tree: the
// report gains a row that did not succeed, and version and tree stay as packet 1 left them.
bool UpdateInstalledBook(const HostContext& ctx);
// The sample library's media database filled from the publisher folder of "mediadb" (its media
// folder with a tone added, its list, its default files) by the media-database compiler over a
// small book's outline, every message printed; a second book's items added from a links database
// the host makes through ODBC; then each record of the library's media table listed with the
// publisher's file it holds, and the check road's report over the first outline with an article
// added whose item the folder lacks.
bool FillMediaDatabase(const HostContext& ctx);

} // namespace host
