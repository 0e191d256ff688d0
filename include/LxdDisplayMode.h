/*
 * Names the bits of the 32-bit display mode once, in two macro lists, and expands each list into
 * whatever form is needed. A first pass turns the entries into compile-time DWORD constants, a
 * second declares the C-linkage functions a host calls, and the row struct describes the same
 * entries as data. The predicates at the end work on the constants. The order counts: constants of
 * single bits must exist before the combinations that or them together, and both before the
 * predicates. The two list macros stay defined after the header, so an including file can expand
 * them again, while the helper macros are withdrawn.
 */
#pragma once
// The display mode: the 32-bit switch board that tells an article or media object what output to
// make (screen page, print, export, on-line site page, publishing-tool text, a string instead of a
// file). Every named value comes from the one list below: single bits in increasing order, then
// the combinations. The host reads them through the exported Get_DM_* functions; our own code uses
// the constants and the predicates at the end instead of open-coded masks.
#include "LxdExport.h"
#include <span>

#include "lxu/types.h"

// X(name, value, accessor): accessor is `yes` (its own Get_ function), `no` (none: the bit of
// additions is internal) or `shared` (value names the entry whose Get_ body it shares).
#define LXD_DISPLAY_MODE_BITS(X)                                                                        \
    X(DM_NO_INTERNAL_LINKS, 0x00000001u, yes)                                                          \
    X(DM_NO_EXTERNAL_LINKS, 0x00000002u, yes)                                                          \
    X(DM_SCREEN, 0x00000004u, yes)                                                                     \
    X(DM_PRINTABLE_MEDIA, 0x00000008u, yes)                                                            \
    X(DM_UNPRINTABLE_MEDIA, 0x00000010u, yes)                                                          \
    X(DM_COPYRIGHT, 0x00000020u, yes)                                                                  \
    X(DM_MARK_ADDITIONS, 0x00000040u, no)                                                              \
    X(DM_MERGE_ONLY_CHILDREN, 0x00000080u, yes)                                                        \
    X(DM_HIGHLIGHT_QUERY_RESULTS, 0x00000100u, yes)                                                    \
    X(DM_ANNOTATIONS, 0x00000200u, yes)                                                                \
    X(DM_NO_MAIN_TITLE, 0x00000400u, yes)                                                              \
    X(DM_LINKS_TO_CHILDREN_HTML, 0x00000800u, yes)                                                     \
    X(DM_LINKS_TO_CHILDREN_MEDIA, 0x00001000u, yes)                                                    \
    X(DM_COPY_MEDIA_TO_SUBDIRS, 0x00002000u, yes)                                                      \
    X(DM_OVERWRITE_MEDIA_FILES, 0x00004000u, yes)                                                      \
    X(DM_NO_COMMENTS, 0x00008000u, yes)                                                                \
    X(DM_REPLACE_HYPERLINKS_WITH_FILES, 0x00010000u, yes)                                              \
    X(DM_CREATE_FILE_PER_ARTICLE, 0x00020000u, yes)                                                    \
    X(DM_ANCHORS_FOR_CHILDREN, 0x00040000u, yes)                                                       \
    X(DM_DISABLE_MERGE, 0x00080000u, yes)                                                              \
    X(DM_OUTPUT_TO_WSTRING, 0x00100000u, yes)                                                          \
    X(DM_NO_IMAGES, 0x00200000u, yes)                                                                  \
    X(DM_PRINT, 0x00400000u, yes)                                                                      \
    X(DM_EXPORT, 0x00800000u, yes)                                                                     \
    X(DM_ARTICLE, 0x01000000u, yes)                                                                    \
    X(DM_BINDER, 0x02000000u, yes)                                                                     \
    X(DM_REWRITE_HTML, 0x04000000u, yes)                                                               \
    X(DM_DOC, 0x08000000u, yes)                                                                        \
    X(DM_ONLINE, 0x10000000u, yes)                                                                     \
    X(DM_LEXI_KERN, 0x20000000u, yes)                                                                  \
    X(DM_HTML_BODY_ONLY, 0x40000000u, yes)                                                             \
    X(DM_RELATIVE_PATH_TO_MEDIA, 0x80000000u, yes)

// An entry may use only names from the bit list or from entries above it, because each becomes a
// constant initialised in this order: DM_PRINT_ARTICLE_DOC needs DM_PRINT_ARTICLE_HTML first, and
// gives 0x01400228 | 0x08000000 = 0x09400228. A value must hold no bare comma, which would split
// the macro argument. DM_DISPLAY (0x00041B3C) and DM_DISPLAY_READ_MODE (0x0004033C) differ exactly
// by DM_LINKS_TO_CHILDREN (0x00001800). DM_EXPORT_BINDER_HANDHELD equals DM_EXPORT_BINDER_HTML, so
// a mode value alone cannot tell those two apart.
#define LXD_DISPLAY_MODE_COMBINATIONS(X)                                                                \
    X(DM_ALL_MEDIA, DM_PRINTABLE_MEDIA | DM_UNPRINTABLE_MEDIA, yes)                                    \
    X(DM_LINKS_TO_CHILDREN, DM_LINKS_TO_CHILDREN_HTML | DM_LINKS_TO_CHILDREN_MEDIA, yes)              \
    X(DM_DISPLAY,                                                                                      \
      DM_SCREEN | DM_PRINTABLE_MEDIA | DM_UNPRINTABLE_MEDIA | DM_COPYRIGHT | DM_HIGHLIGHT_QUERY_RESULTS \
          | DM_ANNOTATIONS | DM_LINKS_TO_CHILDREN_HTML | DM_LINKS_TO_CHILDREN_MEDIA                    \
          | DM_ANCHORS_FOR_CHILDREN,                                                                   \
      yes)                                                                                             \
    X(DM_DISPLAY_READ_MODE,                                                                            \
      DM_SCREEN | DM_PRINTABLE_MEDIA | DM_UNPRINTABLE_MEDIA | DM_COPYRIGHT | DM_HIGHLIGHT_QUERY_RESULTS \
          | DM_ANNOTATIONS | DM_ANCHORS_FOR_CHILDREN,                                                  \
      yes)                                                                                             \
    X(DM_PRINT_ARTICLE_HTML, DM_PRINTABLE_MEDIA | DM_COPYRIGHT | DM_ANNOTATIONS | DM_PRINT | DM_ARTICLE, \
      yes)                                                                                             \
    X(DM_PRINT_ARTICLE_DOC, DM_PRINT_ARTICLE_HTML | DM_DOC, yes)                                       \
    X(DM_PRINT_BINDER_HTML,                                                                            \
      DM_PRINTABLE_MEDIA | DM_MERGE_ONLY_CHILDREN | DM_ANNOTATIONS | DM_NO_MAIN_TITLE | DM_PRINT        \
          | DM_BINDER,                                                                                 \
      yes)                                                                                             \
    X(DM_PRINT_BINDER_DOC, DM_PRINT_BINDER_HTML | DM_DOC, yes)                                         \
    X(DM_EXPORT_ARTICLE_HTML,                                                                          \
      DM_NO_INTERNAL_LINKS | DM_COPYRIGHT | DM_ANNOTATIONS | DM_LINKS_TO_CHILDREN_HTML | DM_NO_COMMENTS \
          | DM_ANCHORS_FOR_CHILDREN | DM_NO_IMAGES | DM_EXPORT | DM_ARTICLE,                           \
      yes)                                                                                             \
    X(DM_EXPORT_ARTICLE_DOC,                                                                           \
      DM_NO_INTERNAL_LINKS | DM_COPYRIGHT | DM_ANNOTATIONS | DM_LINKS_TO_CHILDREN_HTML                  \
          | DM_ANCHORS_FOR_CHILDREN | DM_NO_IMAGES | DM_EXPORT | DM_ARTICLE | DM_DOC,                  \
      yes)                                                                                             \
    X(DM_EXPORT_ARTICLE_HANDHELD,                                                                      \
      DM_NO_INTERNAL_LINKS | DM_COPYRIGHT | DM_ANNOTATIONS | DM_NO_COMMENTS | DM_OUTPUT_TO_WSTRING      \
          | DM_NO_IMAGES | DM_EXPORT | DM_ARTICLE,                                                     \
      yes)                                                                                             \
    X(DM_EXPORT_BINDER_HTML,                                                                           \
      DM_NO_INTERNAL_LINKS | DM_COPYRIGHT | DM_MERGE_ONLY_CHILDREN | DM_ANNOTATIONS | DM_NO_MAIN_TITLE  \
          | DM_LINKS_TO_CHILDREN_HTML | DM_NO_COMMENTS | DM_ANCHORS_FOR_CHILDREN | DM_NO_IMAGES         \
          | DM_EXPORT | DM_BINDER,                                                                     \
      yes)                                                                                             \
    X(DM_EXPORT_BINDER_DOC,                                                                            \
      DM_NO_INTERNAL_LINKS | DM_MERGE_ONLY_CHILDREN | DM_ANNOTATIONS | DM_NO_MAIN_TITLE                 \
          | DM_LINKS_TO_CHILDREN_HTML | DM_ANCHORS_FOR_CHILDREN | DM_NO_IMAGES | DM_EXPORT | DM_BINDER  \
          | DM_DOC,                                                                                    \
      yes)                                                                                             \
    X(DM_EXPORT_BINDER_HANDHELD, DM_EXPORT_BINDER_HTML, shared)                                        \
    X(DM_READ_ARTICLE, DM_NO_COMMENTS | DM_ANCHORS_FOR_CHILDREN | DM_ARTICLE, yes)                     \
    X(DM_READ_ARTICLE_DISPLAY,                                                                         \
      DM_SCREEN | DM_LINKS_TO_CHILDREN_HTML | DM_NO_COMMENTS | DM_ANCHORS_FOR_CHILDREN | DM_ARTICLE,    \
      yes)                                                                                             \
    X(DM_ONLINE_COMPILE,                                                                               \
      DM_PRINTABLE_MEDIA | DM_UNPRINTABLE_MEDIA | DM_COPY_MEDIA_TO_SUBDIRS | DM_NO_COMMENTS            \
          | DM_REPLACE_HYPERLINKS_WITH_FILES | DM_ANCHORS_FOR_CHILDREN | DM_OUTPUT_TO_WSTRING           \
          | DM_ONLINE,                                                                                 \
      yes)

// The accessor column is ignored here, so DM_MARK_ADDITIONS gets a constant although it gets no
// function, and a `shared` entry simply takes the value of the entry it names. With `inline` the
// constants are one object each across the files that include the header, and `constexpr` lets
// them serve in case labels and in the constexpr predicates below.
#define LXD_DISPLAY_MODE_CONSTANT(name, value, accessor) inline constexpr DWORD name = (value);
// The bits are expanded before the combinations because the combinations' initialisers refer to
// these constants; swapping the two lines would leave undeclared names.
LXD_DISPLAY_MODE_BITS(LXD_DISPLAY_MODE_CONSTANT)
LXD_DISPLAY_MODE_COMBINATIONS(LXD_DISPLAY_MODE_CONSTANT)
#undef LXD_DISPLAY_MODE_CONSTANT

// The host's accessors, one per named value that has one.
#define LXD_DISPLAY_MODE_ACCESSOR_yes(name) LXD_API DWORD Get_##name();
#define LXD_DISPLAY_MODE_ACCESSOR_shared(name) LXD_API DWORD Get_##name();
#define LXD_DISPLAY_MODE_ACCESSOR_no(name)
#define LXD_DISPLAY_MODE_ACCESSOR(name, value, accessor) LXD_DISPLAY_MODE_ACCESSOR_##accessor(name)
extern "C" {
// The accessor word is pasted onto the macro name to choose the declaration: X(DM_SCREEN,
// 0x00000004u, yes) becomes LXD_API DWORD Get_DM_SCREEN(); while `no` expands to nothing. `yes`
// and `shared` declare alike, since sharing concerns the body only. Any other word names no macro
// and does not compile. With C linkage the exported names carry no C++ mangling, so renaming an
// entry also renames the function a host looks up.
LXD_DISPLAY_MODE_BITS(LXD_DISPLAY_MODE_ACCESSOR)
LXD_DISPLAY_MODE_COMBINATIONS(LXD_DISPLAY_MODE_ACCESSOR)
}
#undef LXD_DISPLAY_MODE_ACCESSOR
#undef LXD_DISPLAY_MODE_ACCESSOR_yes
#undef LXD_DISPLAY_MODE_ACCESSOR_shared
#undef LXD_DISPLAY_MODE_ACCESSOR_no

// One named value as the table lists it.
struct LXD_API LxdDisplayModeName {
    // A plain pointer that the struct never frees; a copied row points to the same text.
    const char* name;
    // Not a unique key: DM_EXPORT_BINDER_HTML and DM_EXPORT_BINDER_HANDHELD are both 0x02A48EA1,
    // so a search by value in list order meets the HTML name first.
    DWORD value;
    // In the lists, DM_MARK_ADDITIONS is the only entry marked `no`; a `shared` entry has a
    // function of its own name too.
    bool hasAccessor;
    // Agrees with the bit count of the value: entries of the first list have exactly one bit set,
    // those of the second at least two.
    bool combination;
};

// Every named value, single bits first in increasing order, then the combinations.
LXD_API std::span<const LxdDisplayModeName> LxdDisplayModeNames();

namespace lxd {

// Any of the bits is set.
constexpr bool HasAny(DWORD mode, DWORD bits) { return (mode & bits) != 0; }
// All of the bits are set.
constexpr bool HasAll(DWORD mode, DWORD bits) { return (mode & bits) == bits; }
// The mode is the value and nothing more.
constexpr bool IsExactly(DWORD mode, DWORD value) { return mode == value; }

// The export combinations include the copyright bit, which the page road clears when the object
// appends no copyright; an export without it is still the same export, so the copyright bit is
// left out of these tests.
constexpr bool IsExportWithoutCopyrightBit(DWORD mode, DWORD exportMode) { return HasAll(mode, exportMode & ~DM_COPYRIGHT); }
constexpr bool IsHandheldExport(DWORD mode) { return IsExportWithoutCopyrightBit(mode, DM_EXPORT_ARTICLE_HANDHELD); }
// Requires 0x02A48E81, and so also accepts DM_EXPORT_BINDER_HANDHELD. DM_EXPORT_BINDER_DOC fails
// because it does not contain DM_NO_COMMENTS.
constexpr bool IsBinderHtmlExport(DWORD mode) { return IsExportWithoutCopyrightBit(mode, DM_EXPORT_BINDER_HTML); }
// Requires 0x01A48A01. The plain handheld value fails, having neither DM_LINKS_TO_CHILDREN_HTML
// nor DM_ANCHORS_FOR_CHILDREN, and the plain DOC value fails for want of DM_NO_COMMENTS. DM_DOC
// itself is not looked at, so a DOC export to which DM_NO_COMMENTS has been added passes this test
// as well as the next one.
constexpr bool IsArticleHtmlExport(DWORD mode) { return IsExportWithoutCopyrightBit(mode, DM_EXPORT_ARTICLE_HTML); }
// Requires 0x09A40A01, in which DM_DOC is the bit that the plain article HTML value lacks.
// DM_EXPORT_BINDER_DOC has DM_DOC too but fails because it carries DM_BINDER in place of
// DM_ARTICLE.
constexpr bool IsArticleDocExport(DWORD mode) { return IsExportWithoutCopyrightBit(mode, DM_EXPORT_ARTICLE_DOC); }

} // namespace lxd
