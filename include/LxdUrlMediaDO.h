#pragma once
// A web item of the briefcase or a binder: a media object that points to a web address (kind 9)
// or to its saved offline copy (kind 16), stored as a record of the briefcase table. Its id is
// always a binder id, the record's ID; the saved copy of the item with id n lives in the
// library's binder-imports folder n, its page "Index.html".
#include "LxdExport.h"
#include <cstdint>
#include <memory>
#include <string>

#include "LxdMediaDO.h"
#include "lxu/internet.h"

class LxdBriefCase;
enum eUpdateAction : std::int32_t;

// The file name of a saved copy's page, "Index.html".
LXD_API const std::wstring& GetUrlItemPage_constant();

class LXD_API LxdUrlMediaDO : public LxdMediaDO {
public:
    // A new, empty item of kind 9.
    LxdUrlMediaDO();
    // The same empty item; the text is not used.
    explicit LxdUrlMediaDO(std::wstring& unused);
    // The briefcase's record of `id`, when its table opens and holds it; else an empty item.
    LxdUrlMediaDO(LxdBriefCase* briefcase, LxdBinderID* id);
    LxdUrlMediaDO(const LxdUrlMediaDO& other);
    LxdUrlMediaDO& operator=(const LxdUrlMediaDO& other);
    ~LxdUrlMediaDO() override;

    LxdUrlMediaDO* clone() const override;
    // The media comparison; where it finds the two equal, the web addresses of two URL items.
    eCompareResult Compare(LxdDO& other, bool full) override;
    // Another URL item of the same kind: for saved items ids of the same value, else equal URLs.
    bool IsSameDO(LxdDO& other) override;
    // The library: the factory itself, or the library of the briefcase that it is.
    void Init(LxdDSFactory* factory) override;
    // ID, DOTYPE, DESCRIPT and URL, then the name and tree place.
    bool LoadData(LxdTable* table) override;
    // DESCRIPT, URL and the name fields; the tree fields belong to the tree supplier. An item
    // without an id takes the current record's ID first.
    bool SaveData(LxdTable* table) override;
    // With `create` and no id yet, a binder id 0xFFFFFFFF (no record yet) is made first.
    LxdDOID* GetID(std::wstring* which, bool create) override;
    // Only a binder id is taken (a copy); any other id class: false, nothing changed.
    bool SetID(LxdDOID* id) override;
    // 16 for an item whose URL lies in the binder-imports folder, else the stored kind.
    eDOType GetDOType() const override;
    // 16 for a saved item, 12 otherwise.
    int GetMediaType() const override;

    virtual void SetURL(std::wstring url);
    // A saved item with an id, unless `webAddress`: the saved copy's folder, with `withPage`
    // followed by a separator and the page's name. Otherwise the stored address.
    virtual std::wstring GetURL(bool webAddress, bool withPage);
    // The browser frame the host opens the item in; not stored.
    virtual void SetTargetFrame(std::wstring frame);
    virtual std::wstring GetTargetFrame();
    // Saves the page at the web address into the item's folder (the item needs its id) and adds
    // it to the briefcase's collection. On failure `cancelled` tells whether the user stopped it;
    // the item stays a saved item, its folder perhaps partial, until CancelFreeze.
    virtual bool FreezeUrl(LxuTransferCallback progress, void* context, bool* cancelled, LxdLibrary* library);
    // Kind 9 again, the saved copy removed; false for an item that is not saved.
    virtual bool UnfreezeURL(LxdLibrary* library);
    // A deleted saved item takes its saved copy with it.
    bool AboutToDeleteDOFromDB() override;

    // Before a saving: kind 16, the name, the binder-imports folder (made when missing).
    bool PrepareForFreeze(LxdLibrary* library, std::wstring& name);
    // After a failed or abandoned saving: the name, kind 9.
    bool CancelFreeze(std::wstring& name);
    // Copies the saved copy of `source` into this item's folder and adds it to the collection.
    bool CopyBinderImport(LxdMediaDO* source);
    // Adds, deletes or updates this item's saved page in the briefcase's collection.
    bool UpdateQueryForBinderImport(eUpdateAction action);

    std::wstring GetDescription() const;
    void SetDescription(const std::wstring& description);

protected:
    std::wstring m_targetFrame;
    std::wstring m_url;
    std::wstring m_description;
    std::unique_ptr<LxdBinderID> m_itemID;
    std::wstring m_savedCopyFolder;
    // A failed saving never reached the collection: its removal has nothing to delete there.
    bool m_notInCollection = false;

private:
    // Removes the saved copy of a saved item (its own id's folder only) and its document in the
    // collection; true when nothing was left to remove.
    bool DeleteFrozenData();
    // An id of a stored record (not the "no record yet" id of a new item).
    bool HasRecordID() const;
};
