// The native tree table's media count: one pass over "Tree.txt" without building, reporting
// how many lines name each media type.
#include "LxdLqTreeTable.h"

#include "LxdTextFiles.h"
#include "lxu/numbers.h"

#include <array>

bool LxdLqTreeTable::CountMedia() {
    std::wstring path;
    if (!GetInputFile(path)) return false;
    SendDBGMsg(eLQMessage{21}, &path, nullptr, nullptr);
    LxdInputFile input;
    input.Open(path);

    std::array<DWORD, 256> counts{};
    m_recordCounter = 1;
    Progress(0, 0, eContextProgressIndicator{10});
    while (input.NextLine()) {
        if (!Progress(m_recordCounter, 0, eContextProgressIndicator{0})) return false;
        // The first four fields from the line's start, in update mode too.
        std::wstring level, id, moType, mediaTypeText;
        input.GetField(level);
        input.GetField(id);
        input.GetField(moType);
        input.GetField(mediaTypeText);
        const BYTE mediaType = TranslateMediaType(mediaTypeText);
        if (mediaType == 0) SendMsg(eLQMessage{25}, m_recordCounter, WstrToDWORD(id));
        ++counts[mediaType];
        ++m_recordCounter;
    }
    Progress(m_recordCounter, m_recordCounter, eContextProgressIndicator{0});

    for (std::size_t type = 0; type < counts.size(); ++type) {
        if (counts[type] == 0) continue;
        std::wstring typeText, countText;
        MediaTypeToString(typeText, static_cast<unsigned char>(type));
        DWordToWstrDec(countText, counts[type], false);
        SendMsg(eLQMessage{50}, &typeText, &countText, nullptr);
    }
    return true;
}
