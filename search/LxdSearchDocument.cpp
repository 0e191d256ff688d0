// A document of the document gateway.
#include "LxdSearchDocument.h"

#include "LxdBook.h"
#include "LxdBriefCase.h"
#include "LxdDOID.h"
#include "LxdLQMediaDO.h"
#include "LxdUrlMediaDO.h"

#include <cstring>

// Serves one article or binder item field by field. The constructor picks the media object, and
// each length or read call first selects its field, whose text is built once and kept until
// another field index is asked for. With a null book there is no media object, and every field
// reads as empty.
LxdSearchDocument::LxdSearchDocument(LxdBook* book, std::uint32_t id) {
    if (auto* briefcase = dynamic_cast<LxdBriefCase*>(book)) {
        LxdBinderID binderId(id);
        auto item = std::make_unique<LxdUrlMediaDO>(briefcase, &binderId);
        item->Init(briefcase->GetLibrary());
        m_media = std::move(item);
    } else if (book) {
        m_media = std::make_unique<LxdLQMediaDO>(*book, LxdLocalMOID(id));
    }
}

LxdSearchDocument::~LxdSearchDocument() = default;

int LxdSearchDocument::GetFieldIndex(const char* name) {
    if (!name) return 3;
    if (std::strcmp(name, "TITLE") == 0) return 0;
    if (std::strcmp(name, "MEDIA") == 0) return 1;
    if (std::strcmp(name, "TEXT") == 0) return 2;
    return 3;
}

// A change of field discards the old text and its read position, so ReadNextChunk calls that
// alternate between two fields start each one from its beginning again. Unknown names share index
// 3 and read with length 0.
bool LxdSearchDocument::SelectField(const char* name) {
    const int index = GetFieldIndex(name);
    if (index == m_selected && m_text) return true;
    m_selected = index;
    m_text = std::make_unique<LxdSearchFieldText>(m_media.get());
    m_text->Prepare(index);
    return true;
}

std::uint32_t LxdSearchDocument::GetFieldLength(const char* name) {
    SelectField(name);
    return m_text->GetLength();
}

std::uint32_t LxdSearchDocument::ReadField(const char* name, char* buffer, std::uint32_t n, std::uint32_t offset) {
    SelectField(name);
    return m_text->Read(buffer, n, offset);
}

std::uint32_t LxdSearchDocument::ReadNextChunk(const char* name, char* buffer, std::uint32_t n) {
    SelectField(name);
    return m_text->ReadNext(buffer, n);
}
