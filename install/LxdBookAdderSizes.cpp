// The package-sizes rows of the book adder: one row per package, found by the package's name.
#include "LxdBookAdder.h"

#include <filesystem>

#include "LxdLibrary.h"
#include "LxdTable.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "storage/LxdFieldNames.h"

namespace {

// The package's name as the table keeps it: the file name's stem, whatever folders the path
// names ("/my.dir/book" is "book", "0123456789-Slim.lqb" is "0123456789-Slim").
std::wstring PackageName(const std::wstring& archive) { return lxu::ToOsPath(archive).stem().wstring(); }

} // namespace

// A seek matches every key that begins with the key bytes: the name is padded to the field's
// width, so that "0123456789" never finds "0123456789-Slim", and upper-cased like the tag's keys.
// A name longer than the field cannot be stored, so none is found.
bool LxdBookAdder::FindSizeEntry(const std::wstring& name) {
    if (!m_sizesTable || name.empty()) return false;
    std::wstring key = WstrToUpper(name);
    if (!m_sizesTable->PadField(lxd::fld::NAME, key)) return false;
    return m_sizesTable->Find(key, lxd::tag::NAME, true) == 0;
}

bool LxdBookAdder::FindCurrentBookSizeEntry() {
    if (m_archivePath.empty()) return false;
    return FindSizeEntry(PackageName(m_archivePath));
}

bool LxdBookAdder::GetBookFileSize(DWORD& size, std::wstring* file) {
    if (file) {
        size = GetSizeOfFile(*file);
        return true;
    }
    size = 0;
    if (m_archivePath.empty()) return false;
    size = GetSizeOfFile(m_archivePath);
    return true;
}

bool LxdBookAdder::ReadSizeField(const char* field, DWORD& value) {
    value = 0;
    std::uint32_t stored = 0;
    if (!FindCurrentBookSizeEntry() || m_sizesTable->GetField(field, stored) != 0) return false;
    value = stored;
    return true;
}

bool LxdBookAdder::GetOriginalBookFileSize(DWORD& size) { return ReadSizeField(lxd::fld::SIZEVAL, size); }
bool LxdBookAdder::GetRightsID(DWORD& id) { return ReadSizeField(lxd::fld::RIGHTSID, id); }

bool LxdBookAdder::SetOriginalBookFileSize(DWORD size, const std::wstring& name, DWORD rightsID) {
    if (name.empty() || !m_sizesTable) return false;
    std::wstring padded = name;
    if (!m_sizesTable->PadField(lxd::fld::NAME, padded)) return false;
    const bool found = FindSizeEntry(name);
    if (!found) {
        if (m_sizesTable->StartAppend() != 0 || m_sizesTable->Blank() != 0) return false;
        if (m_sizesTable->SetField(lxd::fld::NAME, name) != 0) return false;
    }
    const bool written = m_sizesTable->SetField(lxd::fld::SIZEVAL, std::uint32_t{size}) == 0 &&
                         m_sizesTable->SetField(lxd::fld::RIGHTSID, std::uint32_t{rightsID}) == 0;
    if (!found) return m_sizesTable->Append() == 0 && written;
    // The changed row goes to the file now, so that a library opening the table sees it.
    return written && m_sizesTable->WriteRec() == 0 && m_sizesTable->FlushFile() == 0;
}

bool LxdBookAdder::RemoveBookFileSizeEntry() {
    if (!FindCurrentBookSizeEntry()) return true;
    if (m_sizesTable->DeleteRec(-1) != 0) return false;
    m_sizesTable->PackFile(false);
    return true;
}

std::wstring LxdBookAdder::GetLqbFileName(DWORD rightsID) {
    if (!m_sizesTable || !m_library) return std::wstring();
    for (short at = m_sizesTable->GotoFirstRec(nullptr); at == 0 && !m_sizesTable->IsEndOfFile();
         at = m_sizesTable->SkipRecs(nullptr, 1)) {
        std::uint32_t id = 0;
        if (m_sizesTable->GetField(lxd::fld::RIGHTSID, id) != 0 || id != rightsID) continue;
        std::wstring name;
        if (m_sizesTable->GetField(lxd::fld::NAME, name) != 0) return std::wstring();
        std::wstring books;
        m_library->GetPath(books, LXD_FT_BOOK_DIR, std::wstring(), LXD_DRIVE_HARD_DISK, false);
        return JoinPath(books, name + L".lqb");
    }
    return std::wstring();
}
