// A node's share of a positioning search: its bounds, trials and reactions to the iteration
// codes. A node whose supplier can search relays the protocol to it; any other list supplier is
// bisected by object numbers (GetByNumber).
#include <algorithm>
#include <memory>

#include "LxdDO.h"
#include "LxdSuppliersList.h"

using IR = LxdListDS::eIterationResult;

LxdDO* LxdSupplierNode::Tell(IR code, LxdDO* object) {
    LxdListDS* list = List();
    return list ? list->ResultOfLastIteration(code, object) : nullptr;
}

std::int32_t LxdSupplierNode::ClampedPosition() const {
    LxdListDS* list = List();
    const std::int64_t position = list ? std::int64_t(list->GetPosition()) : 0;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(position, 1, std::max(m_resultCount, 1)));
}

void LxdSupplierNode::ResetSearch() {
    m_searching = true;
    m_low = m_high = m_trial = m_weight = 0;
    m_trialPending = false;
}

void LxdSupplierNode::Widen() {
    if (m_high > 0) m_high = m_high + 1 > m_resultCount ? 0 : m_high + 1;
    if (m_low > 0) --m_low;
}

LxdDO* LxdSupplierNode::NextTrial() {
    if (!m_searching) return nullptr;
    SetCurrent(nullptr);
    m_trialPending = true;
    if (m_selfSearching) {
        BisectionStep();
        return m_trialPending && m_searching ? m_current : nullptr;
    }
    LxdListDS* list = List();
    SetCurrent(list ? list->DoIteration() : nullptr);
    if (!m_current) m_searching = false;
    m_trial = m_weight = list ? static_cast<std::int32_t>(list->GetPosition()) : 0;
    return m_current;
}

void LxdSupplierNode::BisectionStep() {
    LxdListDS* list = List();
    if (!list) {
        m_searching = false;
        return;
    }
    const std::int32_t n = m_resultCount;
    std::int32_t candidate;
    if (m_low > 0 && m_high > 0)
        candidate = std::max((m_low + m_high) / 2, 1);
    else if (m_trial == 0)
        candidate = std::max(n / 2, 1);
    else if (m_low == 0)
        candidate = 1;
    else
        candidate = n;
    if (candidate != m_low && candidate != m_high) {
        m_trial = m_weight = candidate;
        SetCurrent(list->GetByNumber(candidate));
        if (!m_current) m_searching = false;
        return;
    }
    // Converged: the node's share is settled and there is no trial object.
    m_searching = false;
    if (m_high > 0) {
        SetCurrent(list->GetByNumber(m_high));
        m_weight = m_high - 1;
    }
    if (m_low >= n) {
        m_weight = m_low;
        SetCurrent(nullptr);
        m_trialPending = false;
    }
}

void LxdSupplierNode::TrialResult(bool beyond, LxdDO* trial) {
    m_trialPending = false;
    if (!m_selfSearching) {
        Tell(beyond ? LxdListDS::IR_BEYOND : LxdListDS::IR_BEFORE, trial);
        return;
    }
    (beyond ? m_high : m_low) = m_trial;
    std::unique_ptr<LxdDO> fetched;
    LxdDO* look = m_current;
    if (!look && m_trial >= 1)
        if (LxdListDS* list = List()) {
            fetched.reset(list->GetByNumber(m_trial));
            look = fetched.get();
        }
    if (!look || !trial) return;
    if (beyond) {
        // Nothing of this node lies at the trial object: its share ends before the trial position.
        if (look->Compare(*trial, true) == LXD_CMP_GREATER && (m_trial == 1 || m_low == m_high)) {
            m_searching = false;
            m_weight = m_trial - 1;
        }
    } else if (m_trial == m_resultCount && look->Compare(*trial, true) == LXD_CMP_LESS) {
        // Everything of this node lies before the trial object.
        m_searching = false;
        m_weight = m_resultCount;
    }
}

void LxdSupplierNode::PlaceAt(LxdDO* object, IR code) {
    if (!object) return;
    if (m_resultCount < 1) {
        m_searching = false;
        return;
    }
    if (!m_searching) return;
    React(LxdListDS::IR_TRIAL, object);
    SetCurrent(nullptr);
    LxdListDS* list = List();
    if (!list) return;
    if (m_selfSearching) {
        SetCurrent(list->GetByDO(object, DWORD(m_low), DWORD(m_high)));
        if (!m_current) {
            m_searching = false;
            return;
        }
    } else {
        SetCurrent(Tell(code, object));
    }
    m_trial = ClampedPosition();
    m_weight = m_trial - (m_current && object->Compare(*m_current, true) == LXD_CMP_LESS ? 1 : 0);
}

void LxdSupplierNode::DropIfLessThan(LxdDO* object) {
    if (!m_selfSearching) Tell(LxdListDS::IR_DROP_LESS, object);
    if (m_current && object && m_current != object && m_current->Compare(*object, true) == LXD_CMP_LESS)
        SetCurrent(nullptr);
}

bool LxdSupplierNode::PlaceAtText(const std::wstring* text) {
    SetCurrent(nullptr);
    LxdListDS* list = List();
    if (!list) return false;
    if (!text) {
        Restart();
        return m_current != nullptr;
    }
    SetCurrent(list->GetByString(*text, DWORD(m_low), DWORD(m_high), false));
    if (!m_current) {
        m_trial = m_weight = m_resultCount;
        return false;
    }
    m_trial = m_weight = ClampedPosition();
    return true;
}

void LxdSupplierNode::React(IR code, LxdDO* object) {
    switch (code) {
    case LxdListDS::IR_BEFORE:
    case LxdListDS::IR_BEYOND:
        if (!m_selfSearching || m_trialPending) TrialResult(code == LxdListDS::IR_BEYOND, object);
        break;
    case LxdListDS::IR_RESTART:
        if (!m_selfSearching) Tell(code, object);
        ResetSearch();
        break;
    case LxdListDS::IR_DONE: {
        LxdDO* given = m_selfSearching ? nullptr : Tell(code, object);
        ResetSearch();
        if (given) {
            // The supplier keeps what it gave; the node goes on from a copy of it.
            SetCurrent(given->clone());
            Fetch(nullptr);
        }
        break;
    }
    case LxdListDS::IR_DROP_LESS:
        DropIfLessThan(object);
        break;
    case LxdListDS::IR_TRIAL:
        if (!m_selfSearching) Tell(code, object);
        m_trialPending = true;
        break;
    case LxdListDS::IR_PLACE:
    case LxdListDS::IR_RESTART_AND_PLACE:
        PlaceAt(object, code);
        break;
    }
}
