// Notes on the sample article, in a copy of the sample library of its own: two notes are added
// (at the article's start and at its second paragraph), the article's page is shown with their
// blocks, the first note gets a page of its own, and one note is deleted again.
#include "host_commands.h"

#include "LxdAnnotationDO.h"
#include "LxdAnnotationPacketDO.h"
#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdDisplayMode.h"
#include "LxdLQMediaDO.h"
#include "LxdLibrary.h"
#include "LxdListDS.h"
#include "LxdUserPreferences.h"
#include "lxu/paths.h"
#include "lxu/process.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <vector>

namespace host {
namespace {

const std::wstring kIsbn = L"978-0-00-000001-1"; // "Atlas of Rivers", rendered by "render"
// The record number of "Rivers of the North" in the tree that RenderArticle writes.
constexpr DWORD kArticle = 2;
constexpr eDSType kNotesOfArticle = static_cast<eDSType>(17);
constexpr eDSType kPackets = static_cast<eDSType>(18);
// Matched as plain text, so the spaces around "=" must agree exactly with the markers in the page.
const std::string kNoteStart = "<EM CLASS = ann_s></EM>", kNoteEnd = "<EM CLASS = ann_e></EM>";

// The note blocks of a page, between their start and end markers.
std::vector<std::string> NoteBlocks(const std::string& html) {
    // A start marker, "Lengths", a line break and an end marker yield the block "Lengths": markers
    // and trailing line breaks are dropped. A start without an end stops the scan, keeping the
    // blocks found so far.
    std::vector<std::string> blocks;
    for (std::size_t at = html.find(kNoteStart); at != std::string::npos; at = html.find(kNoteStart, at + 1)) {
        const std::size_t end = html.find(kNoteEnd, at);
        if (end == std::string::npos) break;
        std::string block = html.substr(at + kNoteStart.size(), end - at - kNoteStart.size());
        while (!block.empty() && (block.back() == '\n' || block.back() == '\r')) block.pop_back();
        blocks.push_back(block);
    }
    return blocks;
}

// Builds a new article object for each count, so the number does not come from anything the
// caller's own article object may be holding.
DWORD NoteCount(LxdBook& book) { return LxdLQMediaDO(book, LxdLocalMOID(kArticle)).GetNumberOfAnnotations(); }

// Only builds the note in memory; AddDO stores it. The article and packet are passed by address,
// and AddNotes declares both before the notes so that they outlive them. Paragraph 0 places a note
// at the article's start, 2 at its second paragraph.
std::unique_ptr<LxdAnnotationDO> NewNote(LxdLQMediaDO& article, LxdAnnotationPacketDO& packet, LxdBook& book,
                                         const std::wstring& name, const std::wstring& content, BYTE paragraph) {
    auto note = std::make_unique<LxdAnnotationDO>(&article, &packet);
    note->Init(&book);
    note->SetName(name);
    note->SetContent(content);
    note->SetParagraphNo(paragraph);
    // One value serves both dates, so a new note's creation and modification dates are equal.
    const LxuDate today(true);
    note->SetCreationDate(today);
    note->SetModifiedDate(today);
    return note;
}

} // namespace

// Works on its own copy because the result depends on exact numbers: two blocks on the page, then
// one note left after the deletion.
bool AddNotes(const HostContext& ctx) {
    const fs::path copy = ctx.work / "notes-copy";
    if (!CopySampleLibrary(ctx, copy)) return false;
    auto library = StartLibrary(copy / "library", copy / "reader", LXD_INIT_PREFERENCES);
    if (!library || !library->CreateBookList()) return false;
    // The record and book are borrowed and not freed here. The library is declared before
    // everything that uses them and so is destroyed last.
    LxdBookDO* record = library->GetBookDO(kIsbn);
    LxdBook* book = record ? record->GetBook() : nullptr;
    if (!book) {
        std::cerr << "the sample book is not open\n";
        return false;
    }

    // The reader's own packet, the first of the book's packets (made with the packet table).
    std::unique_ptr<LxdDS> packetSupplier(book->GetDS(kPackets, nullptr));
    // The cast pointers only borrow; the unique_ptrs keep ownership. A null supplier, an empty
    // list and an object of another type all end as a null "own", so one test covers them.
    auto* packets = dynamic_cast<LxdListDS*>(packetSupplier.get());
    std::unique_ptr<LxdDO> firstPacket(packets ? packets->GetStart() : nullptr);
    auto* own = dynamic_cast<LxdAnnotationPacketDO*>(firstPacket.get());
    if (!own) {
        std::cerr << "the book has no packet for the reader's notes\n";
        return false;
    }
    std::cout << "  the reader's packet: \"" << Narrow(own->GetName(0)) << "\"\n";

    LxdLQMediaDO article(*book, LxdLocalMOID(kArticle));
    std::unique_ptr<LxdDS> supplier(book->GetDS(kNotesOfArticle, article, nullptr));
    auto* notes = dynamic_cast<LxdListDS*>(supplier.get());
    if (!notes) return false;
    auto first = NewNote(article, *own, *book, L"Source", L"From the survey of the northern rivers.", 0);
    auto second = NewNote(article, *own, *book, L"Lengths", L"Aln\t38 km\nCoquet\t64 km", 2);
    // If the first note cannot be added, the second is not tried.
    if (!notes->AddDO(*first) || !notes->AddDO(*second)) {
        std::cerr << "the notes were not added\n";
        return false;
    }
    std::cout << "  two notes on \"" << Narrow(article.GetName(0)) << "\": its note count is " << NoteCount(*book)
              << "\n";

    const fs::path pages = ctx.work / "notes-pages";
    // PrepareData can reuse a page already in its folder, as RenderArticle shows, so old pages
    // must go or the new notes might not appear.
    fs::remove_all(pages);
    fs::create_directories(pages);
    std::wstring folder = lxu::FromOsPath(pages) + L"/", page, extra;
    // A fresh object, made after the notes were stored, so the page does not depend on the state
    // of the one they were added through.
    LxdLQMediaDO shown(*book, LxdLocalMOID(kArticle));
    shown.SetDisplayMode(DM_DISPLAY); // the screen mode, notes included
    if (!shown.PrepareData(folder, page, extra, false, nullptr)) return false;
    const std::vector<std::string> blocks = NoteBlocks(ReadFile(PathOf(page)));
    std::cout << "  the article's page " << PathOf(page).filename().string() << " shows " << blocks.size()
              << " note block(s):\n";
    for (const std::string& block : blocks) std::cout << "    " << block << "\n";

    LxdUserPreferences* prefs = library->GetUserPrefs();
    // Set after the article's page is made and before the note's own page, so only the latter is
    // prepared under this setting.
    if (!prefs || !prefs->SetAnnotationDisplayType(static_cast<eAnnotationDisplayType>(2))) return false;
    first->SetDisplayMode(DM_DISPLAY);
    std::wstring notePage;
    // Assigned again so that this call does not rely on what the first PrepareData left in the
    // variable.
    folder = lxu::FromOsPath(pages) + L"/";
    // A failure here is remembered rather than returned, so the deletion is still tried and
    // reported.
    const bool written = first->PrepareData(folder, notePage, extra, false, nullptr);
    std::cout << "  the first note's own page: " << (written ? PathOf(notePage).filename().string() : "not written")
              << " (its name: " << Narrow(first->GetFileName()) << ")\n";

    if (!notes->Delete(*second)) {
        std::cerr << "the note was not deleted\n";
        return false;
    }
    const DWORD left = NoteCount(*book);
    std::cout << "  after deleting \"Lengths\" the article's note count is " << left << "\n";
    bool filled = true; // every placeholder of the note style was filled
    for (const std::string& block : blocks) filled = filled && block.find("**") == std::string::npos;
    // With no blocks "filled" stays true, so the size test is what catches a page without notes.
    return blocks.size() == 2 && filled && written && left == 1;
}

} // namespace host
