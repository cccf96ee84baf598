// The Truevision TGA image-format plug-in: reads uncompressed and run-length
// encoded files of 8, 15, 16, 24 and 32 bits per pixel, colour-mapped, grey
// or true colour; writes uncompressed bottom-up files of 8, 16, 24 and 32
// bits, a 24-bit image with a mask as 32 bits with the mask as alpha. Files
// are taken by their footer or by a name ending in "tga".
#pragma once

#include "Common/Grafik/formats/AbstractFormat.h"

class CFormatTGA : public CAbstractFormat {
public:
    bool IsFileOfType(const char* fileName) const override;
    // Formats 1, 3, 5, 6 and 7.
    bool CanSave(const Osk::Graphic::ImageData* image) const override;
    const char* Description() const override { return "TGA Image"; }
    const char* FilterMask() const override { return "*.tga"; }
    // One frame with the image and no mask; null for a file that does not
    // open, an unsupported depth or a header that the data cannot back.
    ImageSet* Load(const char* fileName) const override;
    // `mask`, used only for 24-bit images, must be a format-1 buffer of the
    // image's size.
    bool Save(const char* fileName, const Osk::Graphic::ImageData* image,
              const Osk::Graphic::ImageData* mask) const override;
};
