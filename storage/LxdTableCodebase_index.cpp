// Index files and tags: creating an index, selecting a tag, reading the tags back as layouts.
#include <new>

#include "LxdTableCodebase.h"
#include "LxdTableCodebaseLock.h"
#include "lxu/codepage.h"
#include "xbase/index.h"

namespace {

// The collation of the table's production index, so that a rebuild after the index file was
// deleted keeps it; -1 when the table has none.
int ProductionCollation(CODE4* c4, DATA4* data) {
    if (TAG4* tag = d4tagNext(data, nullptr)) return t4collation(tag);
    if (c4->autoOpen) return -1;
    // Opened without its index (a rebuild): read the index file before anyone deletes it.
    INDEX4* index = i4open(data, nullptr);
    if (!index) return -1;
    TAG4* tag = d4tagNext(data, nullptr);
    const int collation = tag ? t4collation(tag) : -1;
    i4close(index);
    return collation;
}

} // namespace

void LxdTableCodebase::NoteIndexCollation() {
    if (m_pData) m_indexCollation = ProductionCollation(m_pCodeBase, m_pData);
}

void LxdTableCodebase::SelectTag(const char* tag) const {
    if (!m_pData) return;
    d4tagSelect(m_pData, tag ? d4tag(m_pData, tag) : nullptr);
}

short LxdTableCodebase::CreateIndex(const std::wstring& indexName) {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData) return -1;
    const std::string narrow = WstringToPChar(indexName);
    // The collation of the index this one replaces, else the table's own; never whatever an
    // earlier create of another table left in the shared context.
    const int collation = m_indexCollation >= 0 ? m_indexCollation
                          : m_generalCollation  ? XB_COLLATE_GENERAL
                                                : XB_COLLATE_MACHINE;
    const int saved = m_pCodeBase->collatingSequence;
    m_pCodeBase->collatingSequence = collation;
    m_pTagCursor = nullptr;
    INDEX4* index = i4create(m_pData, indexName.empty() ? nullptr : narrow.c_str(), m_pTags->GetEntries());
    m_pCodeBase->collatingSequence = saved;
    if (!index) return -1;
    if (indexName.empty()) m_indexCollation = collation;
    m_files = LxdTableFiles::Of(m_path);
    return 0;
}

LxdIndexLayout* LxdTableCodebase::GetFirstIndex() {
    ObjectLock lock(*this);
    if (lock.Refused()) return nullptr;
    m_pTagCursor = nullptr;
    return GetNextIndex();
}

LxdIndexLayout* LxdTableCodebase::GetNextIndex() {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData) return nullptr;
    m_pTagCursor = d4tagNext(m_pData, m_pTagCursor);
    if (!m_pTagCursor) return nullptr;
    return new (std::nothrow) LxdIndexLayout(t4alias(m_pTagCursor), t4expr(m_pTagCursor), t4filter(m_pTagCursor),
                                             t4unique(m_pTagCursor),
                                             static_cast<short>(t4descending(m_pTagCursor)));
}
