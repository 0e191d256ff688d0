// Searching the sample library: the rendered sample book's full-text collection is built through
// its full-text handler and its "MEDIA" table through the media handler (from the gallery's
// documents, as the book compiler does), then a text query, a media query and the same text
// across the library's books are run, and the first text result is shown with its found words
// framed.
#include "host_commands.h"

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdDisplayMode.h"
#include "LxdFactory.h"
#include "LxdLQMediaDO.h"
#include "LxdLibrary.h"
#include "LxdQryHandler.h"
#include "LxdQryIDDO.h"
#include "LxdQryStringDO.h"
#include "LxdQryTable.h"
#include "LxdQryTypeDO.h"
#include "LxdQueryDS.h"
#include "LxdSuppliersList.h"
#include "LxdUserPreferences.h"
#include "lxu/paths.h"
#include "lxu/process.h"

#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <vector>

namespace host {
namespace {

const std::wstring kIsbn = L"978-0-00-000001-1"; // "Atlas of Rivers", rendered by "render"
const char kDefaultQuery[] = "delta";
constexpr int kPictureType = 1;
constexpr eDSType kQueryResults = static_cast<eDSType>(3);
const std::wstring kFrameOpen = L"<FONT COLOR=RED>", kFrameClose = L"</FONT>";

using Handler = std::unique_ptr<LxdQryHandler>;

Handler MakeHandler(eQueryEngineType kind, LxdBook& book) {
    return Handler(LxdFactory().CreateQryHandler(kind, &book, nullptr));
}

// A packet of one item: the value (may be null) of the query type.
LxdQryPacket OneItemPacket(LxdDO* value, eQryType kind) {
    LxdQryPacket packet;
    LxdQryTypeDO type(kind);
    LxdQryData item(value, &type, 0, false);
    packet.Add(&item);
    return packet;
}

LxdQryPacket MediaPacket(int mediaType) {
    LxdQryIDDO value(mediaType);
    LxdQryPacket packet = OneItemPacket(&value, LXD_QRY_MEDIA);
    packet.SetMediaSearch(true);
    return packet;
}

// The book's "MEDIA" table with a row for every media type of the sample (1 picture, 9 text).
bool CreateMediaTable(LxdBook& book) {
    std::wstring folder;
    if (!book.GetPath(folder, LXD_FT_BOOK_DIR, LXD_DRIVE_HARD_DISK, true)) return false;
    const std::wstring path = folder + L"MEDIA";
    CloseAllTablesFromPath(path);
    for (const char* extension : {".dbf", ".cdx", ".fpt"}) {
        std::error_code ec;
        fs::remove(lxu::ToOsPath(path + std::wstring(extension, extension + 4)), ec);
    }
    std::unique_ptr<LxdQryTable> table(LxdFactory().CreateQryTable(LXD_QRY_IMP_FAST_ID));
    if (!table) return false;
    table->Init(path, std::wstring(), LXD_DB_CODEBASE, nullptr);
    if (!table->CreateTable() || !table->StartUpdateQryData(L"MEDIA")) return false;
    const bool rows = table->AddQryData(L"1") && table->AddQryData(L"9");
    return table->FinishUpdateQryData() && rows;
}

// Says which step failed.
bool Step(bool done, const char* what) {
    if (!done) std::cerr << "  " << what << " failed\n";
    return done;
}

// The collection from every article, then the media table from the documents the gallery shows.
bool IndexBook(LxdBook& book) {
    Handler text = MakeHandler(LXD_QUERY_ENGINE_FULL_TEXT, book);
    if (!Step(text && text->BeginUpdate(16, 1, true), "starting the collection update") ||
        !Step(text->IndexAllDocuments(), "adding the articles") || !Step(text->EndUpdate(true), "indexing"))
        return false;

    // The documents the gallery shows, as the book compiler's media stage finds them.
    LxdQryPacket gallery;
    LxdQryTypeDO media(LXD_QRY_MEDIA);
    LxdQryData shown(nullptr, &media, '0', false);
    gallery.Add(&shown);
    Handler index = MakeHandler(LXD_QUERY_ENGINE_MEDIA, book);
    if (!Step(CreateMediaTable(book), "making the MEDIA table") ||
        !Step(index && text->RunQuery(gallery), "finding the gallery's documents"))
        return false;
    index->SetTable(book.GetTreeTable(true), true);
    if (!Step(index->BeginUpdate(0, 0, false), "starting the media update")) return false;
    int indexed = 0;
    BYTE score = 0;
    for (std::unique_ptr<LxdDO> item(text->GetFirstResult(score)); item; item.reset(text->GetNextResult(score)))
        if (index->AddDocument(*item)) ++indexed;
    std::cout << "  indexed the collection and " << indexed << " gallery object(s) in the media table\n";
    return Step(index->EndUpdate(false), "writing the media table");
}

std::wstring IdOf(LxdDO& object) {
    LxdDOID* id = object.GetID(nullptr, false);
    return id ? std::to_wstring(id->GetID()) : L"-";
}

// Prints rank, score, id and title of every result of a walk (`next` is given the result before,
// null at first); the number of results.
int PrintResults(const std::function<LxdDO*(LxdDO*)>& next) {
    int rank = 0;
    for (std::unique_ptr<LxdDO> result(next(nullptr)); result; result.reset(next(result.get()))) {
        auto* media = dynamic_cast<LxdMediaDO*>(result.get());
        std::cout << "    " << ++rank << "  score " << (media ? int(media->GetScore()) : 0) << "  id "
                  << Narrow(IdOf(*result)) << "  " << Narrow(result->GetName(0)) << "\n";
    }
    if (rank == 0) std::cout << "    (no results)\n";
    return rank;
}

std::unique_ptr<LxdDS> QuerySupplier(LxdBook& book, LxdQryPacket& packet) {
    std::unique_ptr<LxdDS> supplier(book.GetDS(kQueryResults, nullptr));
    auto* results = dynamic_cast<LxdQueryDS*>(supplier.get());
    if (!results || !results->SetQueryPacket(packet)) return nullptr;
    return supplier;
}

// The words the page frames, in page order.
std::vector<std::string> FramedWords(const fs::path& page) {
    const std::string html = ReadFile(page);
    const std::string open = Narrow(kFrameOpen), close = Narrow(kFrameClose);
    std::vector<std::string> words;
    for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        const std::size_t end = html.find(close, at);
        if (end == std::string::npos) break;
        words.push_back(html.substr(at + open.size(), end - at - open.size()));
    }
    return words;
}

} // namespace

// The words ranked by score, all of them in every result.
LxdQryPacket TextPacket(const std::wstring& text) {
    LxdQryStringDO value(text);
    LxdQryPacket packet = OneItemPacket(&value, LXD_QRY_TEXT);
    packet.SetSortingOrder(LXD_SORTING_BY_SCORE);
    packet.SetMultipleSearchWords(LXD_WORDS_ALL);
    return packet;
}

int RunOnBook(LxdBook& book, LxdQryPacket& packet) {
    std::unique_ptr<LxdDS> supplier = QuerySupplier(book, packet);
    auto* results = dynamic_cast<LxdQueryDS*>(supplier.get());
    if (!results) {
        std::cout << "    the query did not run\n";
        return -1;
    }
    return PrintResults([&](LxdDO* before) { return before ? results->GetNext(*before) : results->GetStart(); });
}

bool SearchBooks(const HostContext& ctx) {
    CloseAllTablesFromPath(lxu::FromOsPath(ctx.work / "library"));
    auto library = StartSampleLibrary(ctx, LXD_INIT_COMPLETE);
    if (!library) return false;
    LxdBookDO* record = library->GetBookDO(kIsbn);
    LxdBook* book = record ? record->GetBook() : nullptr;
    if (!book) {
        std::cerr << "the sample book is not open\n";
        return false;
    }
    if (!IndexBook(*book)) {
        std::cerr << "the sample book could not be indexed\n";
        return false;
    }
    const std::string query = ctx.query.empty() ? kDefaultQuery : ctx.query;
    const std::wstring text = lxu::FromOsPath(fs::path(query)); // the argument's UTF-8, widened

    std::cout << "  \"" << query << "\" in \"" << Narrow(record->GetName(0)) << "\":\n";
    LxdQryPacket words = TextPacket(text);
    const int found = RunOnBook(*book, words);

    std::cout << "  media type " << kPictureType << " (pictures):\n";
    LxdQryPacket pictures = MediaPacket(kPictureType);
    const int pictured = RunOnBook(*book, pictures);

    std::cout << "  \"" << query << "\" across the library's books:\n";
    LxdSuppliersList merged(library.get(), kQueryResults, nullptr, true);
    LxdQryPacket across = TextPacket(text);
    merged.SetQryPacket(&across);
    merged.UpdateList(true);
    std::int32_t position = 0;
    const int acrossFound = PrintResults([&](LxdDO*) { return merged.GetNextDO(position++); });

    const fs::path pages = ctx.work / "search-pages";
    fs::remove_all(pages);
    fs::create_directories(pages);
    std::wstring folder = lxu::FromOsPath(pages), page, extra;
    // The result carries the handler that found it, alive as long as the supplier.
    std::unique_ptr<LxdDS> supplier = QuerySupplier(*book, words);
    auto* results = dynamic_cast<LxdQueryDS*>(supplier.get());
    if (!results) return false;
    std::unique_ptr<LxdDO> shown(results->GetStart());
    auto* marked = dynamic_cast<LxdLQMediaDO*>(shown.get());
    if (!marked) return false;
    marked->SetDisplayMode(DM_DISPLAY); // highlighting the query results among the rest
    if (!marked->PrepareData(folder, page, extra, true, nullptr)) return false;
    const std::vector<std::string> framed = FramedWords(PathOf(page));
    std::cout << "  \"" << Narrow(marked->GetName(0)) << "\" with its found words framed: "
              << PathOf(page).filename().string() << "\n    framed:";
    for (const std::string& word : framed) std::cout << " " << word;
    std::cout << "\n";
    return found > 0 && pictured > 0 && acrossFound >= found && !framed.empty();
}

} // namespace host
