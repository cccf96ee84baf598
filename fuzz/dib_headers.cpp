// The DIB-section reader of bitmap headers and colour tables over arbitrary
// bytes, with RGB and palette-index colours. The bytes stand in for the
// caller's BITMAPINFO, which holds its header and the colour table after it.
// Whatever the bytes, a section that is made has the size its header gives
// and pixels to match, and is deleted again.
#include "FuzzSupport.h"

#include "win32/win32.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using fuzzsupport::Check;

// Colour masks or a table of 256 RGBQUADs, whichever the header wants.
constexpr size_t kLargestTable = 256 * 4;
// Sections larger than this are not made, to keep runs fast; the size limit
// of the layer itself is far above.
constexpr uint64_t kMostPixels = uint64_t(1) << 22;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const HDC dc = CreateCompatibleDC(nullptr);
    if (size < 1 + sizeof(BITMAPINFOHEADER) || size > 1 << 16) {
        return 0;
    }
    const UINT usage = data[0] & 1 ? DIB_PAL_COLORS : DIB_RGB_COLORS;
    BITMAPINFOHEADER header;
    std::memcpy(&header, data + 1, sizeof header);
    const uint64_t pixels = uint64_t(std::llabs(header.biWidth)) * uint64_t(std::llabs(header.biHeight));
    if (header.biSize > 1 << 16 || pixels > kMostPixels) {
        return 0;
    }
    std::vector<uint8_t> info(std::max<size_t>(size - 1, header.biSize + kLargestTable), 0);
    std::memcpy(info.data(), data + 1, size - 1);

    void* bits = nullptr;
    const HBITMAP section =
        CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(info.data()), usage, &bits, nullptr, 0);
    if (section == nullptr) {
        Check(bits == nullptr);
        return 0;
    }
    BITMAP description{};
    Check(GetObjectA(section, sizeof description, &description) == sizeof description);
    Check(description.bmWidth == header.biWidth && description.bmHeight == std::abs(header.biHeight));
    Check(description.bmBits == bits && bits != nullptr);
    std::memset(bits, 0xA5, size_t(description.bmWidthBytes) * size_t(description.bmHeight));
    Check(DeleteObject(section));
    return 0;
}
