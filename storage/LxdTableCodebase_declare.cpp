// Declaring fields and tags, and reading the open file's fields back as layouts.
#include <new>
#include <string>

#include "LxdTableCodebase.h"
#include "LxdTableCodebaseLock.h"

short LxdTableCodebase::AddField(LxdFieldLayout* layout) {
    if (!layout) return -1;
    return AddField(layout->name, layout->type, layout->length, layout->decimals);
}

short LxdTableCodebase::AddField(const char* name, char type, std::uint32_t length, unsigned short decimals) {
    ObjectLock lock(*this);
    if (lock.Refused() || length > 0xFFFF) return -1;
    return m_pFields->Add(name, type, static_cast<unsigned short>(length), decimals);
}

short LxdTableCodebase::AddIndex(LxdIndexLayout* layout) {
    if (!layout) return -1;
    return AddIndex(layout->name, layout->expression, layout->filter, layout->unique == XB_UNIQUE,
                    layout->descending == XB_DESCENDING, false);
}

short LxdTableCodebase::AddIndex(const char* name, const char* expression, const char* filter, bool unique,
                                 bool descending, bool caseInsensitive) {
    ObjectLock lock(*this);
    if (lock.Refused() || !expression) return -1;
    try {
        const std::string key = caseInsensitive ? "UPPER(" + std::string(expression) + ")" : std::string(expression);
        return m_pTags->Add(name, key.c_str(), filter, unique ? XB_UNIQUE : 0, descending ? XB_DESCENDING : 0);
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

short LxdTableCodebase::MarkIndexBinary(const char* name) {
    ObjectLock lock(*this);
    if (lock.Refused()) return -1;
    return m_pTags->MarkBinary(name);
}

LxdFieldLayout* LxdTableCodebase::GetFirstField() {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData) return nullptr;
    std::unique_ptr<LxdFieldInfoArray> fields(new (std::nothrow) LxdFieldInfoArray(
        m_pCodeBase, d4fieldInfo(m_pData), static_cast<short>(d4numFields(m_pData))));
    if (!fields) return nullptr;
    m_pFields = std::move(fields); // from now on a create declares the file's fields
    return m_pFields->GetFirst();
}

LxdFieldLayout* LxdTableCodebase::GetNextField() {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData) return nullptr;
    return m_pFields->GetNext();
}
