// Pixel format conversion between buffers of any format, size, line offset
// and window: a conversion either refuses or stays inside both buffers.
#include "Common/Grafik/image/ImageData.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Reads the input from the front; 0 once it is used up.
struct Input {
    const uint8_t* data;
    size_t size;

    uint8_t Byte()
    {
        if (size == 0) {
            return 0;
        }
        --size;
        return *data++;
    }
    // Yields a value from 0 to limit - 1; for example, byte 45 with limit 40 gives 5.
    int Small(int limit) { return Byte() % limit; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using Osk::Graphic::ImageData;
    Input in{data, size};
    const ImageFormat sourceFormat = ImageFormat(in.Small(15));
    // Width runs from -2 to 37 and height from -2 to 9, so zero and negative sizes reach
    // CreateData too.
    const int width = in.Small(40) - 2;
    const int height = in.Small(12) - 2;
    // One first byte in eight asks for a line offset from -10 to 189; only then is a second byte
    // read.
    const int lineOffset = in.Small(8) == 0 ? in.Small(200) - 10 : 0;
    ImageData source;
    if (!source.CreateData(width, height, sourceFormat, lineOffset)) {
        return 0;
    }
    // Every byte of the buffer, padding included, comes from the input, or 0 once it is used up.
    for (int64_t i = 0; i < source.DataSize(); ++i) {
        source.Data()[i] = in.Byte();
    }
    source.Palette().Create(uint32_t(in.Small(20)));

    const ImageFormat targetFormat = ImageFormat(in.Small(15));
    const uint8_t keyFlag = in.Byte() & 1;
    const uint32_t key = uint32_t(in.Byte()) << 16 | uint32_t(in.Byte()) << 8 | in.Byte();
    // The window may begin before the source and run past either image.
    const int x = in.Small(44) - 2;
    const int y = in.Small(14) - 2;
    const int w = in.Small(44) - 2;
    const int h = in.Small(14) - 2;

    ImageData target;
    if (target.CreateData(in.Small(40) + 1, in.Small(12) + 1, targetFormat, in.Small(4) == 0 ? in.Small(160) : 0)) {
        source.ConvertInto(&target, keyFlag, key, x, y, w, h);
    }
    std::unique_ptr<ImageData> converted(
        source.ConvertTo(targetFormat, in.Small(4) == 0 ? in.Small(160) : 0, keyFlag, key, x, y, w, h));
    if (converted != nullptr) {
        converted->GetPixelRGB(in.Small(40), in.Small(12));
    }
    // Converts the source in place; the copy then reads a pixel of the converted buffer.
    if (source.ConvertSelfTo(targetFormat, 0, keyFlag, key, x, y, w, h)) {
        const ImageData copy(source);
        copy.GetPixelRGB(in.Small(40), in.Small(12));
    }
    return 0;
}
