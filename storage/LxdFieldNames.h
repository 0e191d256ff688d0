#pragma once
// Field and index-tag names of the library's tables, as the xBase engine is given them. Each
// identifier is its own text (lxd::fld::ID is "ID"); a name standing in both groups is a separate
// constant in each. Constant data: usable from any initialiser.
#include <span>

// Field names, in declaration order.
// clang-format off
#define LXD_FIELD_NAMES(X)                                                                                   \
    X(DOTYPE) X(ID) X(NUMCHILD) X(CHILDNUM) X(PARENTID) X(BOOKID) X(NAME) X(NAMESORT) X(BOOKNAME)            \
    X(LASTNAME) X(FIRSTNAME) X(PASSWORD) X(DELETEABLE) X(MOTYPE) X(MOID) X(BOOKSTAT) X(NEWSTAT)              \
    X(BOOKPATH) X(BOOKCHANGE) X(BOOKTYPE) X(BOOKSOURCE) X(TEMPNAME) X(TBLTYPE) X(ISBN) X(MEDIATYP)           \
    X(USERNOTE) X(COPYDATE) X(COPYOWNR) X(LANG) X(VERSION) X(AUTHOR) X(MEDIADBID) X(VIEWDATA) X(VIEWDATA2)   \
    X(CAPTION) X(HOTSPOT) X(FORMAT) X(FORMAT2) X(LOCATION) X(LOCATION2) X(DUPLICAT) X(COUNT) X(QRYNAME)      \
    X(QRYTYPE) X(VALUE) X(SHELFTYP) X(INTRNAME) X(DESCRIPT) X(EMBEDLIST) X(REFLIST) X(URL) X(CPYRGHTID)      \
    X(PHOTOGRID) X(IDLIST) X(UPDTSEQ) X(UPDTACTION) X(PARAGRPHNO) X(HTMLLEVEL) X(UPDSTATUS) X(SUCCEEDED)     \
    X(REPORTSEQ) X(PURCHTYPE) X(PRSITEID) X(PRSITENAME) X(PURCHDATE) X(PURCHNUM) X(REDOWNLOAD)               \
    X(DNLOADURL) X(DNLOADSIZE) X(DNLOADUSER) X(DNLOADPWD) X(NBRUPDATES) X(UPDPERIOD) X(MAXUPDVERS)           \
    X(MAXUPDDATE) X(BACKEDUP) X(INSTALLED) X(SIZEVAL) X(RIGHTSID) X(PACKETID) X(CREATDATE) X(MODDATE)        \
    X(CONTENT) X(RESERVED) X(DISKNAME) X(FULLSIZE) X(COMPCTSIZE) X(COPYMEDIA) X(VDATASIZE) X(DATADIRSIZ)     \
    X(INSTACTION) X(INSTSTATUS) X(DISKNUM) X(ROWNUM)
// clang-format on

// Index-tag names, in declaration order.
// clang-format off
#define LXD_TAG_NAMES(X)                                                                                     \
    X(ID) X(TREE) X(BOOKID) X(ISBN) X(NAME) X(MEDIADBID) X(UMDBID) X(UPDTSEQ) X(FULLMOID) X(NAMESEQ)         \
    X(MEDIA) X(QRYNAME) X(PACKTNAME) X(ARTCLENAME) X(NAMEAUTHOR) X(BINDIMP) X(ROWNUMBER)
// clang-format on

#define LXD_DECLARE_NAME(name) inline constexpr char name[] = #name;

namespace lxd::fld {
LXD_FIELD_NAMES(LXD_DECLARE_NAME)
// Every field name, in declaration order.
std::span<const char* const> All();
} // namespace lxd::fld

namespace lxd::tag {
LXD_TAG_NAMES(LXD_DECLARE_NAME)
// Every tag name, in declaration order.
std::span<const char* const> All();
} // namespace lxd::tag

#undef LXD_DECLARE_NAME
