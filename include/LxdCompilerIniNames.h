#pragma once
// Section and key names of the book-compiler INI file, each reached through its exported
// accessor GetConstStr<name>. Narrow names are constant texts (a pointer to the same text on
// every call); the wide names are library globals, of which each call returns a copy.
#include "LxdExport.h"
#include <string>

// The one table of the names: NARROW(accessor suffix, text) or WIDE(accessor suffix, text).
// clang-format off
#define LXD_COMPILER_INI_NAMES(NARROW, WIDE)                                   \
    NARROW(BookShelves, "BookShelves")                                       \
    WIDE(MediaDBConnection, "Media DB Connection")                           \
    NARROW(LastCompileDir, "LastCompileDir")                                 \
    NARROW(ChosenMediaDatabase, "Choose Media Database")                     \
    NARROW(PublisherSection, "Publisher")                                    \
    NARROW(ProductVersion, "Product Version")                                \
    NARROW(ProductVersionValue, "Product Version Values")                    \
    NARROW(Fonts, "Fonts")                                                   \
    WIDE(MediaFiles, "MediaFiles")                                           \
    NARROW(DefaultMedia, "DefaultMedia")                                     \
    NARROW(Templates, "Templates")                                           \
    NARROW(Server, "Server")                                                 \
    NARROW(Database, "Database")                                             \
    NARROW(UserId, "UserId")                                                 \
    NARROW(Password, "Password")                                             \
    NARROW(BookCompileDir, "BookCompileDir")                                 \
    NARROW(OnlineBookDir, "OnlineBookDir")                                   \
    NARROW(OnlineSiteDir, "OnlineSiteDir")                                   \
    NARROW(MediaDBCompileDir, "MediaDBCompileDir")                           \
    NARROW(MediaDBBookDir, "MediaDBBookDir")                                 \
    NARROW(OldVersionBookDir, "OldVersionBookDir")                           \
    NARROW(NewVersionBookDir, "NewVersionBookDir")                           \
    NARROW(DeltaBookDir, "DeltaBookDir")                                     \
    NARROW(ProductVersionDir, "ProductVersion")                              \
    NARROW(ChosenDatabase, "Database")
// clang-format on

#define LXD_DECLARE_NARROW_INI_NAME(name, text) LXD_API const char* GetConstStr##name();
#define LXD_DECLARE_WIDE_INI_NAME(name, text) LXD_API std::wstring GetConstStr##name();
LXD_COMPILER_INI_NAMES(LXD_DECLARE_NARROW_INI_NAME, LXD_DECLARE_WIDE_INI_NAME)
#undef LXD_DECLARE_NARROW_INI_NAME
#undef LXD_DECLARE_WIDE_INI_NAME
