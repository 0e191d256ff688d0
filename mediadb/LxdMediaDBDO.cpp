// The media-database item: its id and the media object it wraps.
#include "LxdMediaDBDO.h"

namespace {

constexpr DWORD kNoRecord = 0xFFFFFFFF;
constexpr eDSType kMediaDBSupplier = static_cast<eDSType>(8);

// A clone kept only when it is a media object.
std::unique_ptr<LxdMediaDO> MediaClone(const LxdDO* object) {
    std::unique_ptr<LxdDO> copy(object ? object->clone() : nullptr);
    if (auto* media = dynamic_cast<LxdMediaDO*>(copy.get())) {
        copy.release();
        return std::unique_ptr<LxdMediaDO>(media);
    }
    return nullptr;
}

} // namespace

LxdMediaDBDO::LxdMediaDBDO() {
    m_doType = LXD_DO_MEDIADB;
    m_dsType = kMediaDBSupplier;
}

LxdMediaDBDO::LxdMediaDBDO(const LxdDOID* id) : m_mediaDBID(id ? id->clone() : nullptr) {
    m_doType = LXD_DO_MEDIADB;
}

LxdMediaDBDO::LxdMediaDBDO(const LxdMediaDBDO& other)
    : LxdMediaDO(other), m_mediaDBID(other.m_mediaDBID ? other.m_mediaDBID->clone() : nullptr),
      m_mediaDO(MediaClone(other.m_mediaDO.get())) {}

LxdMediaDBDO::~LxdMediaDBDO() = default;

LxdMediaDBDO* LxdMediaDBDO::clone() const { return new LxdMediaDBDO(*this); }

LxdDOID* LxdMediaDBDO::GetID(std::wstring*, bool create) {
    if (!m_mediaDBID && create) m_mediaDBID = std::make_unique<LxdDOID>(kNoRecord);
    return m_mediaDBID.get();
}

bool LxdMediaDBDO::SetID(LxdDOID* id) {
    if (!id) return false;
    m_mediaDBID.reset(id->clone());
    return true;
}

void LxdMediaDBDO::UseLongName(bool use) {
    LxdMediaDO::UseLongName(use);
    if (m_mediaDO) m_mediaDO->UseLongName(use);
}

bool LxdMediaDBDO::SetOverrideIsPlayable(WORD format, bool playable) {
    return m_mediaDO && m_mediaDO->SetOverrideIsPlayable(format, playable);
}

unsigned char LxdMediaDBDO::GetScore() const { return m_mediaDO ? m_mediaDO->GetScore() : LxdMediaDO::GetScore(); }

LxdDO* LxdMediaDBDO::ConvertForBinder() { return m_mediaDO ? m_mediaDO->clone() : nullptr; }

bool LxdMediaDBDO::SetMediaDO(LxdDO* object) {
    m_mediaDO = MediaClone(object);
    if (!m_mediaDO) return false;
    SetName(m_mediaDO->GetName(0, false));
    return true;
}

LxdMediaDO* LxdMediaDBDO::GetMediaDO() { return m_mediaDO.get(); }
