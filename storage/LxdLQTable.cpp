// Set-up, opening and closing, and the routing of messages and progress of the table base class.
#include "LxdLQTable.h"

#include "LxdFactory.h"
#include "LxdTable.h"
#include "LxdTextFiles.h"
#include "lxu/numbers.h"

#include <utility>

namespace {

std::wstring Decimal(DWORD value) {
    std::wstring text;
    DWordToWstrDec(text, value, true);
    return text;
}

} // namespace

LxdLQTable::LxdLQTable() = default;

LxdLQTable::~LxdLQTable() = default;

void LxdLQTable::Init(std::wstring tablePath, eDBType type, LxdCompiler* compiler) {
    m_tablePath = std::move(tablePath);
    m_pTable.reset();
    if (!m_tablePath.empty()) m_pTable.reset(LxdFactory().CreateTable(type));
    m_dbType = type;
    m_pMsgReceiver = compiler;
}

bool LxdLQTable::SetInputFile(const std::wstring& path) {
    m_pInputFile = std::make_unique<LxdInputFile>();
    return m_pInputFile->Open(path);
}

void LxdLQTable::CreateIndex() {}

bool LxdLQTable::CreateTemplateTable() {
    return false;
}

bool LxdLQTable::CreateTemplateIndex() {
    return false;
}

bool LxdLQTable::AddRecord() {
    return false;
}

bool LxdLQTable::DumpFieldTitles(std::ofstream&) {
    return false;
}

bool LxdLQTable::DumpRecord(std::ofstream&) {
    return false;
}

bool LxdLQTable::DumpTemplateFieldTitles(std::ofstream&) {
    return false;
}

bool LxdLQTable::DumpTemplateRecord(std::ofstream&) {
    return false;
}

void LxdLQTable::SetDirs(std::wstring outputFolder, std::wstring inputFolder) {
    m_outputDir = std::move(outputFolder);
    m_inputDir = std::move(inputFolder);
}

void LxdLQTable::SetMsgReceiver(LxdCompiler* receiver) {
    m_pMsgReceiver = receiver;
}

void LxdLQTable::SetMsgCallback(LxdMsgCallback callback, void* context) {
    m_msgCallback = callback;
    m_msgContext = context;
}

void LxdLQTable::SetProgressCallback(LxdProgressCallback callback) {
    m_progressCallback = callback;
}

void LxdLQTable::SetCurrentID(DWORD id) {
    m_currentID = id;
}

bool LxdLQTable::OpenTable(bool flag) {
    m_pTable.reset(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (!m_pTable) return false;
    return m_pTable->InitFile(m_tablePath, false, flag, false, true) == 0;
}

void LxdLQTable::CloseTable() {
    if (m_pTable && m_pTable->IsTableOpen()) m_pTable->CloseFile();
}

void LxdLQTable::SendMsg(eLQMessage code, std::wstring* first, std::wstring* second, std::wstring* third) {
    if (m_pMsgReceiver)
        m_pMsgReceiver->SendMsg(code, first, second, third);
    else if (m_msgCallback)
        m_msgCallback(m_msgContext, code, first, second, third, false);
}

void LxdLQTable::SendMsg(eLQMessage code, DWORD first, DWORD second, std::wstring text) {
    std::wstring firstText = Decimal(first);
    std::wstring secondText = Decimal(second);
    SendMsg(code, &firstText, &secondText, &text);
}

void LxdLQTable::SendMsg(eLQMessage code, DWORD first, DWORD second) {
    std::wstring firstText = Decimal(first);
    std::wstring secondText = Decimal(second);
    SendMsg(code, &firstText, &secondText, nullptr);
}

void LxdLQTable::SendMsg(eLQMessage code, DWORD number, std::wstring first, std::wstring second) {
    std::wstring numberText = Decimal(number);
    SendMsg(code, &numberText, &first, &second);
}

void LxdLQTable::SendMsg(eLQMessage code, DWORD number, std::wstring text) {
    std::wstring numberText = Decimal(number);
    SendMsg(code, &numberText, &text, nullptr);
}

void LxdLQTable::SendDBGMsg(eLQMessage code, std::wstring* first, std::wstring* second, std::wstring* third) {
    if (m_pMsgReceiver)
        m_pMsgReceiver->SendDBGMsg(code, first, second, third);
    else if (m_msgCallback)
        m_msgCallback(m_msgContext, code, first, second, third, true);
}

bool LxdLQTable::Progress(DWORD current, DWORD total, eContextProgressIndicator context) {
    if (m_pMsgReceiver) return m_pMsgReceiver->Progress(current, total, context, 0, nullptr);
    if (m_progressCallback) return m_progressCallback(current, total, context, 0, nullptr);
    return true;
}
