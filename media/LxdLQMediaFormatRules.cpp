// The format rules of media strings for players: which sizes a media gets and which player
// placeholders are filled. Templates with per-format settings are driven by those settings; older
// templates by one fixed rule per group of format codes (the table below).
#include "LxdLQMediaDO.h"

#include <algorithm>
#include <iterator>

#include "LxdTemplatePrefs.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/text.h"
#include "media/LxdPageTexts.h"
#include "media/LxdUncomment.h"

namespace {

// Sizes are written with the utility's argument form (one blank before the digits), as the
// pages have always carried them.
std::wstring SizeText(DWORD value) {
    std::wstring text;
    DWordToWstrDec(text, value, true);
    return text;
}

// The caller's size when it names one, else the setting.
std::wstring CallerOr(const std::wstring& asked, DWORD setting) {
    return !asked.empty() && WstrToDWORD(asked) != 0 ? asked : SizeText(setting);
}

// Where an old template keeps a pair of sizes: two settings, two per-format settings, or the
// two texts of Flash movies with special features (used as stored).
using T = LxdTemplatePrefs;
struct SizeSettings {
    DWORD (T::*width)() = nullptr;
    DWORD (T::*height)() = nullptr;
    DWORD (T::*formatWidth)(WORD) = nullptr;
    DWORD (T::*formatHeight)(WORD) = nullptr;
    bool flashSFTexts = false;
};
constexpr SizeSettings kEmbeddedOfFormat{nullptr, nullptr, &T::GetMediaEmbeddedWidth,
                                         &T::GetMediaEmbeddedHeight};
constexpr SizeSettings kOfFormat{nullptr, nullptr, &T::GetMediaWidth, &T::GetMediaHeight};
constexpr SizeSettings kVideoEmbd{&T::GetDfltEmbeddedVideoWidth, &T::GetDfltEmbeddedVideoHeight};
constexpr SizeSettings kVideo{&T::GetDefaultVideoWidth, &T::GetDefaultVideoHeight};
constexpr SizeSettings kVobEmbd{&T::GetDfltEmbeddedVobWidth, &T::GetDfltEmbeddedVobHeight};
constexpr SizeSettings kVob{&T::GetDefaultVobWidth, &T::GetDefaultVobHeight};
constexpr SizeSettings kSound{&T::GetDefaultSoundWidth, &T::GetDefaultSoundHeight};
constexpr SizeSettings kFlashEmbd{&T::GetDfltEmbeddedFlashWidth, &T::GetDfltEmbeddedFlashHeight};
constexpr SizeSettings kFlash{&T::GetDefaultFlashWidth, &T::GetDefaultFlashHeight};
constexpr SizeSettings kFlashSF{nullptr, nullptr, nullptr, nullptr, true};

// What an old-format rule fills after the sizes.
enum Fill : unsigned {
    kNothing = 0,
    kUncomment = 1,      // the first "<!--" and "-->" go
    kFlashObject = 2,    // the first "**media**" becomes the Flash object fragment
    kIconAndButtons = 4, // every "**icon**" and the button pictures
    kNames = 8,          // every "**shem**" becomes the object id
    kFlashPixScript = 16,
};
constexpr unsigned kFlashFill = kUncomment | kFlashObject | kIconAndButtons | kNames;

struct OldFormatRule {
    WORD codes[4];                // the formats of the row; 0 ends the list early
    bool fullScreenUnchanged;     // answers true untouched while the full-screen page is made
    const SizeSettings* embedded; // while embedding: the caller's sizes, else these (null: none)
    const SizeSettings* own;      // otherwise: these, whatever the caller asked
    bool ownTakesCaller;          // otherwise too the caller's sizes come first
    const wchar_t* embeddedButtons;
    const wchar_t* ownButtons;
    unsigned fill;
};

// Formats without a row (HTML, NONE, SWA, codes below 3 or above 23) have no media string.
constexpr OldFormatRule kOldFormatRules[] = {
    {{4, 21}, true, &kEmbeddedOfFormat, &kOfFormat, false, L"", L"", kNothing},
    {{22}, true, &kEmbeddedOfFormat, &kOfFormat, false, L"", L"", kNames},
    {{23}, true, &kEmbeddedOfFormat, &kOfFormat, false, L"emb", L"ami", kIconAndButtons | kNames},
    {{3, 5}, true, &kVideoEmbd, &kVideo, false, L"", L"", kNothing},
    {{6}, true, &kVobEmbd, &kVob, false, L"", L"", kNothing},
    {{7, 12, 13, 17}, true, &kSound, &kSound, true, L"", L"", kNothing},
    {{19, 20}, true, &kFlashEmbd, &kFlash, false, L"", L"", kNothing},
    {{10}, false, &kFlashEmbd, &kFlash, false, L"emb", L"ami", kFlashFill},
    {{16, 18}, false, &kFlashEmbd, &kFlashSF, false, L"emb", L"ami", kFlashFill},
    {{14}, false, &kFlashEmbd, &kFlash, false, L"", L"", kFlashPixScript},
    {{15}, false, nullptr, nullptr, false, L"", L"", kNothing},
};

const OldFormatRule* OldFormatRuleOf(WORD format) {
    if (format == 0) return nullptr;
    for (const OldFormatRule& rule : kOldFormatRules)
        if (std::find(std::begin(rule.codes), std::end(rule.codes), format) != std::end(rule.codes))
            return &rule;
    return nullptr;
}

struct SizePair {
    std::wstring width, height;
};

// The stored pair; the caller's sizes first when they are given.
SizePair SizesOf(const SizeSettings& from, T& t, WORD format, const std::wstring* askedWidth,
                 const std::wstring* askedHeight) {
    if (from.flashSFTexts) return {t.GetFlashSFWidth(), t.GetFlashSFHeight()};
    const DWORD w = from.width ? (t.*from.width)() : (t.*from.formatWidth)(format);
    const DWORD h = from.height ? (t.*from.height)() : (t.*from.formatHeight)(format);
    if (askedWidth) return {CallerOr(*askedWidth, w), CallerOr(*askedHeight, h)};
    return {SizeText(w), SizeText(h)};
}

} // namespace

bool LxdLQMediaDO::UpdateMediaStrNewFormat(WORD format, const std::wstring& mediaFile, std::wstring& widthIn,
                                           std::wstring& heightIn, std::wstring& width, std::wstring& height,
                                           std::wstring& html, std::wstring* objectId) {
    LxdTemplatePrefs* t = TemplatePrefs();
    if (!t || format == 0 || format > t->GetMaxMediaFormat()) return false;
    if (m_lq.fullScreen && !t->GetFullScreenCapable(format)) return true;
    const bool ownHtml = GetSpecialFormat(format) == LXD_SMF_OWN_HTML;
    std::wstring buttonSet;
    bool sized = false;
    if (ownHtml) {
        ReadFileToWstring(mediaFile, html);
        DWORD w = 0, h = 0;
        LookForWidthAndHeight(html, 0, w, h);
        width = CallerOr(widthIn, w);
        height = CallerOr(heightIn, h);
        sized = !width.empty() && WstrToDWORD(width) != 0;
    }
    if (!sized) {
        if (t->GetMediaEmbeddedWidth(format) == 0) {
            // No embedded size: the caller's sizes serve in both places.
            width = CallerOr(widthIn, t->GetMediaWidth(format));
            height = CallerOr(heightIn, t->GetMediaHeight(format));
            buttonSet = m_lq.embedding ? lxd::page::EmbFolder() : lxd::page::AmiFolder();
        } else if (m_lq.embedding) {
            width = CallerOr(widthIn, t->GetMediaEmbeddedWidth(format));
            height = CallerOr(heightIn, t->GetMediaEmbeddedHeight(format));
            buttonSet = lxd::page::EmbFolder();
        } else {
            width = SizeText(t->GetMediaWidth(format));
            height = SizeText(t->GetMediaHeight(format));
            buttonSet = lxd::page::AmiFolder();
        }
        if (!ownHtml) lxd::Uncomment(html);
    }
    FillPlayerButtons(html, buttonSet);
    if (objectId) ReplaceAll(html, lxd::page::TokName2(), *objectId);
    return true;
}

bool LxdLQMediaDO::UpdateMediaStrOldFormat(WORD format, const std::wstring& mediaFile, std::wstring& widthIn,
                                           std::wstring& heightIn, std::wstring& width, std::wstring& height,
                                           std::wstring& html, std::wstring* objectId) {
    namespace page = lxd::page;
    const OldFormatRule* rule = OldFormatRuleOf(format);
    LxdTemplatePrefs* t = TemplatePrefs();
    if (!rule || !t) return false;
    if (rule->fullScreenUnchanged && m_lq.fullScreen) return true;

    if (const SizeSettings* from = m_lq.embedding ? rule->embedded : rule->own) {
        const bool asked = m_lq.embedding || rule->ownTakesCaller;
        SizePair sizes = SizesOf(*from, *t, format, asked ? &widthIn : nullptr, asked ? &heightIn : nullptr);
        width = std::move(sizes.width);
        height = std::move(sizes.height);
    }
    if (rule->fill & kUncomment) lxd::Uncomment(html);
    if (rule->fill & kFlashObject) SearchAndReplace(html, page::TokMedia(), t->GetFlashObjHtml());
    if (rule->fill & kIconAndButtons)
        FillPlayerButtons(html, m_lq.embedding ? rule->embeddedButtons : rule->ownButtons);
    if ((rule->fill & kNames) && objectId) ReplaceAll(html, page::TokName2(), *objectId);
    if ((rule->fill & kFlashPixScript) && objectId) {
        // Each FlashPix image of the page adds its line to the page's on-load script.
        SearchAndReplace(html, page::TokName2(), *objectId);
        std::wstring script = t->GetFlPixVBS();
        SearchAndReplace(script, page::TokFile(), mediaFile);
        SearchAndReplace(script, page::TokName2(), *objectId);
        m_lq.onLoadScript += script;
        AddNewLine(m_lq.onLoadScript);
    }
    return true;
}

bool LxdLQMediaDO::LookForWidthAndHeight(std::wstring& html, DWORD start, DWORD& width, DWORD& height) {
    namespace page = lxd::page;
    width = height = 0;
    static const std::wstring kWidth = L"width=", kHeight = L"height=";
    // The first comment that notes a width decides.
    for (std::size_t from = start;;) {
        const std::size_t open = html.find(page::CommentOpen(), from);
        if (open == std::wstring::npos) return false;
        const std::size_t textAt = open + page::CommentOpen().size();
        const std::size_t close = html.find(page::CommentClose(), textAt);
        if (close == std::wstring::npos) return false;
        const std::wstring text = WstrToLower(html.substr(textAt, close - textAt));
        const std::size_t w = text.find(kWidth);
        if (w == std::wstring::npos) {
            from = textAt;
            continue;
        }
        auto valueAfter = [&text](std::size_t at) {
            const std::size_t end = text.find(L';', at);
            return WstrToDWORD(text.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at));
        };
        width = valueAfter(w + kWidth.size());
        const std::size_t h = text.find(kHeight);
        if (h != std::wstring::npos) height = valueAfter(h + kHeight.size());
        return true;
    }
}
