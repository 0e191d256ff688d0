// The article object's media kinds and the names of the files it places beside a page: the kind
// of each built-in format, the fixed file extensions, the media subfolders, media files and
// notice pictures.
#include "LxdLQMediaDO.h"

#include <iterator>
#include <vector>

#include "LxdBook.h"
#include "LxdHTML.h"
#include "LxdTemplatePrefs.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/text.h"
#include "media/LxdPageTexts.h"
#include "storage/LxdFieldNames.h"

namespace {

// The kind of each built-in format by its code; every format past the table is played by a
// player.
constexpr eSpecialMediaFormats kBuiltInKinds[] = {
    LXD_SMF_NO_MEDIA, // 0 UNDEF
    LXD_SMF_GIF,      // 1 GIF
    LXD_SMF_JPG,      // 2 JPG
    LXD_SMF_PLAYED,   // 3 AVI
    LXD_SMF_PLAYED,   // 4 QUICK
    LXD_SMF_PLAYED,   // 5 MPG1
    LXD_SMF_PLAYED,   // 6 MPG2
    LXD_SMF_PLAYED,   // 7 WAV
    LXD_SMF_HTML,     // 8 HTML
    LXD_SMF_PLAIN,    // 9 NONE
};
constexpr eSpecialMediaFormats kKindPastTable = LXD_SMF_PLAYED;

// The formats whose files need an extension when the template has no per-format settings.
struct FixedExtension {
    WORD format;
    const wchar_t* extension;
};
constexpr FixedExtension kFixedExtensions[] = {
    {4, L"mov"},  // QUICK
    {19, L"pdb"}, // CHIMEPDB
    {20, L"mol"}, // CHIMEMOL
    {21, L"mov"}, // QUICKVR
};

} // namespace

eSpecialMediaFormats LxdLQMediaDO::GetSpecialFormat(unsigned short format) {
    LxdTemplatePrefs* prefs = TemplatePrefs();
    if (prefs && prefs->GetSupportsFlexibleFormats()) return prefs->GetSpecialMediaFormat(format);
    return format < std::size(kBuiltInKinds) ? kBuiltInKinds[format] : kKindPastTable;
}

std::wstring LxdLQMediaDO::FormatExtension(WORD format) {
    LxdTemplatePrefs* prefs = TemplatePrefs();
    if (prefs && prefs->GetSupportsFlexibleFormats()) {
        std::vector<std::wstring> extensions;
        prefs->GetFormatExtensionsIfNeeded(format, extensions);
        if (extensions.empty()) return {};
        // The template's text goes into a file name: no separators or other path characters.
        std::wstring extension = extensions.front();
        LxdHTML::RemoveIllegalCharactersFromName(extension);
        return extension;
    }
    for (const FixedExtension& row : kFixedExtensions)
        if (row.format == format) return row.extension;
    return {};
}

// "media/" and the format's name, created in the output folder; the format's name (from the
// media-code INI past the built-in codes) is left out when it does not make one safe folder name.
std::wstring LxdLQMediaDO::MediaSubfolder(WORD format) {
    if (!lxd::HasAny(m_displayMode, DM_COPY_MEDIA_TO_SUBDIRS)) return {};
    std::wstring name;
    MediaFormatToString(name, static_cast<BYTE>(format));
    Crop(name);
    LxdHTML::RemoveIllegalCharactersFromName(name);
    std::wstring subfolder = lxd::page::MediaFolder() + GetDirSeparator();
    if (lxu::IsSafeRelativeName(name)) subfolder += name + GetDirSeparator();
    CreateFullDir(m_lq.outputFolder + subfolder);
    return subfolder;
}

std::wstring LxdLQMediaDO::MediaFileName(const std::wstring& subfolder, const std::wstring& idText,
                                         WORD format) {
    std::wstring name = m_lq.outputFolder + subfolder + idText + GetPageISBN() + m_lq.fileCount;
    const std::wstring extension = FormatExtension(format);
    if (!extension.empty()) name += L"." + extension;
    return name;
}

std::wstring LxdLQMediaDO::NoticePictureName(const std::wstring& idText) {
    return m_lq.outputFolder + idText + GetPageISBN() + m_lq.fileCount;
}

std::wstring LxdLQMediaDO::InBookFolder(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty() || folder == GetDirSeparator()) return {};
    return folder + name;
}

// A second media read from the media database keeps its data in that record's VIEWDATA.
const char* LxdLQMediaDO::MediaField(bool second) const {
    return second && !m_lq.secondFromMediaDB ? lxd::fld::VIEWDATA2 : lxd::fld::VIEWDATA;
}
