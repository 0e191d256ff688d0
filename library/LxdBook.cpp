// The book as far as the data objects use it.
#include "LxdBook.h"

LxdBook::LxdBook() = default;
LxdBook::~LxdBook() = default;

LxdTable* LxdBook::GetTreeTable(bool) { return nullptr; }
bool LxdBook::GetPath(std::wstring&, eFileType, eDriveType, bool) { return false; }
bool LxdBook::GetIsAvailable() { return false; }
eBookStatus LxdBook::GetHyperQueryStatus() { return LXD_BOOK_STATUS_OK; }
eDBType LxdBook::GetDBType() const { return m_dbType; }
