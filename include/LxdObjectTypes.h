#pragma once
// Kind codes shared by the data objects, their suppliers and the subsystems that make them.
// Every enumeration is 32 bits wide, so a code read from a table or passed by a host keeps its
// value even when no enumerator names it.
#include <cstdint>

// The kind of a record; stored as one byte in its table's DOTYPE field. 13 has no class.
enum eDOType : std::int32_t {
    LXD_DO_NONE = 0,
    LXD_DO_BOOK = 1,
    LXD_DO_BINDER = 2,
    LXD_DO_BOOKSHELF = 3,
    LXD_DO_LQMEDIA = 4,              // an article or media object of a native book
    LXD_DO_QRY_HIERARCHICAL = 5,     // a query tree value
    LXD_DO_QRY_STRING = 6,
    LXD_DO_QRY_ID = 7,
    LXD_DO_QRY_TYPE = 8,
    LXD_DO_URL_MEDIA = 9,
    LXD_DO_MEDIADB = 10,             // an item of the media database
    LXD_DO_LQMEDIA_UPDATE = 11,      // an article of an update packet
    LXD_DO_BOOK_RIGHTS = 12,
    LXD_DO_ANNOTATION = 14,
    LXD_DO_ANNOTATION_PACKET = 15,
    LXD_DO_SAVED_URL_MEDIA = 16,     // a URL item stored as an offline copy
    LXD_DO_QRY_DATE = 17,
    LXD_DO_QRY_FIXED = 18,
    LXD_DO_SWAP = 19,                // a disk-swap record
    LXD_DO_NETWORK_USER = 20,
    LXD_DO_LAST = LXD_DO_NETWORK_USER
};

// The kind under which a supplier factory hands out a supplier (and that a data object keeps of
// the supplier that made it). Each factory names the kinds it serves.
enum eDSType : std::int32_t {
    LXD_DS_NONE = 0
};

// How objects are ordered before their names are compared.
enum eSortType : std::int32_t {
    LXD_SORT_BY_NAME = 1,
    LXD_SORT_BY_MEDIA_TYPE = 2,
    LXD_SORT_BY_SHELF_TYPE = 3
};

// The answer of a comparison between two data objects.
enum eCompareResult : std::int32_t {
    LXD_CMP_LESS = 0,
    LXD_CMP_EQUAL = 1,
    LXD_CMP_GREATER = 2,
    LXD_CMP_NOT_COMPARABLE = 3 // the other object is of a class this one cannot compare with
};

// How a tree node is shown; loading a record sets one of the two named states.
enum eCollapseStatus : std::int32_t {
    LXD_COLLAPSE_HAS_CHILDREN = 0,
    LXD_COLLAPSE_NO_CHILDREN = 2
};

// How a book stands on the hard disk compared with the product disk.
enum eBookInstallStatus : std::int32_t {
    LXD_INSTALL_NONE = 0,
    LXD_INSTALL_FULL = 1,
    LXD_INSTALL_FULL_DISK_OLDER = 2,
    LXD_INSTALL_FULL_DISK_NEWER = 3,
    LXD_INSTALL_COMPACT = 4,
    LXD_INSTALL_COMPACT_DISK_OLDER = 5,
    LXD_INSTALL_COMPACT_DISK_NEWER = 6,
    LXD_INSTALL_NOT_INSTALLED = 7
};

// An action on one installed book (also a wish: keep, full, compact, remove).
enum eBookChange : std::int32_t {
    LXD_CHANGE_NONE = 0,
    LXD_CHANGE_KEEP = 1,
    LXD_CHANGE_INSTALL_FULL = 2,
    LXD_CHANGE_INSTALL_COMPACT = 3,
    LXD_CHANGE_REMOVE = 4,
    LXD_CHANGE_FULL_TO_COMPACT = 5,
    LXD_CHANGE_COMPACT_TO_FULL = 6
};
