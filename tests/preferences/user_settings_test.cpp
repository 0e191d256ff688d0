// Keys, defaults, stored forms and ranges of the user's settings, one table per area.
#include "user_fixture.h"

namespace prefstest {
namespace {

using Settings = UserPrefsTest;

TEST_F(Settings, ReadingLibraryAndPrinting) {
    CheckNumbers({
        {L"SaveArticle", 0, Ref<bool>(&P::GetShouldSaveArticle), Setter(&P::SetShouldSaveArticle), {1, 0}},
        {L"FirstTimeInLibrary",
         1,
         Ref<bool>(&P::GetFirstTimeInLibrary),
         Setter(&P::SetFirstTimeInLibrary),
         {0, 1}},
        {L"HistListSize",
         50,
         Ref<short>(&P::GetHistoryListSize),
         Setter(&P::SetHistoryListSize),
         {5, 1000},
         {4, 1001, -1}},
        {L"BrowserFontSize",
         2,
         Ref<eFontSize>(&P::GetBrowserFontSize),
         Setter(&P::SetBrowserFontSize),
         {0, 4},
         {5, -1}},
        {L"TipTextLabel", 1, Ret(&P::GetInfoVwBtnLabel), Setter(&P::SetInfoVwBtnLabel), {0}},
        {L"ToolButtonSounds", 1, Ret(&P::GetInfoVwBtnSound), Setter(&P::SetInfoVwBtnSound), {0}},
        {L"StartUpMode", 2, Ret(&P::GetStartUpMode), Setter(&P::SetStartUpMode), {0, 1}, {3, -1}},
        {L"BriefcaseVersion", 1, Ret(&P::GetBriefcaseVersion), Setter(&P::SetBriefcaseVersion), {7, 65535}},
        {L"ExportNumber", 1, Ret(&P::GetExportNumber), Setter(&P::SetExportNumber), {4000000000}},
        {L"Search Engine Type",
         1,
         Ret(&P::GetBriefCaseQryEngineType),
         Setter(&P::SetBriefCaseQryEngineType),
         {2}},
        {L"SaveProfile", 1, Ret(&P::GetSaveProfile), Setter(&P::SetSaveProfile), {3}},
        {L"DefaultBooksLocation",
         1,
         Ret(&P::GetDefaultBooksLocation),
         Setter(&P::SetDefaultBooksLocation),
         {3}},
        {L"ShowIomegaDefaultDlgOnStartup",
         1,
         Ref<bool>(&P::GetShowIomegaDefaultDlgOnStartup),
         Setter(&P::SetShowIomegaDefaultDlgOnStartup),
         {0}},
        {L"MediaHyperLinks", 0, Ret(&P::GetMediaHyperLinks), Setter(&P::SetMediaHyperLinks), {1}, {}, true},
        {L"TextHyperLinks", 1, Ret(&P::GetTextHyperLinks), Setter(&P::SetTextHyperLinks), {0}, {}, true},
        {L"SubArticles", 0, Ret(&P::GetSubArticles), Setter(&P::SetSubArticles), {1}, {}, true},
        {L"UseLongNames", 1, Ret(&P::GetUseLongNames), Setter(&P::SetUseLongNames), {0}, {}, true},
        {L"AddToCurrentBinder",
         0,
         Ret(&P::GetAddToCurrentBinder),
         Setter(&P::SetAddToCurrentBinder),
         {1},
         {},
         true},
        {L"PrintMedia", 1, Ret(&P::GetPrintMedia), Setter(&P::SetPrintMedia), {0}, {}, true},
        {L"PrintingApp",
         1,
         Ret(&P::GetPrintingApplication),
         Setter(&P::SetPrintingApplication),
         {2},
         {},
         true},
        {L"PrintHighlights",
         1,
         Ret(&P::GetIsPrintingHighlights),
         Setter(&P::SetIsPrintingHighlights),
         {0},
         {},
         true},
    });
    CheckTexts({
        {L"LibraryName", std::nullopt, TRef(&P::GetLibraryName), TSet(&P::SetLibraryName)},
        {L"SiteUserID", std::nullopt, TRef(&P::GetSiteUserID), TSet(&P::SetSiteUserID)},
        {L"VersionNumber", std::nullopt, TRef(&P::GetLexiquillVersionNumber),
         TSet(&P::SetLexiquillVersionNumber)},
        {L"LastDataEngineSync", L"0", TRet(&P::GetLastDataEngineSync), TSet(&P::SetLastDataEngineSync)},
        {L"LastBookname", L"", TRet(&P::GetLastBookname), TSet(&P::SetLastBookname)},
        {L"DfltBookCustomFolder", L"", TRet(&P::GetDefaultBookCustomFolder),
         TSet(&P::SetDefaultBookCustomFolder)},
        {L"Librarian", L"ZaziRora", TRet(&P::GetLibrarian), TSet(&P::SetLibrarian), true},
    });
}

TEST_F(Settings, Search) {
    const std::wstring scope = L"QuickSearchDialog";
    CheckNumbers({
        {L"PartMatSe", 1, Ret(&P::GetPartialMatchSearch), Setter(&P::SetPartialMatchSearch), {0}, {}, true},
        {L"HyperSSortOrder",
         0,
         Ret(&P::GetHyperSearchSortingOrder),
         Setter(&P::SetHyperSearchSortingOrder),
         {0, 4},
         {},
         true},
        {L"ScoMeth", 2, Ret(&P::GetScoreMethod), Setter(&P::SetScoreMethod), {3, 1}, {0}, true},
        {L"SearchTips", 1, Ret(&P::GetSearchTips), Setter(&P::SetSearchTips), {0}, {}, true},
        {L"PalmDialogBox", 1, Ret(&P::GetPalmDialogBox), Setter(&P::SetPalmDialogBox), {0}, {}, true},
        {L"WindowsCEDialogBox",
         1,
         Ret(&P::GetWindowsCEDialogBox),
         Setter(&P::SetWindowsCEDialogBox),
         {0},
         {},
         true},
        {L"SearchMethodLanguage",
         2,
         Ret(&P::GetSearchMethodLanguage),
         Setter(&P::SetSearchMethodLanguage),
         {7},
         {0},
         true},
        {L"HypersearchSrchType",
         3,
         Ret(&P::GetHypersearchSearchType),
         Setter(&P::SetHypersearchSearchType),
         {2},
         {},
         true},
        {L"MaxSeHitsQuickSearchDialog",
         1000,
         ScopedGet(&P::GetMaximumSearchHits, scope),
         ScopedSet(&P::SetMaximumSearchHits, scope),
         {1, 5000},
         {0, 5001, -3}},
        {L"TopNumHitsQuickSearchDialog",
         100,
         ScopedGet(&P::GetTopNumberOfHits, scope),
         ScopedSet(&P::SetTopNumberOfHits, scope),
         {1, 5000},
         {0, 5001}},
        {L"SOQuickSearchDialog",
         2,
         ScopedGet(&P::GetSortingOrder, scope),
         ScopedSet(&P::SetSortingOrder, scope),
         {5},
         {0}},
        {L"MultWordQuickSearchDialog",
         1,
         ScopedGet(&P::GetMultipleSearchWords, scope),
         ScopedSet(&P::SetMultipleSearchWords, scope),
         {2},
         {0}},
        {L"SearchMethQuickSearchDialog",
         1,
         ScopedGet(&P::GetSearchMethod, scope),
         ScopedSet(&P::SetSearchMethod, scope),
         {2},
         {0}},
        {L"SearchWithinQuickSearchDialog",
         1,
         ScopedGet(&P::GetSearchWithin, scope),
         ScopedSet(&P::SetSearchWithin, scope),
         {3},
         {0}},
    });
    CheckTexts({{L"HyperSearchScript", L"", TRet(&P::GetHyperSearchScript), nullptr, true}});
}

TEST_F(Settings, SearchLanguagesMapOntoTheirKeys) {
    const wchar_t* keys[] = {L"SearchDutch",   L"SearchEnglish",    L"SearchFrench", L"SearchGerman",
                             L"SearchItalian", L"SearchPortuguese", L"SearchSpanish"};
    auto prefs = Open();
    for (int language = 0; language <= 8; ++language)
        EXPECT_FALSE(prefs->GetSearchLanguage(eSearchLanguage{language}));
    EXPECT_FALSE(prefs->SetSearchLanguage(eSearchLanguage{0}, true));
    EXPECT_FALSE(prefs->SetSearchLanguage(eSearchLanguage{8}, true));
    for (int language = 1; language <= 7; ++language) {
        EXPECT_TRUE(prefs->SetSearchLanguage(eSearchLanguage{language}, true));
        for (int other = 1; other <= 7; ++other)
            EXPECT_EQ(other <= language, prefs->GetSearchLanguage(eSearchLanguage{other}))
                << language << other;
        EXPECT_EQ(L"1", Stored(keys[language - 1]).value_or(L"<missing>"));
    }
    EXPECT_TRUE(Open()->GetSearchLanguage(LXD_SEARCH_SPANISH));
}

TEST_F(Settings, ConnectionAndUpdates) {
    CheckNumbers({
        {L"AutomaticUpdate",
         1,
         Ref<bool>(&P::GetEnableAutomaticUpdate),
         Setter(&P::SetEnableAutomaticUpdate),
         {0, 1}},
        {L"DisplayUpdateReport",
         0,
         Ref<bool>(&P::GetDisplayUpdateReport),
         Setter(&P::SetDisplayUpdateReport),
         {1}},
        {L"ShowUpdatesFilterDlg",
         1,
         Ref<bool>(&P::GetShowUpdatesFilterDlg),
         Setter(&P::SetShowUpdatesFilterDlg),
         {0}},
        {L"Connection Type", 0, Ret(&P::GetConnectionType), Setter(&P::SetConnectionType), {3, 0}},
        {L"WhenToConnect", 3, Ret(&P::GetConnectionTime), Setter(&P::SetConnectionTime), {1}},
        {L"Num of Redials",
         3,
         Ref<unsigned char>(&P::GetNumberOfRedials),
         Setter(&P::SetNumberOfRedials),
         {9, 255}},
        {L"Prompt on Connect",
         1,
         Ref<bool>(&P::GetPromptOnConnection),
         Setter(&P::SetPromptOnConnection),
         {0}},
        {L"DisconnectAfterDwnld",
         0,
         Ref<bool>(&P::GetDisconnectAfterDownloads),
         Setter(&P::SetDisconnectAfterDownloads),
         {1}},
        {L"ProgUpdateAutoCheck",
         1,
         Ret(&P::GetProgramUpdateAutoCheck),
         Setter(&P::SetProgramUpdateAutoCheck),
         {0},
         {},
         true},
        {L"ShowDnloadBooksDlg",
         1,
         Ret(&P::GetDnloadBooksDlgOnStartUp),
         Setter(&P::SetDnloadBooksDlgOnStartUp),
         {0},
         {},
         true},
        {L"ShowProgramUpdateDlg",
         1,
         Ret(&P::GetUpdatePrgrmDlgOnStartup),
         Setter(&P::SetUpdatePrgrmDlgOnStartup),
         {0},
         {},
         true},
    });
    CheckTexts({
        {L"UpdateReportDate", std::nullopt, TRef(&P::GetUpdateReportDate), TSet(&P::SetUpdateReportDate)},
        {L"Exe Download CGI", std::nullopt, TRef(&P::GetExeDownload), TSet(&P::SetExeDownload)},
        {L"Connection Entry Nam", std::nullopt, TRef(&P::GetConnectionEntryName),
         TSet(&P::SetConnectionEntryName)},
        {L"MaxUpdatePeriod", L"03/00/00", TRet(&P::GetMaxUpdatePeriod), TSet(&P::SetMaxUpdatePeriod), true},
        {L"UpdateProgramPeriod", L"00/30/00", TRet(&P::GetUpdateProgramPeriod),
         TSet(&P::SetUpdateProgramPeriod), true},
        {L"CheckedProgramUpdate", L"", TRet(&P::GetLastCheckedProgramUpdate),
         TSet(&P::SetLastCheckedProgramUpdate), true},
    });
}

TEST_F(Settings, ByteFormsKeepTheLowByte) {
    auto prefs = Open();
    EXPECT_TRUE(prefs->SetConnectionType(eConnectionType{258}));
    EXPECT_EQ(L"2", Stored(L"Connection Type"));
    EXPECT_EQ(2, prefs->GetConnectionType());
    // Memory keeps the whole value until the next start.
    EXPECT_TRUE(prefs->SetAnnotationPlace(eAnnotationPlace{258}));
    EXPECT_EQ(258, prefs->GetAnnotationPlace());
    EXPECT_EQ(L"2", Stored(L"AnnotationPlace"));
    EXPECT_EQ(2, Open()->GetAnnotationPlace());
}

TEST_F(Settings, BinderTemplatesAndTags) {
    CheckTexts({
        {L"LastBinder", L"", TRet(&P::GetLastBinder), TSet(&P::SetLastBinder), true},
        {L"BinderTitle", L"", TRet(&P::GetBinderTitlePage), nullptr, true},
        {L"BinderTitleiSilo", L"", TRet(&P::GetBinderTitlePageiSilo), nullptr, true},
        {L"BinderArticleBegin", L"", TRet(&P::GetBinderArticleBegin), nullptr, true},
        {L"BinderABeginWP", L"", TRet(&P::GetBinderArticleBeginWithParent), nullptr, true},
        {L"BinderAEnd", L"", TRet(&P::GetBinderArticleEnd), nullptr, true},
        {L"BinderTCEntry-NEW", L"<H3>**LQ_NUMBER_OF_ARTICLE**. **LQ_NAME_OF_ITEM**.</H3>",
         TRet(&P::GetBinderTContentsEntry), nullptr, true},
        {nullptr, L"<BR>**LQ_NUMBER_OF_ARTICLE**. **LQ_NAME_OF_ITEM**.<BR>",
         TRet(&P::GetBinderUrlTContentsEntry)},
        {L"BindTCEntryWP-NEW",
         L"<H3>**LQ_NUMBER_OF_ARTICLE**. **LQ_NAME_OF_ITEM** - **LQ_NAME_OF_PARENT**.</H3>",
         TRet(&P::GetBinderTContentsEntryWithParent), nullptr, true},
        {L"ArticleNumberTag", L"**LQ_NUMBER_OF_ARTICLE**", TRet(&P::GetArticleNumberTag),
         TSet(&P::SetArticleNumberTag), true},
        {L"TOCTag", L"**TOC**", TRet(&P::GetTOCTag), TSet(&P::SetTOCTag), true},
        {L"PageBreakTag", L"**PageBreak**", TRet(&P::GetPageBreakTag), TSet(&P::SetPageBreakTag), true},
        {L"BinderTitleTag", L"**BinderTitle**", TRet(&P::GetBinderTitleTag), TSet(&P::SetBinderTitleTag),
         true},
        {L"DescriptionTag", L"**Description**", TRet(&P::GetDescriptionTag), TSet(&P::SetDescriptionTag),
         true},
        {L"AuthorTag", L"**Author**", TRet(&P::GetAuthorTag), TSet(&P::SetAuthorTag), true},
        {L"DateTag", L"**Date**", TRet(&P::GetDateTag), TSet(&P::SetDateTag), true},
        {nullptr, L"**AppendixA**", TRet(&P::GetAppendixATag)},
        {nullptr, L"**AppendixB**", TRet(&P::GetAppendixBTag)},
        {nullptr, L"**OfflineURLs**", TRet(&P::GetOfflineURLsTag)},
        {nullptr, L"**OnlineURLs**", TRet(&P::GetOnlineURLsTag)},
        {L"ItemNameTag", L"**LQ_NAME_OF_ITEM**", TRet(&P::GetItemNameTag), TSet(&P::SetItemNameTag), true},
        {L"BookNameTag", L"**LQ_NAME_OF_BOOK**", TRet(&P::GetBookNameTag), TSet(&P::SetBookNameTag), true},
        {L"ItemParentNameTag", L"**LQ_NAME_OF_PARENT**", TRet(&P::GetItemParentNameTag),
         TSet(&P::SetItemParentNameTag), true},
        {L"BinderSubDirTag", L"Binder", TRet(&P::GetBinderSubDirTag), TSet(&P::SetBinderSubDirTag), true},
    });
}

TEST_F(Settings, FixedPrintAndExportTemplates) {
    auto prefs = Open();
    std::wstring token = L"**CONTENTS**";
    ASSERT_TRUE(prefs->SetTOCTag(token));
    struct Case {
        const char* what;
        std::wstring text;
        std::size_t length;
        std::wstring begins, ends;
    };
    const Case cases[] = {
        {"contents page", prefs->GetBinderTableOfContentsForWordPrint(), 124,
         L"<CENTER><B><FONT SIZE=6>Table Of Contents</B></FONT></CENTER>\r\n<BR><BR>\r\n<P "
         L"ALIGN=\"RIGHT\">Page</P>",
         L"**TOC**\r\n**PageBreak**\r\n"},
        {"cover page", prefs->GetBinderCoverPageForWordPrint(), 294, L"<BR><BR><BR><BR>\r\n<B><FONT SIZE=7>",
         L"</FONT>\r\n<BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR>\r\n<FONT SIZE=4><P "
         L"ALIGN=\"CENTER\">**Author**</P>"
         L"\r\n<P ALIGN=\"CENTER\">**Date**</P></FONT>\r\n**PageBreak**\r\n"},
        {"web-item cover page", prefs->GetURLCoverPage(), 202, L"<BR><BR><BR><BR>\r\n",
         L"**AppendixA**</P></FONT>\r\n<BR><P ALIGN=\"CENTER\">**OfflineURLs**</P><BR><BR><BR><BR><BR>"},
        {"article begin", prefs->GetBinderArticleBeginForWordPrint(), 79, L"<H1>**LQ_NAME_OF_ITEM**</H1>",
         L"(**LQ_NAME_OF_BOOK**)</FONT><BR><BR>\r\n"},
        {"article end", prefs->GetBinderArticleEndForWordPrint(), 15, L"**PageBreak**", L"**PageBreak**\r\n"},
        {"iSilo article begin", prefs->GetBinderArticleBeginForiSiloExport(), 113,
         std::wstring(38, L'-') + L"<BR><H1>", L"(**LQ_NAME_OF_BOOK**)</FONT>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.length, c.text.size());
        EXPECT_EQ(c.begins, c.text.substr(0, c.begins.size()));
        ASSERT_GE(c.text.size(), c.ends.size());
        EXPECT_EQ(c.ends, c.text.substr(c.text.size() - c.ends.size()));
    }
    EXPECT_NE(L'-', prefs->GetBinderArticleBeginForiSiloExport()[38]);
    // The fixed templates do not follow the tag settings.
    EXPECT_NE(std::wstring::npos, prefs->GetBinderTableOfContentsForWordPrint().find(L"**TOC**"));
}

TEST_F(Settings, AnnotationsAndHighlights) {
    CheckNumbers({
        {L"AnnotationPlace", 1, Ret(&P::GetAnnotationPlace), Setter(&P::SetAnnotationPlace), {3}, {}, true},
        {L"AnnotationDisplayType",
         1,
         Ret(&P::GetAnnotationDisplayType),
         Setter(&P::SetAnnotationDisplayType),
         {3},
         {},
         true},
        {L"AnnotatDisplayInTree",
         1,
         Ret(&P::GetDisplayAnnotationInTree),
         Setter(&P::SetDisplayAnnotationInTree),
         {0},
         {},
         true},
    });
    CheckTexts({
        {L"AnnotationMyTitle", L"", TRet(&P::GetAnnotationMyTitle), TSet(&P::SetAnnotationMyTitle), true},
        {L"AnnotationStyle", L"", TRet(&P::GetAnnotationStyle), TSet(&P::SetAnnotationStyle), true},
        {L"AnnotationAuthor", L"", TRet(&P::GetAnnotationAuthor), TSet(&P::SetAnnotationAuthor), true},
        {L"AnnotatPacketAuthor", L"", TRet(&P::GetDefaultAnnotationPacketAuthor),
         TSet(&P::SetDefaultAnnotationPacketAuthor), true},
        {L"Highlight Color", L"FFFF00", TRet(&P::GetHighlightColor), TSet(&P::SetHighlightColor), true},
    });
}

TEST_F(Settings, ServerStoreAndPurchaseRequests) {
    SetSettings("[Product]\r\nStoreServerHost=store.example.org\r\nDefaultUserName=reader\r\n");
    const std::wstring cgi = L"/scripts/redirectcgi.exe?function=";
    CheckNumbers({{L"Ready for Eng update",
                   0,
                   Ret(&P::GetIsReadyForUpdate),
                   Setter(&P::SetIsReadyForUpdate),
                   {1, 0}}});
    CheckTexts({
        {L"Flashpix HLink", L"", TRet(&P::GetFlashpixHyperLink), nullptr, true},
        {L"Link File Contents", L"", TRet(&P::GetLinkFileContent), nullptr, true},
        {L"Internet Media CGI", L"", TRet(&P::GetInternetMediaCGI), nullptr, true},
        {L"Downloads URL", L"", TRet(&P::GetDownloadsURL), nullptr, true},
        {L"Site User Name", L"reader", TRet(&P::GetSiteUserName), nullptr, true},
        {L"BackupPurchasesCGI",
         L"https://store.example.org" + cgi + L"BackupPurchase&RegistrationID=**aidee**",
         TRet(&P::GetBackupPurchasesCGI), TSet(&P::SetBackupPurchasesCGI), true},
        {L"RestorePurchasesCGI",
         L"https://store.example.org" + cgi + L"RestorePurchase&RegistrationID=**aidee**",
         TRet(&P::GetRestorePurchasesCGI), TSet(&P::SetRestorePurchasesCGI), true},
        {L"DeliverBookCGI",
         L"https://store.example.org" + cgi +
             L"DeliverBook&TransID=**peula**&ProductID=**motzar**&RegistrationID=**aidee**&EngineVersion=**"
             L"girsa**"
             L"&Platform=**platforma**",
         TRet(&P::GetDeliverBookCGI), TSet(&P::SetDeliverBookCGI), true},
        {L"Engine Status CGI",
         L"store.example.org" + cgi +
             L"UpdateProduct&Action=EngineStatus&ProductID=**aidee**&SKU=**$SKU$**&ProductVersion=**girsa**"
             L"&RegistrationID=**regid**",
         TRet(&P::GetEngineStatusCgi)},
        {L"Dnload Config CGI",
         L"store.example.org" + cgi +
             L"UpdateProduct&Action=GetConfigFile&ProductID=**aidee**&SKU=**$SKU$**&RegistrationID=**regid**",
         TRet(&P::GetLatestConfigurationCgi)},
        {L"Dnload EngUpdate CGI",
         L"store.example.org" + cgi +
             L"UpdateProduct&Action=GetUpdateFile&ProductID=**aidee**&SKU=**$SKU$**&RegistrationID=**regid**"
             L"&FileID=**kovetzid**&Location=**mikum**&Path=**shvil**",
         TRet(&P::GetDnloadEngineUpdateFileCgi)},
        {L"PurchaseTransactions", L"", TRet(&P::GetPurchaseTransactions), TSet(&P::SetPurchaseTransactions)},
        {L"Active Store Name", L"LexiquillStore", TRet(&P::GetActiveStoreName), TSet(&P::SetActiveStoreName),
         true},
        {L"Lexiquill Server Name", L"LexiquillStore", TRet(&P::GetLQServerName), TSet(&P::SetLQServerName),
         true},
    });
}

} // namespace
} // namespace prefstest
