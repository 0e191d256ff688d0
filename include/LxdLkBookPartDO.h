#pragma once
// A media object that stands for a part of a book in the publishing tool. The host makes it with
// the kind of part (whose values only the host defines) and hands it to code that expects a media
// object; the library never makes one itself.
#include "LxdExport.h"

#include "LxdMediaDO.h"

class LXD_API LxdLkBookPartDO : public LxdMediaDO {
public:
    // The kinds of book part, as the host numbers them.
    using eLkBookPart = std::uint32_t;

    explicit LxdLkBookPartDO(eLkBookPart part);
    LxdLkBookPartDO(const LxdLkBookPartDO& other);
    LxdLkBookPartDO& operator=(const LxdLkBookPartDO& other);
    ~LxdLkBookPartDO() override;

    LxdLkBookPartDO* clone() const override;
    // Always 9.
    int GetMediaType() const override;
    eLkBookPart GetBookPart() const;

private:
    eLkBookPart m_part;
};
