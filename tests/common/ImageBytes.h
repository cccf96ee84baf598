// Byte texts for the image-file tests: bytes written as numbers, the rows of
// a pixel buffer without their padding (top row first), and patterned buffers.
#pragma once

#include "Common/Grafik/ImageData.h"

#include <initializer_list>
#include <string>

namespace testsupport {

inline std::string B(std::initializer_list<int> bytes)
{
    std::string text;
    for (const int byte : bytes) {
        text += char(byte);
    }
    return text;
}

inline std::string Rows(const Osk::Graphic::ImageData& image)
{
    std::string text;
    for (int y = 0; y < image.Height(); ++y) {
        text.append(reinterpret_cast<const char*>(image.RowData(y)), size_t(image.BytesPerLine()));
    }
    return text;
}

// A buffer whose row bytes and palette entries all differ, with padding
// behind each row so that writers have to honour the line offset.
inline Osk::Graphic::ImageData Patterned(ImageFormat format, int width, int height)
{
    Osk::Graphic::ImageData image;
    image.CreateData(width, height, format, int(FormatBytesPerLine(format, width)) + 5);
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < image.BytesPerLine(); ++i) {
            image.RowData(y)[i] = uint8_t(y * 31 + i * 7 + 1);
        }
    }
    for (uint32_t i = 0; i < image.Palette().Entries(); ++i) {
        image.Palette().SetColor(i, uint8_t(i), uint8_t(i * 3), uint8_t(255 - i));
    }
    return image;
}

}  // namespace testsupport
