// The tree table's build: one pass over the content source, each item read by the overridable
// steps, numbered into the outline on the fly and appended to the tree and viewdata tables.
#include "LxdTreeTable.h"

#include "LxdBookContent.h"
#include "LxdTable.h"
#include "lxu/paths.h"
#include "storage/LxdFieldNames.h"

namespace f = lxd::fld;

namespace {
constexpr DWORD kOutside = 0xFFFFFFFF; // PARENTID, CHILDNUM and NUMCHILD of a record outside the outline
constexpr WORD kOutsideLevel = 256;    // this level and deeper ones lie outside the outline
} // namespace

bool LxdTreeTable::BuildTables(std::wstring inputFolder, std::wstring outputFolder) {
    if (!m_content || !m_pTable) return false; // no source, or Init never gave a table
    m_content->LoadContent(); // a source that cannot open its input simply has no items
    AddDirSeparator(inputFolder);
    AddDirSeparator(outputFolder);
    m_inputFolder = std::move(inputFolder);
    m_outputFolder = std::move(outputFolder);
    if (!InitForBuildTables()) return false;
    m_recordCounter = 1;
    Progress(0, 0, eContextProgressIndicator{6});

    bool cancelled = false;
    if (!EndOfInput()) {
        for (;;) {
            if (!Progress(m_recordCounter, 0, eContextProgressIndicator{0})) {
                SendMsg(eLQMessage{155}, nullptr, nullptr, nullptr);
                cancelled = true;
                break;
            }
            const eLoopAction action = GetFieldsForCurrentRecord();
            if (action == LXD_LOOP_STOP) break;
            if (action == LXD_LOOP_FAIL) {
                FinishBuildTables();
                return false;
            }
            if (action == LXD_LOOP_APPEND) {
                if (m_level < kOutsideLevel && !m_updateMode) DoComputationsForHierarchicalTree();
                AddRecordsToTables();
                ++m_recordCounter;
            }
            if (EndOfInput()) break;
        }
    }
    if (!m_updateMode && !m_failed)
        for (; m_openDepth >= 1; --m_openDepth)
            SetFieldByID(m_levelParents[m_openDepth], f::NUMCHILD, m_levelCounts[m_openDepth]);
    FinishBuildTables();
    return !m_failed && !cancelled;
}

/* The outline. The arrays are indexed by depth in the outline, which equals the input level
   while the levels step by one. A level that jumps deeper by more than one (message 23) opens
   only the next depth: the record hangs under the last record of the open depth, and
   m_depthLevels remembers the input level each open depth stands for, so later records of
   the jumped level are its siblings and a level between the two takes the same depth.
   m_levelParents[d] is the record whose children are numbered at depth d, m_levelCounts[d]
   how many it has so far; a parent's NUMCHILD is written when its depth is closed. */
void LxdTreeTable::DoComputationsForHierarchicalTree() {
    const WORD level = m_level;
    WORD depth = m_openDepth;
    if (level > m_depthLevels[m_openDepth]) {
        if (level - m_depthLevels[m_openDepth] != 1) SendMsg(eLQMessage{23}, m_recordCounter, m_id);
        depth = static_cast<WORD>(m_openDepth + 1);
        m_levelCounts[depth] = 1;
        m_openDepth = depth;
    } else {
        while (depth > 0 && m_depthLevels[depth - 1] >= level) --depth;
        ++m_levelCounts[depth];
        for (; m_openDepth > depth && m_openDepth != 0; --m_openDepth)
            SetFieldByID(m_levelParents[m_openDepth], f::NUMCHILD, m_levelCounts[m_openDepth]);
    }
    m_depthLevels[depth] = level;
    m_levelParents[depth + 1] = m_id;
}

bool LxdTreeTable::AddRecordsToTables() {
    StartAppend();
    if (!AddRecordToTreeTable()) return false;
    if (!AddRecordToViewdataTable()) return false;
    FinishAppend();
    return true;
}

bool LxdTreeTable::AddRecordToTreeTable() {
    LxdTable& t = *m_pTable;
    t.SetField(f::ID, std::uint32_t{m_id});
    if (m_updateMode) {
        t.SetField(f::UPDTSEQ, std::uint32_t{m_recordCounter});
        t.SetField(f::UPDTACTION, static_cast<unsigned char>(m_updateAction));
    }
    SaveHierarchicalTreeFields();
    t.SetField(f::MOTYPE, static_cast<unsigned char>(m_moType));
    t.SetField(f::MEDIATYP, static_cast<unsigned char>(m_mediaType));
    t.SetField(f::DOTYPE, static_cast<unsigned char>(m_updateMode ? 11 : 4));
    t.SetField(f::PARAGRPHNO, static_cast<unsigned char>(m_paragraphNumber));
    t.SetField(f::HTMLLEVEL, static_cast<unsigned char>(m_htmlLevel));
    t.SetField(f::LANG, static_cast<unsigned char>(m_language));
    t.SetField(f::VERSION, static_cast<unsigned short>(m_version));
    t.SetField(f::MEDIADBID, std::uint32_t{0});
    t.SetField(f::DUPLICAT, static_cast<unsigned char>(1));
    t.SetField(f::NAME, m_name);
    return true;
}

void LxdTreeTable::SaveHierarchicalTreeFields() {
    LxdTable& t = *m_pTable;
    if (m_updateMode) {
        t.SetField(f::PARENTID, std::uint32_t{m_updateParent});
        t.SetField(f::CHILDNUM, std::uint32_t{m_updateChildNumber});
        t.SetField(f::NUMCHILD, std::uint32_t{0});
    } else if (m_level >= kOutsideLevel) {
        t.SetField(f::PARENTID, std::uint32_t{kOutside});
        t.SetField(f::CHILDNUM, std::uint32_t{kOutside});
        t.SetField(f::NUMCHILD, std::uint32_t{kOutside});
    } else {
        t.SetField(f::PARENTID, std::uint32_t{m_levelParents[m_openDepth]});
        t.SetField(f::CHILDNUM, std::uint32_t{m_levelCounts[m_openDepth]});
        t.SetField(f::NUMCHILD, std::uint32_t{0});
    }
}

// ---- The base steps, reading every field from the content source ----

bool LxdTreeTable::InitForBuildTables() {
    m_viewdata.reset(GetViewdataTable());
    m_levelParents.assign(kLevels, 0);
    m_levelCounts.assign(kLevels, 0);
    m_depthLevels.assign(kLevels, 0);
    m_openDepth = 0;
    m_id = 1;
    m_dataFolderNumber = 0;
    m_filesInDataFolder = 256; // the first media file opens folder 1
    return true;
}

void LxdTreeTable::FinishBuildTables() {
    Progress(m_recordCounter, m_recordCounter, eContextProgressIndicator{0});
    m_viewdata.reset();
    m_levelParents.clear();
    m_levelParents.shrink_to_fit();
    m_levelCounts.clear();
    m_levelCounts.shrink_to_fit();
    m_depthLevels.clear();
    m_depthLevels.shrink_to_fit();
}

void LxdTreeTable::StartAppend() {
    m_pTable->StartAppend();
    m_pTable->Blank();
    if (m_viewdata) {
        m_viewdata->StartAppend();
        m_viewdata->Blank();
    }
}

void LxdTreeTable::FinishAppend() {
    m_pTable->Append();
    if (m_viewdata) m_viewdata->Append();
}

bool LxdTreeTable::EndOfInput() { return !m_content->NextItem(); }

eLoopAction LxdTreeTable::GetFieldsForCurrentRecord() {
    ReadUpdateFields();
    ReadLevel();
    ReadHtmlLevel();
    ReadID();
    ReadMOType();
    ReadMediaType();
    ReadFormat();
    ReadName();
    ReadCaption();
    ReadViewData();
    ReadMediaFileName();
    ReadLocation();
    ReadIsViewdataFileName();
    ReadHotSpot();
    return LXD_LOOP_APPEND;
}

void LxdTreeTable::ReadUpdateFields() {}
// A negative level (the source's "none") reads as 0xFFFF: outside the outline.
void LxdTreeTable::ReadLevel() { m_level = static_cast<WORD>(m_content->GetLevel()); }
void LxdTreeTable::ReadHtmlLevel() { m_htmlLevel = m_content->GetHtmlLevel(); }
void LxdTreeTable::ReadID() { m_id = m_content->GetID(); }
void LxdTreeTable::ReadMOType() { m_moType = m_content->GetMOType(); }
void LxdTreeTable::ReadMediaType() { m_mediaType = m_content->GetMediaType(); }
void LxdTreeTable::ReadName() { m_name = m_content->GetName(); }
void LxdTreeTable::ReadCaption() { m_caption = m_content->GetCaption(); }
void LxdTreeTable::ReadHotSpot() {}
void LxdTreeTable::ReadFormat() { m_slot1.format = m_content->GetFormat(); }
void LxdTreeTable::ReadViewData() { m_slot1.text = m_content->GetViewData(); }
void LxdTreeTable::ReadLocation() { m_slot1.location = m_content->GetLocation(); }
void LxdTreeTable::ReadIsViewdataFileName() { m_slot1.fileNameFlag = m_content->IsViewdataFileName() != 0; }
void LxdTreeTable::ReadMediaFileName() { m_slot1.fileName = m_content->GetMediaFileName(); }

bool LxdTreeTable::CountMedia() { return false; }
