// The id-valued query supplier: the template's id values in name order, cut down to the values
// the book uses.
#include "LxdQryIDDS.h"

#include "LxdDO.h"
#include "LxdQryIDDO.h"
#include "LxdQryUsedValues.h"
#include "library/LibraryOpen.h"
#include "storage/LxdFieldNames.h"

namespace {

// The template list's own supplier kind.
constexpr eDSType kTemplateList = static_cast<eDSType>(10);

} // namespace

using lxd::qry::IsUsedByBook;

// The template's id table in name order. The supplier keeps no cursor of its own, so a step from
// a given value first puts the list on that value's entry.
class LxdQryIDDS::TemplateList : public LxdTagListDS {
public:
    TemplateList() : LxdTagListDS(kTemplateList) {}
    // Stands the walk on the entry of the id; false when the template has none.
    bool StandOn(DWORD id) {
        if (!m_table || m_table->Find(id, lxd::tag::ID, true) != 0) return false;
        Remember();
        return true;
    }
};

LxdQryIDDS::LxdQryIDDS(eDSType kind) : LxdListDS(kind) {}

LxdQryIDDS::~LxdQryIDDS() = default;

bool LxdQryIDDS::CreateTagListDS(const std::wstring& templatePath, eDBType engine) {
    m_template = std::make_unique<TemplateList>();
    lxd::OpenOrFail([&] { return m_template->SetTable(templatePath, engine, true, LXD_DO_QRY_ID, true); });
    m_template->SetTag(lxd::tag::NAME);
    return true;
}

LxdDO* LxdQryIDDS::NextUsed(LxdDO* entry, bool forward) {
    std::unique_ptr<LxdDO> at(entry);
    // Each step moves one entry along the name tag, so the walk ends at the end of the template.
    while (at && !IsUsedByBook(m_table.get(), *at))
        at.reset(forward ? m_template->GetNext(*at) : m_template->GetPrevious(*at));
    return at.release();
}

LxdDO* LxdQryIDDS::StepFrom(LxdDO& object, bool forward) {
    auto* value = dynamic_cast<LxdQryIDDO*>(&object);
    if (!m_template || !value || !value->GetID(nullptr, false) || !m_template->StandOn(value->GetQueryID()))
        return nullptr;
    LxdDO* step = forward ? m_template->GetNext(object) : m_template->GetPrevious(object);
    return step ? NextUsed(step, forward) : nullptr;
}

bool LxdQryIDDS::SaveDO(LxdDO*) { return false; }
LxdDO* LxdQryIDDS::GetNext(LxdDO& object) { return StepFrom(object, true); }
LxdDO* LxdQryIDDS::GetPrevious(LxdDO& object) { return StepFrom(object, false); }

LxdDO* LxdQryIDDS::GetByString(const std::wstring& text, DWORD, DWORD, bool) {
    if (!m_template) return nullptr;
    LxdDO* entry = m_template->GetByString(text, 0, 0, true);
    return entry ? NextUsed(entry, true) : nullptr;
}

LxdDO* LxdQryIDDS::ResultOfLastIteration(eIterationResult, LxdDO*) { return nullptr; }
bool LxdQryIDDS::SupportsIterating() { return false; }
LxdDO* LxdQryIDDS::DoIteration() { return nullptr; }
LxdDO* LxdQryIDDS::GetByNumber(std::int32_t) { return nullptr; }

DWORD LxdQryIDDS::GetNumOfResults(DWORD& first, DWORD& second) {
    first = 0;
    second = 0;
    return 0;
}

LxdDO* LxdQryIDDS::GetStart() {
    LxdDO* entry = m_template ? m_template->GetStart() : nullptr;
    return entry ? NextUsed(entry, true) : nullptr;
}

LxdDO* LxdQryIDDS::GetEnd() {
    LxdDO* entry = m_template ? m_template->GetEnd() : nullptr;
    return entry ? NextUsed(entry, false) : nullptr;
}

bool LxdQryIDDS::Delete(LxdDO& object) {
    if (!IsUsedByBook(m_table.get(), object)) return false;
    if (m_table->DeleteRec(-1) != 0) return false;
    m_table->PackFile(true);
    return true;
}

DWORD LxdQryIDDS::GetPosition() { return 0; }
