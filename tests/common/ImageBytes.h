// Byte texts for the image-file tests: bytes written as numbers, the rows of
// a pixel buffer without their padding (top row first), and patterned buffers.
#pragma once

#include "Common/Grafik/formats/AbstractFormatInterface.h"
#include "Common/Grafik/image/ImageData.h"

#include <initializer_list>
#include <string>
#include <vector>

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

// The numbered formats, from a 1 x 1 buffer each, that the plug-in says it
// can save.
inline std::vector<ImageFormat> SavableFormats(const CAbstractFormatInterface& format)
{
    std::vector<ImageFormat> savable;
    for (const ImageFormat f : {Palette8, A1R5G5B5, X1R5G5B5, R5G6B5, R8G8B8, X8R8G8B8, A8R8G8B8, Alpha8, A4R4G4B4,
                                Palette4, Palette1, Palette2}) {
        Osk::Graphic::ImageData image;
        if (image.CreateData(1, 1, f) && format.CanSave(&image)) {
            savable.push_back(f);
        }
    }
    return savable;
}

}  // namespace testsupport
