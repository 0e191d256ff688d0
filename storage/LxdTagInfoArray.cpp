#include <climits>
#include <strings.h>
#include <new>

#include "LxdTableCodebase.h"
#include "LxdTableText.h"

namespace {

std::unique_ptr<char[]> CopyWhole(const char* text) {
    if (!text) return nullptr;
    return std::unique_ptr<char[]>(lxd_table::CopyText(text));
}

} // namespace

LxdTagInfoArray::LxdTagInfoArray(CODE4* codeBase) : m_codeBase(codeBase), m_entries(1) {}

LxdTagInfoArray::~LxdTagInfoArray() { Clear(); }

short LxdTagInfoArray::Add(const char* name, const char* expression, const char* filter, unsigned short unique,
                           unsigned short descending) {
    if (!name || !expression || m_count == SHRT_MAX) return -1;
    try {
        Texts texts{lxd_table::CopyName(name), CopyWhole(expression), CopyWhole(filter)};
        m_texts.reserve(m_texts.size() + 1);
        m_entries.reserve(std::size_t(m_count) + 2);
        m_texts.push_back(std::move(texts));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    const Texts& texts = m_texts.back();
    TAG4INFO& entry = m_entries[std::size_t(m_count)];
    entry.name = texts.name.get();
    entry.expression = texts.expression.get();
    entry.filter = texts.filter.get();
    entry.unique = static_cast<short>(unique);
    entry.descending = descending;
    m_entries.push_back(TAG4INFO{}); // reserved above: cannot throw
    ++m_count;
    return 0;
}

short LxdTagInfoArray::MarkBinary(const char* name) {
    if (!name) return -1;
    const auto wanted = lxd_table::CopyName(name);
    for (short i = 0; i < m_count; ++i) {
        TAG4INFO& entry = m_entries[std::size_t(i)];
        if (strcasecmp(entry.name, wanted.get()) == 0) {
            entry.binary = XB_BINARY_KEYS;
            return 0;
        }
    }
    return -1;
}

void LxdTagInfoArray::Clear() {
    m_entries.assign(1, TAG4INFO{});
    m_texts.clear();
    m_count = 0;
}
