// The note's HTML block in its article's page: the full form filled from the reader's note style
// (an INI section of numbered template parts), or the compact form of an icon and a link.
//
// Every text that comes from a note or a packet is HTML-escaped before it replaces its token:
// notes of imported packets were written by other readers, and the host shows the page, so no
// note may bring markup, script or its own "lq:" links into it. Templates, message texts, dates
// and article names are the system's own and go in as they are. The content's line feeds and
// tabs are turned into markup after escaping.
#include "LxdAnnotationDO.h"

#include "annotations/LxdAnnotationBlockParts.h"
#include "LxdBook.h"
#include "LxdDisplayMode.h"
#include "LxdLibrary.h"
#include "LxdListDS.h"
#include "LxdUserPreferences.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/ini.h"
#include "lxu/paths.h"
#include "lxu/rcstring.h"
#include "lxu/text.h"
#include "media/LxdIdTexts.h"
#include "LxdAnnotationPacketDO.h"


namespace {

constexpr int kDisplayFull = 1;
constexpr int kDisplayCompact = 2;
constexpr int kDisplayNone = 3;
constexpr int kPlaceOfParagraph = 3;
constexpr wchar_t kQ = L'"';

std::wstring MessageText(int number) {
    std::wstring text;
    PCharToWstring(text, LxuRCString::GetString(static_cast<eLQMessage>(number)).c_str());
    return text;
}

std::wstring DateText(const LxuDate& date) {
    std::wstring text;
    date.GetDate(text, true);
    return text;
}

} // namespace

namespace lxd::note {

std::wstring Token(Part part) {
    switch (part) {
    case Part::Icon: return L"**icon**";
    case Part::NoteName: return L"**HearaShem**";
    case Part::NoteCreated: return L"**HearaYetzira**";
    case Part::NoteCreatedLabel: return L"**HearaYetziraTavit**";
    case Part::NoteModified: return L"**HearaShinui**";
    case Part::PacketName: return L"**ChavilaShem**";
    case Part::PacketCreated: return L"**ChavilaYetzira**";
    case Part::PacketModified: return L"**ChavilaShinui**";
    case Part::PacketDescription: return L"**ChavilaTeur**";
    case Part::ButtonEdit: return L"**ButtonEdit**";
    case Part::ButtonDelete: return L"**ButtonDelete**";
    case Part::ButtonFormat: return L"**ButtonFormat**";
    case Part::Author: return L"**ChavilaMechaber**";
    case Part::AuthorLabel: return L"**ChavilaMechaberTavit**";
    case Part::Content: return L"**HearaTochen**";
    }
    return {};
}

std::wstring ContentMarkup(const std::wstring& content) {
    std::wstring html = EscapeHTMLText(content);
    ReplaceAll(html, L"\n", L"<BR>", false);
    ReplaceAll(html, L"\t", L"&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;", false);
    return html;
}

std::wstring MessageLabel(int number) { return MessageText(number); }

} // namespace lxd::note

namespace {

// What the block shows of the note's packet.
struct PacketView {
    std::wstring name;
    std::wstring description;
    std::wstring author;
    LxuDate created;
    LxuDate modified;
    bool own = false;
};

} // namespace

eAnnotationPlace LxdAnnotationDO::GetAnnotationPlace() {
    if (m_paragraph > 0) return static_cast<eAnnotationPlace>(kPlaceOfParagraph);
    LxdUserPreferences* prefs = m_library ? m_library->GetUserPrefs() : nullptr;
    return prefs ? prefs->GetAnnotationPlace() : static_cast<eAnnotationPlace>(1);
}

std::wstring LxdAnnotationDO::PrepareData(bool fullForm) {
    using lxd::note::Part;
    using lxd::note::Token;
    LxdUserPreferences* prefs = m_library ? m_library->GetUserPrefs() : nullptr;
    if (!prefs) return {};
    const int display = fullForm ? kDisplayFull : static_cast<int>(prefs->GetAnnotationDisplayType());
    if (display == kDisplayNone) return {};
    if (display == kDisplayCompact && lxd::HasAny(m_displayMode, DM_EXPORT)) return {};

    // The note's packet: the first record of its supplier.
    LxdDS* supplier = GetPacketDS();
    if (!supplier) return {};
    PacketView packet;
    bool found = false;
    if (auto* list = dynamic_cast<LxdListDS*>(supplier)) {
        std::unique_ptr<LxdDO> first(list->GetStart());
        if (first) {
            found = true;
            packet.name = first->GetName(0);
            packet.own = IsFromMyAnnotationPacket();
            if (auto* p = dynamic_cast<LxdAnnotationPacketDO*>(first.get())) {
                packet.own = p->IsMyAnnotationPacket();
                packet.description = p->GetDescription();
                packet.author = p->GetAuthor();
                packet.created = p->GetCreationDate();
                packet.modified = p->GetModifiedDate();
            }
        }
    }
    if (m_book)
        m_book->ReleaseDS(supplier);
    else
        delete supplier;
    if (!found) return {};

    const std::wstring id = m_noteID ? lxd::DWordToWstring(m_noteID->GetID()) : std::wstring();
    const std::wstring icon = GetIcon();
    if (display == kDisplayCompact) {
        std::wstring html = icon + L"<A HREF =" + kQ + L"lq:annotation=" + id + kQ + L">" + EscapeHTMLText(GetName(0));
        if (!packet.own) html += L" (" + EscapeHTMLText(packet.name) + L")";
        return html + L"</A><BR>";
    }

    std::wstring style = prefs->GetAnnotationStyle();
    const std::wstring parts = GetAttributesText(style);
    if (parts.empty()) return {};
    const bool screen = lxd::HasAny(m_displayMode, DM_SCREEN);
    std::wstring toolTip = prefs->GetAnnotationToolTipText();
    std::wstring block = std::wstring(L"<A NAME= ") + kQ + L"A" + id + kQ + L">" + parts;
    const auto fill = [&](Part part, const std::wstring& value) { ReplaceAll(block, Token(part), value, false); };
    fill(Part::Icon, icon);
    fill(Part::NoteName, EscapeHTMLText(GetName(0)));
    fill(Part::NoteCreated, DateText(m_created));
    fill(Part::NoteCreatedLabel, lxd::note::MessageLabel(177));
    fill(Part::NoteModified, DateText(m_modified));
    fill(Part::PacketName, EscapeHTMLText(packet.name));
    fill(Part::PacketCreated, DateText(packet.created));
    fill(Part::PacketModified, DateText(packet.modified));
    fill(Part::PacketDescription, EscapeHTMLText(packet.description));
    fill(Part::ButtonEdit, screen && packet.own ? GetEditbuttonLink(&toolTip) : std::wstring());
    fill(Part::ButtonDelete, screen ? GetDeletebuttonLink(&toolTip) : std::wstring());
    // The preview's format placeholder never shows in a page.
    fill(Part::ButtonFormat, std::wstring());
    fill(Part::Author, EscapeHTMLText(packet.own ? prefs->GetAnnotationMyTitle() : packet.author));
    fill(Part::AuthorLabel, lxd::note::MessageLabel(178));
    fill(Part::Content, lxd::note::ContentMarkup(m_content));
    return block + L"</A>\r\n";
}

std::wstring LxdAnnotationDO::GetButtonLink(std::wstring label, std::wstring action, std::wstring* toolTip) {
    const std::wstring id = m_noteID ? lxd::DWordToWstring(m_noteID->GetID()) : std::wstring();
    return L"<A HREF = 'lq:" + action + L"=" + id + L"'" + kQ + L" " + L" ALT= " + kQ + (toolTip ? *toolTip : L"") +
           kQ + L" ><font face=" + kQ + L"ariel" + kQ + L" color=" + kQ + L"BLUE" + kQ + L"> " + label +
           L"</font></A>";
}

std::wstring LxdAnnotationDO::GetEditbuttonLink(std::wstring* toolTip) {
    return GetButtonLink(lxd::note::MessageLabel(179), L"annotationedit", toolTip);
}

std::wstring LxdAnnotationDO::GetDeletebuttonLink(std::wstring* toolTip) {
    return GetButtonLink(lxd::note::MessageLabel(180), L"annotationdelete", toolTip);
}

std::wstring LxdAnnotationDO::GetIcon() {
    std::wstring folder;
    if (m_library) {
        m_library->GetPath(folder, LXD_FT_ICONS, LXD_DRIVE_HARD_DISK_OR_DVD, false);
        AddDirSeparator(folder);
    }
    std::wstring translated;
    TranslateFileName(translated, folder, true);
    return std::wstring(L"<IMG SRC= ") + kQ + translated + L"Annotation" + kQ + L" border=0></A>";
}

// The parts of a style: keys "Attribute" + the character '0' + n for n = 1, 2, ... up to the
// first missing one (so the tenth part is "Attribute:").
std::wstring LxdAnnotationDO::GetAttributesText(std::wstring& style) {
    const std::wstring path = GetAnnotationsFilePath();
    if (path.empty()) return {};
    const std::string section = WstringToPChar(style);
    std::wstring text;
    for (int n = 1; '0' + n < 127; ++n) {
        const std::string key = std::string("Attribute") + static_cast<char>('0' + n);
        std::string value;
        if (!GetIniValue(path, section.c_str(), key.c_str(), value)) break;
        std::wstring wide;
        PCharToWstring(wide, value.c_str());
        text += wide;
    }
    return text;
}
