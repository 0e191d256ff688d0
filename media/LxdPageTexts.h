/*
 * Expands one list of page texts into named wide-string accessors and, through the same macro,
 * supplies the rows of the table that All() hands out. The list takes another macro as its
 * argument and applies it to every entry, so what an entry turns into depends on the macro passed
 * in. Here that is an accessor function; in the table's source file it is an Entry initializer.
 * Both forms come from the same literal, so a text changed in the list changes in both on the next
 * build. The strings are constants, and callers share them without any setup call.
 */
#pragma once
// The fixed texts of generated pages: the markers that say where the generator put things (later
// steps find them again by exact text), and the article code's vocabulary of folder pieces,
// placeholder tokens of media fragments, tool-tip words and small HTML pieces. One list; each
// entry becomes an accessor `lxd::page::<id>()` returning a function-local constant.
#include <span>
#include <string>

// X(group, id, text). Groups: Frame (page frame), Region (additions and page regions), Article
// (the article code's own constants, in their declaration order; "<!**HOSAFA**>" and
// "<!**SOF_HOSAFA**>" belong there as well as to the regions).
#define LXD_PAGE_TEXTS(X)                                                                               \
    X(Frame, Html, L"<HTML>")                                                                           \
    X(Frame, Head, L"<HEAD>")                                                                           \
    X(Frame, HeadEnd, L"</HEAD>")                                                                       \
    X(Frame, Scripts, L"<!**tasrit**>")                                                                 \
    X(Frame, AfterBody, L"<!**AchreiGuf**>")                                                            \
    X(Frame, TopAddition, L"<!**HosafaElyona**>")                                                       \
    X(Frame, PageEnd, L"</BODY></HTML>")                                                                \
    X(Frame, NextPageImage, L"nextpage")                                                                \
    X(Frame, PrevPageImage, L"prevpage")                                                                \
    X(Region, Embedded, L"<!**shibutz**>")                                                              \
    X(Region, EmbeddedEnd, L"<!**sof_shibutz**>")                                                       \
    X(Region, Children, L"<!**yeladim**>")                                                              \
    X(Region, ChildrenEnd, L"<!**sof_yeladim**>")                                                       \
    X(Region, TextStart, L"<EM CLASS = dotxt_s></EM>")                                                  \
    X(Region, TextEnd, L"<EM CLASS = dotxt_e></EM>")                                                    \
    X(Region, NoteStart, L"<EM CLASS = ann_s></EM>")                                                    \
    X(Region, NoteEnd, L"<EM CLASS = ann_e></EM>")                                                      \
    X(Region, SelectionStart, L"<EM CLASS = highS></EM>")                                               \
    X(Region, SelectionEnd, L"<EM CLASS = highE></EM>")                                                 \
    X(Region, HighlightOpen, L"<SPAN CLASS=\"XXXLqUserXXX\" STYLE=\"background-color:")                 \
    X(Region, HighlightOpenEnd, L"\"><HIGH>")                                                           \
    X(Region, HighlightEnd, L"</HIGH></SPAN>")                                                          \
    X(Region, SearchHit, L"<FONT COLOR=RED>")                                                           \
    X(Region, SearchHitEnd, L"</FONT>")                                                                 \
    X(Region, AnchorOpen, L"<A NAME= \"")                                                               \
    X(Region, AnchorClose, L"\"></A>")                                                                  \
    X(Region, LineBreakMark, L"<!#BR#>")                                                                \
    X(Region, ArticleStart, L"<!Article=")                                                              \
    X(Region, TitleEnd, L"<!**sofkoteret**>")                                                           \
    X(Region, EmbeddedMarker, L"<!EMBEDDED=")                                                           \
    X(Article, FlashpixFolder, L"flashpix")                                                             \
    X(Article, FullScreenFolder, L"fullscrn")                                                           \
    X(Article, MediaFolder, L"media")                                                                   \
    X(Article, AmiFolder, L"ami")                                                                       \
    X(Article, EmbFolder, L"emb")                                                                       \
    X(Article, RelatedArticlesFolder, L"relatedarticles")                                               \
    X(Article, TokLanguage, L"**Lashon**")                                                              \
    X(Article, TokFile, L"**Kovetz**")                                                                  \
    X(Article, TokWidth, L"**rochav**")                                                                 \
    X(Article, TokHeight, L"**gova**")                                                                  \
    X(Article, TokAlign, L"**yishur**")                                                                 \
    X(Article, TokColor, L"**tzeva**")                                                                  \
    X(Article, TokId, L"**aidee**")                                                                     \
    X(Article, TokMediaDBId, L"**MediaDBaidee**")                                                       \
    X(Article, TokMedia, L"**media**")                                                                  \
    X(Article, TokMedia2, L"**media2**")                                                                \
    X(Article, TokParent, L"**aba**")                                                                   \
    X(Article, TokName, L"**shem**")                                                                    \
    X(Article, TokName2, L"**shem**")                                                                   \
    X(Article, TokCaption, L"**koteret**")                                                              \
    X(Article, TokFullCaption, L"**koteretShleima**")                                                   \
    X(Article, TokColor2, L"**tzeva2**")                                                                \
    X(Article, TokType, L"**Sug**")                                                                     \
    X(Article, TokTypeIcon, L"**SugIcon**")                                                             \
    X(Article, TokMovieName, L"**ShemHaSeret**")                                                        \
    X(Article, TokLanguageCode, L"**safa**")                                                            \
    X(Article, TokIcon, L"**icon**")                                                                    \
    X(Article, TokRights, L"**zchuyot**")                                                               \
    X(Article, TokPhotographer, L"**tzalam**")                                                          \
    X(Article, TokCellSpacing, L"**RevachBeTa**")                                                       \
    X(Article, TokToAmi, L"**laAMI**")                                                                  \
    X(Article, TokReg, L"**reg**")                                                                      \
    X(Article, TokYesNo, L"**kenOlo**")                                                                 \
    X(Article, TokIsbn, L"**isbn**")                                                                    \
    X(Article, TokBookMediaId, L"**bookmediaaidee**")                                                   \
    X(Article, TokAttributes, L"**attributes**")                                                        \
    X(Article, TokPath, L"**shvil**")                                                                   \
    X(Article, TokGif2, L"**gif2**")                                                                    \
    X(Article, TokExePath, L"**ExePath**")                                                              \
    X(Article, TokCDPath, L"**CDPath**")                                                                \
    X(Article, TokExternalFile, L"**KovetzChizoni**")                                                   \
    X(Article, TokExtraGif, L"**ExtraGif#")                                                             \
    X(Article, CopyrightMark, L"<!**zchuyot yotzrim**>")                                                \
    X(Article, FlashpixMark, L"<!**flashpix**>")                                                        \
    X(Article, FullScreenMark, L"<!**KolHaMasach**>")                                                   \
    X(Article, ScriptMark, L"<!**js**>")                                                                \
    X(Article, HeadingTagMark, L"<!HeadingTag>")                                                        \
    X(Article, ExtraAttributesMark, L"<!**TchunotNosafot**>")                                           \
    X(Article, Addition, L"<!**HOSAFA**>")                                                              \
    X(Article, AdditionEnd, L"<!**SOF_HOSAFA**>")                                                       \
    X(Article, TipPlay, L"\"Play\"")                                                                    \
    X(Article, TipStop, L"\"Stop\"")                                                                    \
    X(Article, TipRewind, L"\"Rewind\"")                                                                \
    X(Article, TipFullScreen, L"\"Full Screen\"")                                                       \
    X(Article, TipOriginalSize, L"\"Original Size\"")                                                   \
    X(Article, TipZoomIn, L"\"Zoom In\"")                                                               \
    X(Article, TipZoomOut, L"\"Zoom Out\"")                                                             \
    X(Article, HeadingEndOpen, L"</H")                                                                  \
    X(Article, HeadingOpen, L"<H")                                                                      \
    X(Article, TagClose, L">")                                                                          \
    X(Article, BodyOpen, L"<BODY")                                                                      \
    X(Article, H1, L"<H1>")                                                                             \
    X(Article, H2, L"<H2>")                                                                             \
    X(Article, H3, L"<H3>")                                                                             \
    X(Article, H4, L"<H4>")                                                                             \
    X(Article, H5, L"<H5>")                                                                             \
    X(Article, H6, L"<H6>")                                                                             \
    X(Article, H1End, L"</H1>")                                                                         \
    X(Article, H2End, L"</H2>")                                                                         \
    X(Article, H3End, L"</H3>")                                                                         \
    X(Article, H4End, L"</H4>")                                                                         \
    X(Article, H5End, L"</H5>")                                                                         \
    X(Article, H6End, L"</H6>")                                                                         \
    X(Article, EndTagOpen, L"</")                                                                       \
    X(Article, TableOpen, L"<TABLE")                                                                    \
    X(Article, TableEnd, L"</TABLE>")                                                                   \
    X(Article, CommentOpen, L"<!--")                                                                    \
    X(Article, CommentClose, L"-->")                                                                    \
    X(Article, MarkupOpen, L"<!")                                                                       \
    X(Article, ParagraphOpen, L"<P")                                                                    \
    X(Article, BreakClearAll, L"<BR CLEAR=\"ALL\">")                                                    \
    X(Article, TypeAttr, L"TYPE=")                                                                      \
    X(Article, AlignAttr, L"ALIGN=")                                                                    \
    X(Article, FrameAttr, L"FRAME=")                                                                    \
    X(Article, WidthAttr, L"WIDTH=")                                                                    \
    X(Article, WidthAttrLower, L"width=")                                                               \
    X(Article, HeightAttr, L"HEIGHT=")

namespace lxd::page {

// Turns one list entry into a function. X(Article, H1, L"<H1>") becomes an inline H1() whose
// static string holds <H1>. The string is built on the first call, and the language makes that
// safe when several threads arrive together, so a static initializer in another source file may
// call an accessor without depending on initialization order. Because the function is inline, all
// source files share one string object, and the returned reference stays valid until static
// objects are destroyed at exit. The group argument is accepted but unused here, since every use
// of the list passes three arguments.
#define LXD_PAGE_TEXT_ACCESSOR(group, id, text)                                                         \
    inline const std::wstring& id() {                                                                   \
        static const std::wstring value = text;                                                         \
        return value;                                                                                   \
    }
// Defines all the accessors in this one namespace, whatever their group, so an id must be unique
// across the whole list: a second H1 under another group would be a redefinition. All is also
// taken, because an accessor of that name would differ from the function declared below only in
// its return type. An id that is already a macro name where this header is included would be
// replaced in the function name, while the table's #id would keep the spelling from the list. The
// helper macro is undefined right afterwards, so its name doesn't leak into including files.
LXD_PAGE_TEXTS(LXD_PAGE_TEXT_ACCESSOR)
#undef LXD_PAGE_TEXT_ACCESSOR

enum class Group { Frame, Region, Article };

// One row of the table form of the list. The member order is part of the contract: the table is
// filled by position with {Group::group, #id, text}, so H1 gives {Group::Article, "H1", L"<H1>"},
// and reordering the members means changing that row macro too. Holding plain pointers instead of
// strings lets the whole array be constexpr, with no construction at startup. The pointers refer
// to string literals, which live as long as the program, so a row may be copied freely and nothing
// has to be released.
struct Entry {
    // Comes from the first list argument, written as Group::group, so a name missing from the enum
    // stops the table from compiling even though the accessor macro would ignore it. The list
    // keeps each group in one unbroken run, Frame, then Region, then Article. An entry carries
    // exactly one group: Addition and AdditionEnd are filed under Article, so a walk that keeps
    // only Region rows doesn't meet them, although they also serve as region markers.
    Group group;
    // The accessor's name as narrow text, made by the preprocessor from the same token, so
    // renaming an entry renames both. This is the member that tells rows apart, because texts may
    // repeat: TokName and TokName2 both hold **shem**, and a lookup by text alone can't say which
    // of the two was meant.
    const char* id;
    // The literal itself, null-terminated and separate from the string the accessor holds, so
    // compare contents: == between two of these pointers compares addresses. Quotes inside a text
    // belong to it, which makes TipPlay six characters long. Some texts are only halves:
    // HighlightOpen stops after background-color: and HighlightOpenEnd starts with the closing
    // quote, so a colour fits between them and the two must change together. Some are also
    // prefixes of others: a search for HeadingOpen, <H, also stops at <HTML> and <HEAD>, and
    // MarkupOpen, <!, matches the start of every <!** marker. Letter case counts, as WidthAttr and
    // WidthAttrLower show.
    const wchar_t* text;
};

// Every entry of the list, in its order.
std::span<const Entry> All();

} // namespace lxd::page
