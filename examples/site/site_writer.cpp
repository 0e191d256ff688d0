/*
 * Writes a book as a folder of HTML pages plus an index. WriteSite checks the settings and the
 * target folder, reads the outline, puts the settings in force through RunSettings, then asks
 * SiteRun for the page behind each outline item and builds the index from the paths it returns.
 * SiteRun writes a page on first request and remembers the outcome. Messages and counts from the
 * whole run collect in one Report, whose counters decide the final result.
 */
#include "site_writer.h"

#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdDOID.h"
#include "LxdDisplayMode.h"
#include "LxdHTML.h"
#include "LxdLQMediaDO.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "site_index.h"
#include "site_outline.h"
#include "site_paths.h"

namespace site {

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kFallbackExtension = L".html";
// The folders the page road fills below the folder it is given: copied media and icons.
constexpr const char* kRoadFolders[] = {"media", "images"};

std::string Narrow(const std::wstring& text) { return lxu::ToOsPath(text).string(); }
std::wstring IdText(DWORD id) { return std::to_wstring(id); }

// Collects messages and counts for callers that may want neither. Without a counts argument,
// m_counts points at the object's own m_own, so it is handed around by reference: a copy would
// still point into the first object.
class Report {
public:
    // Both outputs are reset at once, so results of an earlier run do not mix in, even when this
    // run ends early.
    Report(std::string* why, SiteCounts* counts) : m_why(why), m_counts(counts ? counts : &m_own) {
        *m_counts = {};
        if (m_why) m_why->clear();
    }
    void Note(const std::string& line) {
        if (m_why) *m_why += line + "\n";
    }
    SiteCounts& Counts() { return *m_counts; }

private:
    std::string* m_why;
    SiteCounts m_own;
    SiteCounts* m_counts;
};

// The settings' page extension and site folders, in force while the site is written: the link
// rewriting reads them from the process and the book, and the pages are placed by them.
class RunSettings {
public:
    // The initializers store the old values before the body replaces them; setting first would
    // lose what the destructor has to put back.
    RunSettings(LxdBook& book, const std::wstring& extension, const std::wstring& mediaDir,
                const std::wstring& articleDir)
        : m_book(book), m_extension(LxdHTML::GetHTMLExtension()), m_mediaDir(book.GetMediaFilesDir()),
          m_articleDir(book.GetArticleFilesDir()) {
        LxdHTML::SetHTMLExtension(extension);
        book.SetMediaFilesDir(mediaDir);
        book.SetArticleFilesDir(articleDir);
    }
    // Runs on every way out of the scope, so the old values return after an exception too. The
    // book must outlive this object.
    ~RunSettings() {
        LxdHTML::SetHTMLExtension(m_extension);
        m_book.SetMediaFilesDir(m_mediaDir);
        m_book.SetArticleFilesDir(m_articleDir);
    }
    // A copy would restore the old values a second time, possibly while the run still needs the
    // new ones.
    RunSettings(const RunSettings&) = delete;
    RunSettings& operator=(const RunSettings&) = delete;

private:
    LxdBook& m_book;
    std::wstring m_extension, m_mediaDir, m_articleDir;
};

std::wstring SafeFolder(const std::wstring& folder, const char* what, Report& report) {
    if (IsSafeFolder(folder)) return folder;
    report.Note(std::string(what) + " \"" + Narrow(folder) + "\" is no relative folder: none used");
    return {};
}

// Holds what stays the same for the run and writes pages on demand. The book and the report are
// held by reference and must outlive it; RunSettings must be in force while PageOf is called,
// because the page's folder is asked of the book.
class SiteRun {
public:
    SiteRun(LxdBook& book, const fs::path& root, DWORD mode, bool filePerArticle, std::wstring extension,
            Report& report)
        : m_book(book), m_root(root), m_mode(mode), m_filePerArticle(filePerArticle),
          m_extension(std::move(extension)), m_report(report) {}

    // The page's path relative to the site's root, written once; nothing when it was not.
    std::optional<std::wstring> PageOf(DWORD id) {
        // Failures are stored as well: an article that several outline items lead to is tried,
        // reported and counted once, not once per item.
        const auto known = m_pages.find(id);
        if (known != m_pages.end()) return known->second;
        return m_pages[id] = WritePage(id);
    }

    // Used for pages and index alike. A target outside the root counts as refused, a write that
    // fails as failed, and either makes WriteSite return false.
    bool WriteFile(const fs::path& file, const std::wstring& text, const std::string& what) {
        if (!LiesInside(m_root, file)) {
            m_report.Note(what + ": " + file.string() + " lies outside the site: not written");
            ++m_report.Counts().refused;
            return false;
        }
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        if (!WriteWstringToFile(lxu::FromOsPath(file), text)) {
            m_report.Note(what + ": " + file.string() + " could not be written");
            ++m_report.Counts().failed;
            return false;
        }
        return true;
    }

private:
    // Works out the target before preparing anything, since PrepareData may already copy media.
    // The returned path is relative to the root, so it can serve directly as a link from the
    // index.
    std::optional<std::wstring> WritePage(DWORD id) {
        const std::string what = "page of " + std::to_string(id);
        std::wstring target;
        // The folder comes back in the form of a link target, so it has to be turned into a folder
        // name before it can be part of a path.
        m_book.GetOnlineArticleDir(id, false, m_filePerArticle, false, target);
        const std::optional<std::wstring> folder = FolderOfLinkTarget(target);
        if (!folder || !IsSafeFolder(*folder)) {
            m_report.Note(what + ": its folder \"" + Narrow(target) + "\" is no folder of the site: not written");
            ++m_report.Counts().refused;
            return std::nullopt;
        }
        std::wstring relative = *folder;
        // Folder "articles", id 12 and ".html" give 12.html inside articles; with an empty folder
        // no separator is added, and the page lands at the root.
        if (!relative.empty()) AddDirSeparator(relative);
        relative += IdText(id) + m_extension;
        const fs::path file = m_root / lxu::ToOsPath(relative);
        if (!LiesInside(m_root, file)) { // checked before the road copies anything for the page
            m_report.Note(what + ": " + file.string() + " lies outside the site: not written");
            ++m_report.Counts().refused;
            return std::nullopt;
        }

        LxdLQMediaDO article(m_book, LxdLocalMOID(id));
        article.SetDisplayMode(m_mode);
        // The output folder is the site's root, not the page's own folder; the page text arrives
        // in html and is written below.
        std::wstring outputFolder = lxu::FromOsPath(m_root), html, extra;
        if (!article.PrepareData(outputFolder, html, extra, false, nullptr)) {
            m_report.Note(what + ": the page was not prepared");
            ++m_report.Counts().failed;
            return std::nullopt;
        }
        // WriteFile checks the target again, now that preparing the page may have created folders
        // on disk.
        if (!WriteFile(file, html, what)) return std::nullopt;
        ++m_report.Counts().pages;
        return relative;
    }

    LxdBook& m_book;
    const fs::path m_root;
    const DWORD m_mode;
    const bool m_filePerArticle;
    const std::wstring m_extension;
    Report& m_report;
    std::map<DWORD, std::optional<std::wstring>> m_pages;
};

// Falls back to the first outline item's name when the book has no record or its record has an
// empty name.
std::wstring BookTitle(LxdBook& book, const std::vector<OutlineItem>& outline) {
    LxdBookDO* record = book.GetBookDO();
    std::wstring title = record ? record->GetName(0) : std::wstring();
    if (title.empty() && !outline.empty()) title = outline.front().name;
    return title;
}

} // namespace

bool WriteSite(LxdBook& book, const SiteSettings& settings, const fs::path& site, std::string* why,
               SiteCounts* counts) {
    Report report(why, counts);
    std::wstring extension = settings.extension;
    // A bad extension or folder is replaced and noted but not counted, so it alone does not make
    // the run fail.
    if (!IsSafeExtension(extension)) {
        report.Note("page extension \"" + Narrow(extension) + "\" is not 1 to 8 letters and digits: \".html\" used");
        extension = kFallbackExtension;
    }
    const std::wstring mediaDir = SafeFolder(settings.mediaPagesDir, "media pages folder", report);
    const std::wstring articleDir = SafeFolder(settings.articlePagesDir, "article pages folder", report);

    std::error_code error;
    fs::create_directories(site, error);
    // Made absolute and normalized once, so later checks and file names share one base that does
    // not depend on the current directory.
    const fs::path root = fs::absolute(site, error).lexically_normal();
    if (error || !fs::is_directory(root, error)) {
        report.Note("the site folder " + site.string() + " cannot be made");
        return false;
    }
    for (const char* folder : kRoadFolders) {
        if (LeadsOutside(root, root / folder)) {
            report.Note(std::string("the site's \"") + folder + "\" leads outside the site: nothing written");
            ++report.Counts().refused;
            return false;
        }
    }

    std::vector<OutlineItem> outline;
    if (!ReadOutline(book, outline)) {
        report.Note("the book's tree cannot be read");
        return false;
    }

    // Must come before the first PageOf call and live until the index is written. The early
    // returns above leave the book's settings untouched.
    const RunSettings during(book, extension, mediaDir, articleDir);
    DWORD mode = settings.displayMode | DM_OUTPUT_TO_WSTRING;
    // The bit is set or cleared to match filePerArticle, whatever displayMode held, so page
    // preparation and the folder lookup in WritePage agree on the layout.
    mode = settings.filePerArticle ? mode | DM_CREATE_FILE_PER_ARTICLE : mode & ~DM_CREATE_FILE_PER_ARTICLE;
    SiteRun run(book, root, mode, settings.filePerArticle, extension, report);

    std::vector<IndexEntry> entries;
    for (const OutlineItem& item : outline) {
        // An article merged into an ancestor's page is reached on that page at its anchor.
        const DWORD parent = book.GetParentID(item.id);
        // A parent of 0 means the item has a page of its own. Item 57 with parent 12 links to the
        // page of 12 with "#57" appended.
        const DWORD target = parent != 0 ? parent : item.id;
        std::wstring href;
        // When the page was not written, href stays empty and the index shows the name without a
        // link, which keeps the outline's nesting intact.
        if (const auto page = run.PageOf(target)) {
            href = *page;
            if (target != item.id) href += L"#" + IdText(item.id);
        }
        entries.push_back({item.level, item.name, href});
    }
    // Written even when some pages failed, so the pages that exist can still be reached; the
    // result below reports the failure.
    const bool index = run.WriteFile(root / lxu::ToOsPath(L"index" + extension), IndexPage(BookTitle(book, outline), entries),
                                     "the index");
    return index && report.Counts().failed == 0 && report.Counts().refused == 0;
}

} // namespace site
