// Sizes of pictures embedded without one: a JPEG's completed from its own proportions, a GIF's
// from a fixed aspect; a picture's width as the media strings report it.
#include "LxdLQMediaDO.h"

#include "LxdTemplatePrefs.h"
#include "lxu/jpeg_info.h"
#include "lxu/numbers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int kJpegKind = 4;
constexpr int kGifKind = 5;

// A GIF is taken to be this much higher than wide (and the reverse), as single-precision numbers:
// the products are formed in single precision and truncated.
const float kGifAspect = std::bit_cast<float>(0x3F40F221u);        // 0.7536946
const float kGifReverseAspect = std::bit_cast<float>(0x3FA9D47Fu); // 1.3267974
constexpr wchar_t kGifWidth[] = L"406";

// Within this relative difference of height and width a JPEG counts as square.
constexpr double kSquareTolerance = 0.1;

std::wstring Decimal(std::uint64_t value) {
    std::wstring text;
    DWordToWstrDec(text, static_cast<DWORD>(std::min<std::uint64_t>(value, std::numeric_limits<DWORD>::max())), false);
    return text;
}

std::uint64_t Truncated(double value) {
    return value <= 0 ? 0 : value >= 1.8e19 ? std::numeric_limits<std::uint64_t>::max() : static_cast<std::uint64_t>(value);
}

} // namespace

void LxdLQMediaDO::EditImageSize(const std::wstring& file, std::wstring& width, std::wstring& height, WORD format) {
    if (lxd::HasAny(m_displayMode, DM_LEXI_KERN)) return;
    const int kind = GetSpecialFormat(format);
    if (kind == kJpegKind) EditJpegSize(file, width, height);
    else if (kind == kGifKind) EditGifSize(file, width, height);
}

// A width without a number asks for the template's default width of embedded pictures: square,
// landscape or portrait as the picture is. A zero height or width read from the file is no size
// to scale by: the texts stay as they are, as for a file that cannot be read.
void LxdLQMediaDO::EditJpegSize(const std::wstring& file, std::wstring& width, std::wstring& height) {
    std::uint32_t pixelHeight = 0, pixelWidth = 0;
    if (!LxuJpegInfo::GetJpgDim(file, pixelHeight, pixelWidth) || pixelHeight == 0 || pixelWidth == 0) return;
    const double h = pixelHeight, w = pixelWidth;
    if (!width.empty() && WstrToDWORD(width) == 0) {
        const double d = (h - w) / std::max(h, w);
        DWORD standard = 0;
        if (LxdTemplatePrefs* prefs = m_lq.templatePrefs)
            standard = (-kSquareTolerance < d && d < kSquareTolerance) ? prefs->GetSquareDefWidthEmb()
                       : pixelHeight < pixelWidth                      ? prefs->GetLandscapeDefWidthEmb()
                                                                       : prefs->GetPortraitDefWidthEmb();
        width = Decimal(standard);
        height = Decimal(std::uint64_t{standard} * pixelHeight / pixelWidth);
    } else if (!width.empty()) {
        const DWORD asked = WstrToDWORD(width);
        width = Decimal(asked);
        height = Decimal(Truncated(asked / w * h));
    } else {
        const DWORD asked = WstrToDWORD(height);
        height = Decimal(asked);
        width = Decimal(Truncated(asked / h * w));
    }
}

// The file is not read: every GIF is given the same aspect.
void LxdLQMediaDO::EditGifSize(const std::wstring&, std::wstring& width, std::wstring& height) {
    if (width.empty()) {
        const DWORD asked = WstrToDWORD(height);
        width = Decimal(Truncated(asked * kGifReverseAspect));
        height = Decimal(asked);
        return;
    }
    DWORD w = WstrToDWORD(width);
    if (w == 0) w = m_lq.templatePrefs ? m_lq.templatePrefs->GetLandscapeDefWidthEmb() : 0;
    width = Decimal(w);
    height = Decimal(Truncated(w * kGifAspect));
}

std::wstring LxdLQMediaDO::GetImageWidth(const std::wstring& file, WORD format) {
    const int kind = GetSpecialFormat(format);
    if (kind == kJpegKind) return GetJpgWidth(file);
    if (kind == kGifKind) return GetGifWidth(file);
    return {};
}

std::wstring LxdLQMediaDO::GetJpgWidth(const std::wstring& file) {
    std::uint32_t height = 0, width = 0;
    if (!LxuJpegInfo::GetJpgDim(file, height, width) || width == 0) return {};
    return Decimal(width);
}

std::wstring LxdLQMediaDO::GetGifWidth(const std::wstring&) { return kGifWidth; }
