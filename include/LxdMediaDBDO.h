#pragma once
// An item of the media database as a data object (kind 10): the item's id and the book's media
// object that shows it, to which names, scores and binder copies are passed on. This is the part
// the factory and the id lists rely on; the record fields and page operations join it with the
// media-database subsystem.
#include "LxdExport.h"
#include <memory>

#include "LxdMediaDO.h"

class LXD_API LxdMediaDBDO : public LxdMediaDO {
public:
    // Kind 10, supplier kind 8, no id, no media object.
    LxdMediaDBDO();
    // As the default, with a copy of the id (none for null).
    explicit LxdMediaDBDO(const LxdDOID* id);
    // Its own copies of the id and of the media object.
    LxdMediaDBDO(const LxdMediaDBDO& other);
    LxdMediaDBDO& operator=(const LxdMediaDBDO&) = delete;
    ~LxdMediaDBDO() override;

    LxdMediaDBDO* clone() const override;
    // The item's id; with `create` and none yet, an id of 0xFFFFFFFF is made first.
    LxdDOID* GetID(std::wstring* which, bool create) override;
    // Keeps a copy of the id; false for null.
    bool SetID(LxdDOID* id) override;
    // Stores the flag and passes it to the media object.
    void UseLongName(bool use) override;
    // The media object's answer; false without one.
    bool SetOverrideIsPlayable(WORD format, bool playable) override;
    // The media object's score (this object's own without one).
    unsigned char GetScore() const override;
    // A clone of the media object, owned by the caller; null without one.
    LxdDO* ConvertForBinder() override;

    // Replaces the media object by a clone of `object` and takes its name; false (and no media
    // object) when the object is not a media object. The caller keeps `object`.
    bool SetMediaDO(LxdDO* object);
    // The media object, still owned by this object; null before SetMediaDO.
    LxdMediaDO* GetMediaDO();

protected:
    std::unique_ptr<LxdDOID> m_mediaDBID;
    std::unique_ptr<LxdMediaDO> m_mediaDO;
};
