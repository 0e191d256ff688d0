// The book check stage: the book-table checker run over the compiled book.
#include "LxdBookCompiler.h"

#include "LxdBook.h"
#include "LxdBookTableChecker.h"

bool LxdBookCompiler::CheckBookTables(bool s1, bool s2, bool s3, bool s4, bool s5, bool s6, bool s7) {
    LxdBookTableChecker checker(this);
    // In update mode the book's record already names the output folder (CreateBook), so the
    // checker finds the packet's tables there by the packet number.
    if (m_updateMode) {
        checker.SetUpdateMode(true);
        checker.SetUpdateSuffix(m_updatePacket);
    }
    checker.SetFlags(s1, s2, s3, s4, s5, s6, s7);
    return checker.CheckBook(m_book.get(), m_dbType);
}
