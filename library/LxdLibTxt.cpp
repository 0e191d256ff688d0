// The file "lib.txt".
#include "LxdLibTxt.h"

#include "LxdInputLine.h"
#include "LxdTextFiles.h"
#include "lxu/files.h"
#include "lxu/numbers.h"

namespace {

// The string is built on the first call and shared afterwards, so the reference stays valid.
const std::wstring& FileName() {
    static const std::wstring name(L"lib.txt");
    return name;
}

const std::wstring& FieldEnd() {
    static const std::wstring end(L" |");
    return end;
}

} // namespace

LxdLibTxt::LxdLibTxt() = default;
LxdLibTxt::~LxdLibTxt() = default;

void LxdLibTxt::SetDir(std::wstring& folder) { m_path = lxd::InputFilePath(folder, FileName()); }

// The fields go into local strings first, so a failed read leaves the members as they were. One
// readable field is enough for success; the read fails when the file does not open, has no line or
// yields none of the four.
bool LxdLibTxt::ReadFile() {
    LxdInputFile input;
    if (!input.Open(m_path) || !input.NextLine()) return false;
    std::wstring values[4];
    bool any = false;
    for (std::wstring& value : values)
        if (input.GetField(value)) any = true;
    input.Close();
    if (!any) return false;
    m_templateName = values[0];
    m_lexiquillID = values[1];
    m_title = values[2];
    m_bookType = values[3];
    return true;
}

bool LxdLibTxt::WriteFile() {
    std::wstring line;
    // The order must match the one ReadFile assigns. With template "T1", ID "77", title "A|B" and
    // type "2" the line is "T1 |77 |A¦B |2 |": the last field is closed as well.
    for (const std::wstring* value : {&m_templateName, &m_lexiquillID, &m_title, &m_bookType})
        line += lxd::AsInputField(*value) + FieldEnd();
    return WriteWstringToFile(m_path, line);
}

std::wstring LxdLibTxt::GetTemplateName() { return m_templateName; }
std::wstring LxdLibTxt::GetLexiquillID() { return m_lexiquillID; }
std::wstring LxdLibTxt::GetTitle() { return m_title; }
void LxdLibTxt::SetTemplateName(std::wstring& name) { m_templateName = name; }
void LxdLibTxt::SetLexiquillID(std::wstring& id) { m_lexiquillID = id; }
void LxdLibTxt::SetTitle(std::wstring& title) { m_title = title; }
eBookType LxdLibTxt::GetBookType() { return static_cast<eBookType>(WstrToBYTE(m_bookType)); }
