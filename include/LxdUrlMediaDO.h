#pragma once
// A web item of the briefcase or a binder: a media object that points to a web address (kind 9)
// or to its saved offline copy (kind 16). This is the part the factory and the data-object layer
// rely on; the record, identity and saved-copy operations join it with the media subsystem.
#include "LxdExport.h"
#include <string>

#include "LxdMediaDO.h"

class LXD_API LxdUrlMediaDO : public LxdMediaDO {
public:
    // A new, empty item of kind 9.
    LxdUrlMediaDO();
    LxdUrlMediaDO(const LxdUrlMediaDO& other);
    LxdUrlMediaDO& operator=(const LxdUrlMediaDO& other);
    ~LxdUrlMediaDO() override;

    LxdUrlMediaDO* clone() const override;

    virtual void SetURL(std::wstring url);
    // The stored address.
    virtual std::wstring GetURL(bool webAddress, bool withPage);
    // The browser frame the host opens the item in; not stored.
    virtual void SetTargetFrame(std::wstring frame);
    virtual std::wstring GetTargetFrame();

protected:
    std::wstring m_targetFrame;
    std::wstring m_url;
};
