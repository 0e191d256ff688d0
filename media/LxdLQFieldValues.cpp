// The values of a named field of an article, for the publishing tool's query tables: a field of
// the book's tree, or a field comment written into the article's page.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdHTML.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

WORD LxdLQMediaDO::GetField(const char* field, std::vector<std::wstring>& values) {
    if (!field) return 0;
    std::unique_ptr<LxdTable> tree(m_book ? m_book->GetTreeTable(true) : nullptr);
    if (tree && tree->IsFieldInTable(field)) {
        if (m_id && tree->Find(static_cast<std::uint32_t>(m_id->GetID()), lxd::tag::ID, true) == 0) {
            std::wstring text;
            tree->GetField(field, text);
            values.push_back(text);
        }
        return 0;
    }
    tree.reset();
    std::wstring html;
    if (!ReadHtml(html)) return 0;
    return GetFieldFromHtml(field, values, html) ? 1 : 0;
}

bool LxdLQMediaDO::GetFieldFromHtml(const char* field, std::vector<std::wstring>& values, const std::wstring& html) {
    return LxdHTML::GetFieldFromHtml(field, values, html);
}
