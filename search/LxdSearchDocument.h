#pragma once
// One document of a collection as the document gateway serves it: the article (or, for the
// briefcase, the binder item) of an id, and the text of the field read last.
#include <cstdint>
#include <memory>

#include "LxdExport.h"
#include "LxdSearchFieldText.h"

class LxdBook;
class LxdMediaDO;

// Exported for the benchmarks, which index what the gateway serves with a peer engine.
class LXD_API LxdSearchDocument {
public:
    // The briefcase's binder item `id`, or the book's article `id`.
    LxdSearchDocument(LxdBook* book, std::uint32_t id);
    ~LxdSearchDocument();
    LxdSearchDocument(const LxdSearchDocument&) = delete;
    LxdSearchDocument& operator=(const LxdSearchDocument&) = delete;

    // "TITLE" 0, "MEDIA" 1, "TEXT" 2 (exact names), anything else 3.
    static int GetFieldIndex(const char* name);
    // Makes the field's text current (prepared once per selection); true.
    bool SelectField(const char* name);
    std::uint32_t GetFieldLength(const char* name);
    std::uint32_t ReadField(const char* name, char* buffer, std::uint32_t n, std::uint32_t offset);
    // Reads on from where the last chunk of the field ended.
    std::uint32_t ReadNextChunk(const char* name, char* buffer, std::uint32_t n);

private:
    int m_selected = 4; // none yet
    std::unique_ptr<LxdSearchFieldText> m_text;
    std::unique_ptr<LxdMediaDO> m_media;
};
