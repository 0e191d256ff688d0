#pragma once
// The settings of one book template: HTML fragments, scripts, media sizes, tool tips, the
// per-media-format tables and the check whether a format's player is installed.
//
// A template keeps its settings in two NAME/VALUE tables called "preferences": the general store
// in the template's folder, and the language store in its subfolder named after the interface
// language ("English" when that subfolder is missing). Most settings are read once into memory
// (Init, ReloadDefaultSettings); a few operations go to a store directly. No store stays open
// between operations, except the general store from InitBeforeScroll to InitAfterScroll.
#include "LxdExport.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LxdLibrary.h"
#include "lxu/types.h"

struct LxdTemplatePrefsState;

// A media format's special kind, whose values the page generator names.
enum eSpecialMediaFormats : std::int32_t;

class LXD_API LxdTemplatePrefs {
public:
    // Empty texts and lists, numbers 0, both stores closed.
    LxdTemplatePrefs();
    // A copy takes every setting, list and path; its stores start closed.
    LxdTemplatePrefs(const LxdTemplatePrefs& other);
    LxdTemplatePrefs& operator=(const LxdTemplatePrefs& other);
    virtual ~LxdTemplatePrefs();

    // Forms both store paths, for the library's template `name` (folder null) or for the template
    // in `folder`, and loads the settings unless `skipLoad`. False for a null library, an empty
    // name, when the library finds no table or a store cannot be opened; a table that cannot be
    // opened at all (a folder without "preferences") raises LxuException type 9.
    bool Init(LxdLibrary* library, std::wstring name, std::wstring* folder, bool skipLoad);
    // Loads every setting again from the stores at the paths of Init and forgets every player
    // check; for a template whose files were replaced.
    bool ReloadDefaultSettings();
    std::wstring GetTemplateName();

    // ---- Settings loaded into memory (a missing text is empty; a missing number keeps the value
    // it had, 0 for a new object) ----
    std::wstring GetOnLoadFunction();
    std::wstring GetDefaultAlignment();
    std::wstring GetFlashJavaScript();
    DWORD GetDefaultFlashHeight();
    DWORD GetDefaultFlashWidth();
    DWORD GetDfltEmbeddedFlashHeight();
    DWORD GetDfltEmbeddedFlashWidth();
    DWORD GetDefaultSoundHeight();
    DWORD GetDefaultSoundWidth();
    DWORD GetDefaultVideoHeight();
    DWORD GetDefaultVideoWidth();
    DWORD GetDfltEmbeddedVideoHeight();
    DWORD GetDfltEmbeddedVideoWidth();
    DWORD GetDefaultVobHeight();
    DWORD GetDefaultVobWidth();
    DWORD GetDfltEmbeddedVobHeight();
    DWORD GetDfltEmbeddedVobWidth();
    std::wstring GetFlPixVBS();
    DWORD GetSquareDefWidthEmb();
    DWORD GetLandscapeDefWidthEmb();
    DWORD GetPortraitDefWidthEmb();
    DWORD GetSquareDefWidthAmi();
    DWORD GetLandscapeDefWidthAmi();
    DWORD GetPortraitDefWidthAmi();
    DWORD GetDefMinimunWidth();
    std::wstring GetFlashSFHeight();
    std::wstring GetFlashSFWidth();
    std::wstring GetFlashSFJavaScript();
    std::wstring GetEmbedded1Str();
    std::wstring GetEmbedded2Str();
    std::wstring GetEmbeddedAmi1Str();
    std::wstring GetEmbeddedAmi2Str();
    std::wstring GetLeftWrapS();
    std::wstring GetLeftWrapE();
    std::wstring GetBeforeEmbeddedStr();
    std::wstring GetAfterEmbeddedStr();
    std::wstring GetAMI1Html();
    std::wstring GetAMI2Html();
    std::wstring GetFlashObjHtml();
    std::wstring GetCopyrightsStr();
    std::wstring GetCopyrightsHL();
    std::wstring GetFullScreenHL();
    std::wstring GetFullScreenHLmfFlashSF(); // the full-screen link of media format 16
    std::wstring GetFullScreenHLmfFlashHL(); // the full-screen link of media format 18
    std::wstring GetNoConnectionHTML();
    // Tool tips of the player buttons, from the language store.
    std::wstring GetPlayTT();
    std::wstring GetStopTT();
    std::wstring GetRewindTT();
    std::wstring GetFullScreenTT();
    std::wstring GetOrigSizeTT();
    std::wstring GetZoomInTT();
    std::wstring GetZoomOutTT();

    // Setters: memory first, then the general store (opened for the write); false when the store
    // cannot be opened or the write fails, the new value staying in memory.
    bool SetDefaultAlignment(std::wstring& value);
    bool SetFlashJavaScript(std::wstring& value);
    bool SetDefaultVideoWidth(DWORD& value);
    bool SetDefaultVideoHeight(DWORD& value);
    bool SetDefaultSoundWidth(DWORD& value);
    bool SetDefaultSoundHeight(DWORD& value);
    bool SetDefaultFlashWidth(DWORD& value);
    bool SetDefaultFlashHeight(DWORD& value);

    // ---- Read from or written to a store on each call; false when the store cannot be opened or
    // the key is missing (a number argument then unchanged, a text emptied) ----
    bool GetVersion(DWORD& version);
    // Stores the version under "version".
    bool SetVersion(DWORD& version);
    // The default bookshelf's display name (language store) and internal name (general store).
    bool GetDefaultBookshelf(std::wstring& name);
    bool SetDefaultBookshelf(std::wstring& name);
    bool GetDefaultBookshelfInternalName(std::wstring& name);
    // True when "CompileForMAC" holds any text, "0" included.
    bool GetCompileForMac();
    // Write the stored pictures of the language store to the file at `path`.
    bool DumpNoConnectionGif(std::wstring& path);
    bool DumpNoSwapMsgGif(std::wstring& path);

    // ---- Raw access to the general store, between InitBeforeScroll and InitAfterScroll (any
    // other operation on the general store ends the bracket). Outside it the three middle
    // operations return false ----
    bool InitBeforeScroll();
    // Every NAME of the general store in record order (the text argument is not used).
    bool GetAllPreferencesFields(std::wstring unused, std::vector<std::wstring>& names);
    bool GetGeneralPreference(const std::wstring& name, std::wstring& value);
    // Sets the record of that name (found whatever its letter case) or appends one.
    bool SetGeneralPreference(const std::wstring& name, const std::wstring& value);
    bool InitAfterScroll();

    // ---- Per media format. A format above the highest one (or past a list cut short by a
    // failed read) gives an empty text, 0 or false ----
    // The highest format: "Max Media Format", or 23 when neither it nor "FlexibleFormats" is set.
    WORD GetMaxMediaFormat();
    // True when the template carries "FlexibleFormats" (any value).
    bool GetSupportsFlexibleFormats();
    std::wstring GetMediaHTMLStr(WORD format);
    std::wstring GetGalleryMediaHTMLStr(WORD format);
    // For format 4 an empty entry gives the built-in EMBED fragment.
    std::wstring GetMediaHTMLStrForFS(WORD format);
    // An empty entry gives the message text for the format, where there is one.
    std::wstring GetNotPlayableHTML(WORD format);
    std::wstring GetMediaFormatText(WORD format);
    DWORD GetMediaWidth(WORD format);
    DWORD GetMediaHeight(WORD format);
    DWORD GetMediaEmbeddedWidth(WORD format);
    DWORD GetMediaEmbeddedHeight(WORD format);
    eSpecialMediaFormats GetSpecialMediaFormat(WORD format);
    bool GetNeedFileExtension(WORD format);
    bool GetFullScreenCapable(WORD format);
    bool GetUsesToolBar(WORD format);
    bool GetAddFullScreenButton(WORD format);
    bool GetFormatIsIEPrintable(WORD format);   // true when not set
    bool GetFormatIsWORDPrintable(WORD format); // true when not set
    bool GetOverrideIsPlayable(WORD format);
    // Sets the override in memory and in the general store; false for a format out of range, a
    // store that cannot be opened or a failed write.
    bool SetOverrideIsPlayable(WORD format, bool value);
    // The format's file extensions (a built-in list for formats 4 to 24 when none is stored);
    // false, the list emptied, when there are none, and untouched for a format out of range.
    bool GetFormatExtensions(WORD format, std::vector<std::wstring>& extensions);
    // Empties the list; true with none when the format needs no extension.
    bool GetFormatExtensionsIfNeeded(WORD format, std::vector<std::wstring>& extensions);

    // Whether the player the format needs is installed here: a file in a folder of a given kind
    // with a lowest version, or a registry value. Checked once per format until the next load.
    bool GetIsMediaPlayable(WORD format);

private:
    std::unique_ptr<LxdTemplatePrefsState> m_pState;
};
