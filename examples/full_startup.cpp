// The sample library started completely (mode 2) after the host made its bookcase and briefcase,
// and a second library whose briefcase still has the previous layout, converted once started.
#include "host_commands.h"

#include "case_views.h"
#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdBooksVector.h"
#include "LxdBriefCase.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "LxdUserPreferences.h"
#include "lxu/paths.h"
#include "lxu/process.h"
#include "sample_cases.h"
#include "startup_reports.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

namespace host {
namespace {

constexpr eDSType kBookcaseTree = static_cast<eDSType>(2);
constexpr eDSType kBriefcaseTree = static_cast<eDSType>(7);

// Before the start-up: the bookcase and briefcase tables, and an engine home with the English
// locale only.
bool PrepareSampleLibrary(const HostContext& ctx) {
    CloseAllTablesFromPath(lxu::FromOsPath(ctx.work / "library"));
    auto library = StartSampleLibrary(ctx, LXD_INIT_FOLDERS);
    std::wstring config;
    if (!library || !CreateCaseTables(*library) ||
        !library->GetPath(config, LXD_FT_QUERY_CONFIG, LXD_DRIVE_HARD_DISK, true))
        return false;
    fs::create_directories(lxu::ToOsPath(config) / "Verity" / "english");
    library.reset();
    CloseAllTablesFromPath(lxu::FromOsPath(ctx.work / "library"));
    return true;
}

// "Librarian", "Reference" holding every opened book, "Recycle Bin".
bool IsExpectedBookcase(LxdLibrary& library, const std::vector<TreeEntry>& entries) {
    std::vector<TreeEntry> expected{{0, LXD_DO_BOOKSHELF, L"Librarian", 0},
                                    {0, LXD_DO_BOOKSHELF, L"Reference", 0}};
    LxdBooksVector* books = library.GetBooksList();
    for (LxdBook* book = books->GetFirst(); book; book = books->GetNext())
        if (LxdBookDO* record = book->GetBookDO())
            expected.push_back({1, LXD_DO_BOOK, record->GetName(0), book->GetID()->GetID()});
    expected.push_back({0, LXD_DO_BOOKSHELF, L"Recycle Bin", 0});
    return expected.size() == 5 && entries == expected;
}

// The rows as the briefcase's tree shows them: binders under the root, URL items in them.
std::vector<TreeEntry> BriefcaseOutline(const std::vector<BriefcaseRow>& rows) {
    std::vector<TreeEntry> outline;
    for (const BriefcaseRow& row : rows)
        outline.push_back(row.binder ? TreeEntry{0, LXD_DO_BINDER, row.name, 0}
                                     : TreeEntry{1, LXD_DO_URL_MEDIA, row.name, 0});
    return outline;
}

// The URL rows, each with its address, whatever order the supplier gives them in.
bool IsExpectedUrlList(std::vector<UrlItem> items, const std::vector<BriefcaseRow>& rows) {
    std::vector<UrlItem> expected;
    for (const BriefcaseRow& row : rows)
        if (!row.binder) expected.push_back({row.name, row.text});
    auto byName = [](const UrlItem& a, const UrlItem& b) { return a.name < b.name; };
    std::sort(items.begin(), items.end(), byName);
    std::sort(expected.begin(), expected.end(), byName);
    return expected.size() == 2 && items == expected;
}

// The records of the library's briefcase table in record order, and whether it has the sort
// name of the current layout.
std::vector<BriefcaseNode> StoredBriefcase(LxdLibrary& library, bool& currentLayout) {
    std::vector<BriefcaseNode> nodes;
    std::unique_ptr<LxdTable> table(library.GetBriefCase()->OpenBriefCaseTable());
    currentLayout = table && table->IsFieldInTable("NAMESORT");
    if (!table) return nodes;
    for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile();
         at = table->SkipRecs(nullptr, 1)) {
        BriefcaseNode node{0, 0, 0, 0, 0, L"", L""};
        table->GetField("ID", node.id);
        table->GetField("PARENTID", node.parent);
        table->GetField("CHILDNUM", node.childNumber);
        table->GetField("NUMCHILD", node.children);
        table->GetField("DOTYPE", node.doType);
        table->GetField("NAME", node.name);
        table->GetField("URL", node.url);
        nodes.push_back(node);
    }
    return nodes;
}

bool SameNodes(const std::vector<BriefcaseNode>& a, const std::vector<BriefcaseNode>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].parent != b[i].parent || a[i].childNumber != b[i].childNumber ||
            a[i].children != b[i].children || a[i].doType != b[i].doType || a[i].name != b[i].name ||
            a[i].url != b[i].url)
            return false;
    return true;
}

// A second library, made new with empty user preferences and a briefcase of the previous layout
// holding the rows, started
// completely and its briefcase converted.
bool ConvertSecondLibrary(const HostContext& ctx, const std::vector<BriefcaseRow>& rows) {
    const fs::path root = ctx.work / "library2", user = ctx.work / "reader2";
    {
        auto fresh = StartLibrary(root, user, LXD_INIT_NEW_LIBRARY);
        std::wstring path;
        if (!fresh || !fresh->GetPath(path, LXD_FT_BRIEFCASE, LXD_DRIVE_HARD_DISK, true) ||
            !CreateUserPreferences(*fresh) || !CreateOldBriefcase(path, rows)) {
            std::cerr << "cannot make the old briefcase of " << root << "\n";
            return false;
        }
    }
    CloseAllTablesFromPath(lxu::FromOsPath(root));
    auto library = StartLibrary(root, user, LXD_INIT_COMPLETE);
    if (!library) return false;
    const WORD before = library->GetUserPrefs()->GetBriefcaseVersion();
    const bool converted = library->InitialBriefcaseProcessing();
    const WORD after = library->GetUserPrefs()->GetBriefcaseVersion();
    bool currentLayout = false;
    const bool sameRecords = SameNodes(StoredBriefcase(*library, currentLayout), LayOutBriefcase(rows));
    std::cout << "  second library " << root.filename() << ": briefcase version " << before << " -> " << after
              << (converted ? ", converted" : ", NOT converted")
              << (currentLayout ? ", sort names added" : ", no sort names")
              << (sameRecords ? ", the old records kept" : ", the old records CHANGED") << "\n";
    const bool tree = PrintTree(*library, kBriefcaseTree) == BriefcaseOutline(rows);
    return converted && before == 1 && after == 2 && currentLayout && sameRecords && tree;
}

} // namespace

bool FullStartUp(const HostContext& ctx) {
    std::vector<BriefcaseRow> rows;
    if (!ReadBriefcaseRows(ctx, rows)) {
        std::cerr << "cannot read the sample briefcase rows\n";
        return false;
    }
    if (!PrepareSampleLibrary(ctx)) return false;
    auto library = StartSampleLibrary(ctx, LXD_INIT_COMPLETE);
    if (!library) return false;
    std::cout << "  started in mode 2: " << library->GetNumberOfBooks() << " books, search control "
              << (library->GetQryControl() ? "on" : "off") << "\n";
    if (!AddReferenceShelf(*library) || !FillBriefcase(*library, rows)) {
        std::cerr << "cannot fill the bookcase and the briefcase\n";
        return false;
    }
    std::cout << "  bookcase:\n";
    const bool bookcase = IsExpectedBookcase(*library, PrintTree(*library, kBookcaseTree));
    std::cout << "  briefcase:\n";
    const bool briefcase = PrintTree(*library, kBriefcaseTree) == BriefcaseOutline(rows);
    std::cout << "  URL items (kind 22):\n";
    const bool urls = IsExpectedUrlList(PrintUrlItems(*library), rows);
    const bool conversion = ConvertSecondLibrary(ctx, rows);
    std::cout << "  research desk and search languages:\n";
    const bool desk = PrintResearchDesk(*library);
    const bool languages = PrintMissingLanguages(*library);
    std::cout << "  disk prompt:\n";
    const bool prompt = PromptForDisk(*library);
    return bookcase && briefcase && urls && conversion && desk && languages && prompt;
}

} // namespace host
