// The default files by format code, and the exported names of the seven files.
#include "mediadb/MediaDefaultFiles.h"

#include <algorithm>
#include <initializer_list>

#include "LxdLQTable.h"
#include "LxdMediaDBTable.h"

namespace lxd::mediadb {
namespace {

struct DefaultRow {
    std::initializer_list<BYTE> formats; // the codes the file stands in for
    const wchar_t* name;
    bool keepsFormat; // the record keeps the item's code; else it gets the row's first code
};

// The first row is also the file of every code that no row names.
const DefaultRow kDefaultFiles[] = {
    {{LXD_MF_JPG, LXD_MF_GIF}, L"default.jpg", false},
    {{LXD_MF_AVI, LXD_MF_MPG1, LXD_MF_MPG2}, L"default.avi", false},
    {{LXD_MF_QUICK, LXD_MF_QUICKVR}, L"default.mov", false},
    {{LXD_MF_WAV, LXD_MF_AC3, LXD_MF_MIDI, LXD_MF_WAV16}, L"default.wav", false},
    {{LXD_MF_FLASH, LXD_MF_FLASF, LXD_MF_FLAHL, LXD_MF_CHIMEPDB, LXD_MF_CHIMEMOL}, L"default.swf", false},
    {{LXD_MF_REALA}, L"default.ra", true},
    {{LXD_MF_DSHOCK}, L"default.dcr", true},
};

const DefaultRow& RowFor(BYTE format) {
    for (const DefaultRow& row : kDefaultFiles)
        if (std::find(row.formats.begin(), row.formats.end(), format) != row.formats.end()) return row;
    return kDefaultFiles[0];
}

} // namespace

DefaultFile DefaultFileFor(BYTE format) {
    const DefaultRow& row = RowFor(format);
    return {row.name, row.keepsFormat ? format : *row.formats.begin()};
}

} // namespace lxd::mediadb

using lxd::mediadb::DefaultFileFor;

const std::wstring GetConstStrDefaultJpg() {
    return DefaultFileFor(LXD_MF_JPG).name;
}
const std::wstring GetConstStrDefaultAvi() {
    return DefaultFileFor(LXD_MF_AVI).name;
}
const std::wstring GetConstStrDefaultWav() {
    return DefaultFileFor(LXD_MF_WAV).name;
}
const std::wstring GetConstStrDefaultSwf() {
    return DefaultFileFor(LXD_MF_FLASH).name;
}
const std::wstring GetConstStrDefaultMov() {
    return DefaultFileFor(LXD_MF_QUICK).name;
}
const std::wstring GetConstStrDefaultRa() {
    return DefaultFileFor(LXD_MF_REALA).name;
}
const std::wstring GetConstStrDefaultDcr() {
    return DefaultFileFor(LXD_MF_DSHOCK).name;
}
