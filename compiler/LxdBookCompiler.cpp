// The book compiler's state: construction, destruction and the objects it makes for its stages.
#include "LxdBookCompiler.h"

#include "LxdBook.h"
#include "LxdLayoutConstants.h"
#include "LxdLibrary.h"
#include "LxdLqTreeTable.h"
#include "LxdMetaData.h"
#include "LxdQryControl.h"
#include "LxdViewdataTable.h"
#include "lxu/files.h"
#include "lxu/paths.h"

LxdBookCompiler::LxdBookCompiler() : LxdBookCompiler(LXD_BC_INPUT_NATIVE) {}

LxdBookCompiler::LxdBookCompiler(eBCInputType inputType) : m_inputType(inputType) {}

/*
 * Destruction order matters: the search control may still hold the book's collection and a
 * pointer to this compiler, and a library the compiler made owns that control. So the book's
 * collection is closed while the library (and its control) still stands, the book goes before
 * the library it refers to, and only then the library and the work folder it used. A given
 * library outlives the compiler: its control must not keep calling a compiler that is gone.
 */
LxdBookCompiler::~LxdBookCompiler() {
    m_metaData.reset();
    LxdQryControl* control = m_library ? m_library->GetQryControl() : nullptr;
    if (m_book) {
        if (control) control->CloseCollection(m_book.get());
        m_book.reset();
    }
    if (!m_library) return;
    if (m_libraryGiven) {
        if (control) control->SetCompiler(nullptr);
        return;
    }
    delete m_library;
    m_library = nullptr;
    if (!m_workDir.empty()) DeleteDirectory(m_workDir);
}

void LxdBookCompiler::SetTemplateName(std::wstring& name) { m_templateName = name; }

void LxdBookCompiler::InitUpdate(bool update, std::wstring& packetNumber, std::wstring& bookFolder) {
    m_updateMode = update;
    m_updatePacket = packetNumber;
    m_updateBookDir = bookFolder;
}

LxdBook* LxdBookCompiler::GetBook() { return m_book.get(); }

std::wstring LxdBookCompiler::GetBookName() { return m_bookName; }

LxdMetaData* LxdBookCompiler::CreateMetaDataInput() {
    m_metaData.reset();
    m_metaData.reset(LxdFactory().CreateMetaData(m_inputType));
    return m_metaData.get();
}

LxdMetaData* LxdBookCompiler::MetaDataOfInput() {
    if (!m_metaData) CreateMetaDataInput();
    if (m_metaData) m_metaData->SetInputDirs(m_inputDir);
    return m_metaData.get();
}

LxdTreeTable* LxdBookCompiler::GetTreeTable() {
    if (m_inputType == LXD_BC_INPUT_NATIVE) return new LxdLqTreeTable();
    return new LxdTreeTable();
}

LxdViewdataTable* LxdBookCompiler::GetViewdataTable() {
    auto* table = new LxdViewdataTable();
    table->Init(BookItemPath(GetConstStrViewDataFileName()), LXD_DB_CODEBASE, this);
    return table;
}

std::wstring LxdBookCompiler::BookItemPath(const std::wstring& name) const {
    std::wstring path = m_outputDir;
    AddDirSeparator(path);
    path += name;
    if (m_updateMode) path += m_updatePacket;
    return path;
}
