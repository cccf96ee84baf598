// ImageFromHDIB over an arbitrary block of global memory of exactly the
// input's size: whatever comes out is a sound pixel buffer, and it converts
// back into a DIB that reads in again with the same rows.
#include "FuzzSupport.h"

#include "framework/windows/DibConversion.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    fuzzsupport::Check(block != nullptr || size == 0);
    if (block == nullptr) {
        return 0;
    }
    if (size > 0) {
        std::memcpy(GlobalLock(block), data, size);
        GlobalUnlock(block);
    }
    const Osk::Graphic::ImageData image = ImageFromHDIB(block);
    GlobalFree(block);
    if (image.Data() == nullptr) {
        return 0;
    }
    fuzzsupport::Check(image.Width() > 0 && image.Height() > 0);
    HGLOBAL copy = CreateHDIBFromImage(image);
    fuzzsupport::Check(copy != nullptr);
    const Osk::Graphic::ImageData back = ImageFromHDIB(copy);
    GlobalFree(copy);
    fuzzsupport::Check(back.Width() == image.Width() && back.Height() == image.Height());
    fuzzsupport::Check(back.ImageFormat() == image.ImageFormat());
    for (int y = 0; y < image.Height(); ++y) {
        fuzzsupport::Check(std::memcmp(back.RowData(y), image.RowData(y), size_t(image.BytesPerLine())) == 0);
    }
    return 0;
}
