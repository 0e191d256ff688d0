#pragma once
// The settings of a template, one declaration each.
#include "preferences/LxdTemplatePrefsState.h"

namespace lxd::tmpl {

// Loaded from the general store.
inline constexpr Text kOnLoadFunction{L"OnLoad Function", &State::onLoadFunction};
inline constexpr Text kAlignmentDefault{L"Alignment default", &State::defaultAlignment};
inline constexpr Text kFlashJavaScript{L"Flash JavaScript", &State::flashJavaScript};
inline constexpr Number kFlashHeight{L"Flash height", &State::flashHeight};
inline constexpr Number kFlashWidth{L"Flash width", &State::flashWidth};
inline constexpr Number kFlashEmbdHeight{L"Flash (Embd) height", &State::flashEmbdHeight};
inline constexpr Number kFlashEmbdWidth{L"Flash (Embd) width", &State::flashEmbdWidth};
inline constexpr Number kSoundHeight{L"Sound height", &State::soundHeight};
inline constexpr Number kSoundWidth{L"Sound width", &State::soundWidth};
inline constexpr Number kVideoHeight{L"Video height", &State::videoHeight};
inline constexpr Number kVideoWidth{L"Video width", &State::videoWidth};
inline constexpr Number kVideoEmbdHeight{L"Video (Embd) height", &State::videoEmbdHeight};
inline constexpr Number kVideoEmbdWidth{L"Video (Embd) width", &State::videoEmbdWidth};
inline constexpr Number kVobHeight{L"Vob height", &State::vobHeight};
inline constexpr Number kVobWidth{L"Vob width", &State::vobWidth};
inline constexpr Number kVobEmbdHeight{L"Vob (Embd) height", &State::vobEmbdHeight};
inline constexpr Number kVobEmbdWidth{L"Vob (Embd) width", &State::vobEmbdWidth};
inline constexpr Text kFlPixVBScript{L"FlPix VBScript", &State::flPixVBScript};
inline constexpr Number kSquareDefWidEmb{L"Square Def Wid Emb", &State::squareDefWidthEmb};
inline constexpr Number kLdscpeDefWidEmb{L"Ldscpe Def Wid Emb", &State::landscapeDefWidthEmb};
inline constexpr Number kPrtrtDefWidEmb{L"Prtrt  Def Wid Emb", &State::portraitDefWidthEmb};
inline constexpr Number kSquareDefWidAmi{L"Square Def Wid Ami", &State::squareDefWidthAmi};
inline constexpr Number kLdscpeDefWidAmi{L"Ldscpe Def Wid Ami", &State::landscapeDefWidthAmi};
inline constexpr Number kPrtrtDefWidAmi{L"Prtrt  Def Wid Ami", &State::portraitDefWidthAmi};
inline constexpr Number kMinJpgAmiWid{L"Min Jpg AMI Wid", &State::minJpgAmiWidth};
inline constexpr Text kFlashSFrHeight{L"Flash SFr height", &State::flashSFrHeight};
inline constexpr Text kFlashSFrWidth{L"Flash SFr width", &State::flashSFrWidth};
inline constexpr Text kFlashSFJavaScript{L"FlashSF JavaScript", &State::flashSFJavaScript};
inline constexpr Text kEmbedded1{L"Embedded - 1 media", &State::embedded1};
inline constexpr Text kEmbedded2{L"Embedded - 2 medias", &State::embedded2};
inline constexpr Text kEmbedAmi1{L"EmbedAMI - 1 media", &State::embeddedAmi1};
inline constexpr Text kEmbedAmi2{L"EmbedAMI - 2 medias", &State::embeddedAmi2};
inline constexpr Text kLeftWrapS{L"Embed- left wrap S", &State::leftWrapS};
inline constexpr Text kLeftWrapE{L"Embed- left wrap E", &State::leftWrapE};
inline constexpr Text kBeforeEmbedded{L"Before Embedded", &State::beforeEmbedded};
inline constexpr Text kAfterEmbedded{L"After Embedded", &State::afterEmbedded};
inline constexpr Text kAmi1Html{L"AMI html - 1 media", &State::ami1Html};
inline constexpr Text kAmi2Html{L"AMI html - 2 medias", &State::ami2Html};
inline constexpr Text kFlashObjHtml{L"Flash Obj Html", &State::flashObjHtml};
inline constexpr Text kCopyrightText{L"Copyright Text", &State::copyrightText};
inline constexpr Text kCopyrightHyperlink{L"Copyright Hyperlink", &State::copyrightHyperlink};
inline constexpr Text kFullScreenHLink{L"Full Screen HLink", &State::fullScreenHL};
inline constexpr Text kFullScreenHLink16{L"Full Screen HLink #16", &State::fullScreenHL16};
inline constexpr Text kFullScreenHLink18{L"FullScreenHLink#18", &State::fullScreenHL18};
inline constexpr Text kNotConnectedHtml{L"Not Connected HTML", &State::noConnectionHtml};

// The highest media format and the flexible-formats switch.
inline constexpr const wchar_t* kMaxMediaFormat = L"Max Media Format";
inline constexpr const wchar_t* kFlexibleFormats = L"FlexibleFormats";
inline constexpr WORD kBuiltInMaxMediaFormat = 23;

// Tool tips, from the language store.
inline constexpr LanguageText kPlayTT{L"Play TT", &State::playTT};
inline constexpr LanguageText kStopTT{L"Stop TT", &State::stopTT};
inline constexpr LanguageText kRewindTT{L"Rewind TT", &State::rewindTT};
inline constexpr LanguageText kFullScreenTT{L"FullScreen TT", &State::fullScreenTT};
inline constexpr LanguageText kOrigSizeTT{L"OrigSize TT", &State::origSizeTT};
inline constexpr LanguageText kZoomInTT{L"ZoomIn TT", &State::zoomInTT};
inline constexpr LanguageText kZoomOutTT{L"ZoomOut TT", &State::zoomOutTT};

// Per-format lists.
inline constexpr FormatList<std::wstring> kMediaHtmls{L"Media HTML #", StoreKind::General, L"",
                                                      &State::mediaHtml};
inline constexpr FormatList<std::wstring> kGalleryHtmls{L"Gallery HTML #", StoreKind::General, L"",
                                                        &State::galleryHtml};
inline constexpr FormatList<std::wstring> kFullScreenHtmls{L"FS Media HTML #", StoreKind::General, L"",
                                                           &State::fullScreenHtml};
inline constexpr FormatList<DWORD> kWidths{L"Width", StoreKind::General, 0, &State::widths};
inline constexpr FormatList<DWORD> kHeights{L"Height", StoreKind::General, 0, &State::heights};
inline constexpr FormatList<DWORD> kEmbeddedWidths{L"(Embd) width", StoreKind::General, 0,
                                                   &State::embeddedWidths};
inline constexpr FormatList<DWORD> kEmbeddedHeights{L"(Embd) height", StoreKind::General, 0,
                                                    &State::embeddedHeights};
inline constexpr FormatList<WORD> kSpecialFormats{L"SpecialFormat #", StoreKind::General, 0,
                                                  &State::specialFormats};
inline constexpr FormatList<std::wstring> kFormatExtensions{L"FormatExtension #", StoreKind::General, L"",
                                                            &State::formatExtensions};
inline constexpr FormatList<bool> kNeedExtension{L"NeedExtension #", StoreKind::General, false,
                                                 &State::needExtension};
inline constexpr FormatList<bool> kFSCapable{L"FSCapable #", StoreKind::General, false,
                                             &State::fullScreenCapable};
inline constexpr FormatList<bool> kUsesToolBar{L"UsesToolBar #", StoreKind::General, false,
                                               &State::usesToolBar};
inline constexpr FormatList<bool> kFullScreenButton{L"FullScreenButton #", StoreKind::General, false,
                                                    &State::fullScreenButton};
inline constexpr FormatList<bool> kIEPrintable{L"FmtIEPrintable #", StoreKind::General, true,
                                               &State::ieprintable};
inline constexpr FormatList<bool> kWORDPrintable{L"FmtWORDPrintable #", StoreKind::General, true,
                                                 &State::wordPrintable};
inline constexpr FormatList<std::wstring> kNotPlayableHtmls{L"NotPlayableHTML #", StoreKind::Language, L"",
                                                            &State::notPlayableHtml};
inline constexpr FormatList<std::wstring> kMediaFormatTexts{L"MediaFormatText #", StoreKind::General, L"",
                                                            &State::mediaFormatText};
inline constexpr FormatList<bool> kOverridePlayable{L"OverridePlayable #", StoreKind::General, false,
                                                    &State::overridePlayable};

// Read or written on demand.
inline constexpr const wchar_t* kVersion = L"version";
inline constexpr const wchar_t* kDefaultBookshelf = L"Default Bookshelf"; // both stores, two meanings
inline constexpr const wchar_t* kCompileForMAC = L"CompileForMAC";
inline constexpr const wchar_t* kNoConnectionGif = L"No connection Gif";
inline constexpr const wchar_t* kNoSwapGif = L"No Swap Gif";

// The player requirement of a format, read when it is checked.
inline constexpr const wchar_t* kMediaDLLDirType = L"MediaDLLDirType #";
inline constexpr const wchar_t* kMediaDLL = L"MediaDLL #";
inline constexpr const wchar_t* kMediaDLLVersion = L"MediaDLLVersion #";

} // namespace lxd::tmpl
