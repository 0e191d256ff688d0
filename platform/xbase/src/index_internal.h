#pragma once
// The index layer's handles: an open .cdx file with its tags, each tag with its compiled key
// and filter expressions and its tree.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <xbase/index.h>

#include "cdx_file.h"
#include "cdx_tree.h"
#include "data4_internal.h"
#include "expr.h"

struct TAG4 {
    INDEX4* index = nullptr;
    std::string name;       // as the directory holds it (upper case)
    std::uint32_t headerOffset = 0;
    xbase_internal::cdx::Header header; // definition as read or written
    std::unique_ptr<xbase_internal::Expression> key;
    std::unique_ptr<xbase_internal::Expression> filter; // null when none
    std::unique_ptr<xbase_internal::cdx::Tree> tree;
    xbase_internal::cdx::Cursor cursor; // where this handle's last move in the tag ended
    xbase_internal::cdx::Entry last;    // the entry of that move, while the file is unchanged
    std::uint64_t lastStamp = 0;
    bool stale = false;     // another handle rebuilt the file without this tag as it was

    bool Unique() const { return (header.options & xbase_internal::cdx::kOptUnique) != 0; }
    bool Descending() const { return header.descending; }
    bool General() const { return header.collation == xbase_internal::cdx::Collation::General; }
    std::uint16_t KeyLength() const { return header.keyLength; }
};

struct INDEX4 {
    DATA4* data = nullptr;
    std::string path;       // OS path
    std::unique_ptr<xbase_internal::cdx::File> file;
    std::vector<std::unique_ptr<TAG4>> tags;
    std::uint64_t generation = 0; // file generation the tags were checked against
};

namespace xbase_internal {

// The record layout as expressions see it.
std::vector<ExprField> ExprFields(const DATA4* d);
// Compiles a tag's key expression (character) and filter (logical, or none when empty).
// 0, or XB_ERR_EXPR with the reason in `why`.
int CompileTag(const DATA4* d, const std::string& expression, const std::string& filter,
               std::unique_ptr<Expression>& key, std::unique_ptr<Expression>& cond, std::string& why);
// The key of a record image in a tag, folded for the general collation.
std::string TagKey(const TAG4& t, const char* record);
// Whether a record image belongs in a tag (its filter holds).
bool TagHolds(const TAG4& t, const char* record);
// Folds bytes through the code page's case map (the general collation).
void FoldKey(std::string& key);

// Records a failure in the context and gives its engine code; `status` is an engine code or a
// status of the index file (which is mapped). The message is kept for IndexLastMessage().
int IndexFail(const DATA4* d, int status, const std::string& message = std::string());
// The message of the latest failure of the index layer in this thread.
const std::string& IndexLastMessage();
// Engine code of an index status (0 for kOk and the other non-errors).
int IndexCode(int status);
// Reads the tags of an open index file into `index`. 0 or an engine error code.
int LoadTags(INDEX4* index);
// Checks, once the file has changed under the handle, that every tag is still the one this
// handle knows; tags that are not are marked stale, and tags added meanwhile are taken up.
// 0 or an engine error code.
int RefreshTags(INDEX4* index);
// A usable tag: an index a writer left part way repaired, RefreshTags done and the tag not
// stale. 0 or an engine error code.
int CheckTag(TAG4* tag);
// Reads the tags of an index file just opened; one a writer left in the middle of an update is
// rebuilt first when the handle may write it, else only its tag definitions are read (and its
// tag operations give XB_ERR_INDEX until a writer has rebuilt it). 0 or an engine error code.
int OpenIndexTags(INDEX4* index);
// Rebuilds the index from the records when a writer left it in the middle of an update, under
// the exclusive lock; 0 when it is sound or was rebuilt, XB_ERR_INDEX when the handle may not
// write it. 0 or an engine error code.
int RepairInterrupted(INDEX4* index);
// A tag of the index was found damaged: a handle that may write the file leaves it as a writer
// that died would, so that the next tag operation rebuilds it.
void LeaveForRepair(INDEX4& index);
// Builds every tree of the index anew from the records, with the definitions of its tags as the
// handle knows them; the tag handles stay valid. Inside a write session, or opening its own.
// 0 or an engine error code.
int RebuildTags(INDEX4* index);

// The first or last entry in the tag's own order (a descending tag runs the tree backwards).
int TagEdge(TAG4& t, bool first, cdx::Entry& out);
// The neighbour of a position in the tag's own order.
int TagStep(TAG4& t, const cdx::Entry& at, bool forward, cdx::Entry& out);
// The tag position of the handle's current record: the entry the handle's last move in the tag
// stood on while nothing changed since, else the record's key as the file holds the record.
// False when the handle stands on no record.
bool CurrentPosition(DATA4* d, const TAG4& t, cdx::Entry& out);
// Stands the handle on an entry's record, remembering the entry. 0 or an engine code.
int StandOn(DATA4* d, TAG4& t, const cdx::Entry& e);
// Maps a failed tree call to an engine code (recording the message); kOk and kEnd give 0. A
// damaged tree is left for the repair (LeaveForRepair).
int TreeFail(TAG4& t, int status);

// Hands a record change to the undo journal of a running transaction.
void JournalRecord(DATA4* d, std::int32_t recNo, const char* oldImage);
// Forgets a data handle that closes: its journal entries go to another handle on the file.
void JournalForgetHandle(DATA4* d);
// Drops the journal of a file whose records were renumbered.
void JournalFileRenumbered(DATA4* d);

} // namespace xbase_internal
