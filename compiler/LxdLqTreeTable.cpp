// The native tree table's build: the frame around "Tree.txt" (its input file, the master HTML
// reader, the appends) and the reading of one line's fields into the record.
#include "LxdLqTreeTable.h"

#include "LxdLQBookContent.h"
#include "LxdTable.h"
#include "LxdTextFiles.h"
#include "media/LxdMasterHtmlFile.h"
#include "storage/LxdFieldNames.h"
#include "lxu/clean.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/text.h"

// Turns each input line into one tree record and one viewdata record. InitForBuildTables opens the
// input and the master HTML reader, EndOfInput moves to the next line, GetFieldsForCurrentRecord
// reads its fields into members, and StartAppend and FinishAppend frame the writing to both
// tables. Fields are consumed strictly from left to right, so the order of the Read calls is the
// file's column order. Most errors are only reported with the line's number and id; a master HTML
// failure stops the loop.
LxdLqTreeTable::LxdLqTreeTable() = default;

LxdLqTreeTable::~LxdLqTreeTable() = default;

void LxdLqTreeTable::SendLineMsg(int code) { SendMsg(eLQMessage{code}, m_recordCounter, m_id); }

void LxdLqTreeTable::SendLineMsg(int code, const std::wstring& text) {
    SendMsg(eLQMessage{code}, m_recordCounter, m_id, text);
}

// Content of another type gives false without a message; a missing file is reported as 142.
bool LxdLqTreeTable::GetInputFile(std::wstring& path) {
    auto* native = dynamic_cast<LxdLQBookContent*>(m_content);
    if (!native) return false;
    path = native->GetTreeFileName();
    if (!FileExists(path, false)) {
        SendMsg(eLQMessage{142}, &path, nullptr, nullptr);
        return false;
    }
    return true;
}

void LxdLqTreeTable::InitMasterHtml() {
    m_masterHtml = std::make_unique<LxdMasterHtmlFile>();
    // A book without master HTML files has no "FileList.txt"; a line asking for one then
    // finds no file left (141).
    m_masterHtml->Init(m_inputFolder);
    // Cleared for each build, or a failure in an earlier one would stop this one at its first
    // line.
    m_failed = false;
}

bool LxdLqTreeTable::InitForBuildTables() {
    std::wstring path;
    if (!GetInputFile(path) || !SetInputFile(path)) return false;
    InitMasterHtml();
    return LxdTreeTable::InitForBuildTables();
}

void LxdLqTreeTable::FinishBuildTables() {
    m_masterHtml.reset();
    m_pInputFile.reset();
    LxdTreeTable::FinishBuildTables();
}

// Moves the input on as well as testing it, so it must be called once per record; a second call
// would skip a line.
bool LxdLqTreeTable::EndOfInput() { return !m_pInputFile || !m_pInputFile->NextLine(); }

// Failures are reported and the steps go on. A missing table is reported twice, once for each
// step.
void LxdLqTreeTable::StartAppend() {
    if (!m_pTable || m_pTable->StartAppend() != 0) SendLineMsg(6);
    if (!m_pTable || m_pTable->Blank() != 0) SendLineMsg(6);
    if (!m_viewdata || m_viewdata->StartAppend() != 0) SendLineMsg(7);
    if (!m_viewdata || m_viewdata->Blank() != 0) SendLineMsg(7);
}

void LxdLqTreeTable::FinishAppend() {
    if (!m_pTable || m_pTable->Append() != 0) SendLineMsg(6);
    if (!m_viewdata || m_viewdata->Append() != 0) SendLineMsg(7);
}

// Each call uses up one field; without an input file it gives an empty one.
std::wstring LxdLqTreeTable::NextField() {
    std::wstring field;
    if (m_pInputFile) m_pInputFile->GetField(field);
    return field;
}

eLoopAction LxdLqTreeTable::GetFieldsForCurrentRecord() {
    // What the previous line left must not carry over into this record.
    m_slot1 = LxdContentSlot{};
    m_slot2 = LxdContentSlot{};
    m_hasSecondContent = false;
    m_caption.clear();
    m_hotSpot.clear();

    // Update lines have three more fields in front; leaving them unread would shift every later
    // column.
    if (m_updateMode) ReadUpdateFields();
    ReadLevel();
    ReadID();
    ReadMOType();
    ReadMediaType();
    // False here means a master HTML failure; content that is merely absent does not stop the
    // build.
    if (!ReadViewableDataFields()) return LXD_LOOP_STOP;
    m_paragraphNumber = WstrToBYTE(NextField());
    m_htmlLevel = WstrToBYTE(NextField());
    m_language = TranslateLanguage(NextField());
    if (m_language == LXD_LANG_UNDEF) SendLineMsg(4);
    m_version = WstrToWORD(NextField());
    ReadName();
    return LXD_LOOP_APPEND;
}

void LxdLqTreeTable::ReadUpdateFields() {
    m_updateAction = TranslateUpdateAction(NextField());
    // The ID field comes later: the message names the previous line's ID.
    if (m_updateAction == LXD_UPD_NONE) SendLineMsg(49);
    m_updateParent = WstrToDWORD(NextField());
    m_updateChildNumber = WstrToDWORD(NextField());
}

// An empty level becomes 0xFFFF, which keeps it apart from level 0, the book's own line.
void LxdLqTreeTable::ReadLevel() {
    const std::wstring field = NextField();
    m_level = field.empty() ? WORD{0xFFFF} : WstrToWORD(field);
}

void LxdLqTreeTable::ReadID() {
    const std::wstring field = NextField();
    m_id = WstrToDWORD(field);
    // The message carries the raw field, since the converted number is just 0.
    if (m_id == 0)
        SendMsg(eLQMessage{10}, m_recordCounter, 0, field);
    else if (m_recordCounter == 1) {
        // An update packet's first line may stand anywhere in the book.
        if (!m_updateMode && (m_id != 1 || m_level != 0)) SendLineMsg(8);
    } else if (m_level == 0)
        SendLineMsg(9);
    // A hit means the id is already taken. It is reported, and the line is still read to its end.
    if (m_pTable && m_pTable->Find(std::uint32_t{m_id}, lxd::tag::ID, true) == 0) SendLineMsg(22);
}

void LxdLqTreeTable::ReadMOType() {
    m_moType = TranslateMOType(NextField());
    if (m_moType == LXD_MO_UNDEF) SendLineMsg(24);
    // Only these two types may have a level of 256 or more, which includes the 0xFFFF of an empty
    // field; any other type with an empty level gets 24.
    if (m_moType != LXD_MO_EMBEDDED && m_moType != LXD_MO_MB && m_level >= 256) SendLineMsg(24);
}

void LxdLqTreeTable::ReadMediaType() {
    m_mediaType = TranslateMediaType(NextField());
    if (m_mediaType == 0) SendLineMsg(25);
}

// Both slots take their three fields even when the location is "na", so that caption and hot spot
// are read from the right columns.
bool LxdLqTreeTable::ReadViewableDataFields() {
    for (LxdContentSlot* slot : {&m_slot1, &m_slot2}) {
        // Lower case, because the location is compared with lower-case words.
        const std::wstring location = WstrToLower(NextField());
        const BYTE format = TranslateMediaFormat(NextField());
        const std::wstring value = NextField();
        const bool hasContent = ProcessViewableDataFields(value, location, format, *slot);
        // The slot's result cannot show a failure, as it is also false for a slot without content.
        if (m_failed) return false;
        if (slot == &m_slot2) {
            m_hasSecondContent = hasContent;
            // Sound, music and speech come with a picture to show while they play.
            if (!hasContent && (m_mediaType == 4 || m_mediaType == 5 || m_mediaType == 7)) SendLineMsg(52);
        }
    }
    ReadCaption();
    ReadHotSpot();
    return true;
}

// Takes all that is left of the line, so it must be read last. The test for an empty name comes
// after the cleaning, and only embedded objects may go without one.
void LxdLqTreeTable::ReadName() {
    m_name.clear();
    if (m_pInputFile) m_pInputFile->GetRestOfLine(m_name);
    CleanString(m_name, Get_const_CS_HTML_DECIMAL_ENTITIES() | Get_const_CS_HTML_CHARACTER_ENTITIES());
    if (m_name.empty() && m_moType != LXD_MO_EMBEDDED) SendLineMsg(5);
}
