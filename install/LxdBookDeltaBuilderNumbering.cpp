// The update-packet builder's numbering of a packet's entries: each base name gets the packet
// number's decimal text appended.
#include "LxdBookDeltaBuilder.h"

#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"

bool LxdBookDeltaBuilder::AddUpdateNumberToFileNames(const std::wstring& path, short number) {
    std::wstring text;
    if (!WORDToWstr(text, static_cast<WORD>(number), false)) return false;
    return RenameFiles(path, path + text);
}

bool LxdBookDeltaBuilder::AddUpdateNumberToAllFileNames(short number, std::wstring packetFolder) {
    AddDirSeparator(packetFolder);
    const std::wstring attributes = packetFolder + L"attributes", fonts = packetFolder + L"Fonts",
                       tree = packetFolder + L"tree", viewdata = packetFolder + L"viewdata";
    if (!FileExists(attributes, false)) return Send(71), false;
    if (!AddUpdateNumberToFileNames(attributes, number)) return Send(72), false;
    // A packet without fonts is valid: it is only told.
    if (!FileExists(fonts, false) && !DirectoryExists(fonts, false))
        Send(73);
    else if (!AddUpdateNumberToFileNames(fonts, number))
        return Send(74), false;
    if (!FileExists(tree, false)) return Send(75), false;
    if (!AddUpdateNumberToFileNames(tree, number)) return Send(76), false;
    if (!AddUpdateNumberToFileNames(viewdata, number)) return Send(77), false;
    return true;
}
