// The Windows bitmap image-format plug-in: reads files with a 40-byte (or
// longer) information header at 1, 4, 8, 16, 24 and 32 bits per pixel,
// RLE8 and RLE4 compression and 16-bit colour masks; writes uncompressed
// bottom-up files of the pixel buffer's own depth. Files are taken by their
// signature "BM".
#pragma once

#include "Common/Grafik/formats/AbstractFormat.h"

class CFormatBMP : public CAbstractFormat {
public:
    bool IsFileOfType(const char* fileName) const override;
    // Formats 1, 3, 5, 6, 11 and 12.
    bool CanSave(const Osk::Graphic::ImageData* image) const override;
    const char* Description() const override { return "BMP Image"; }
    const char* FilterMask() const override { return "*.bmp"; }
    // One frame with the image and no mask; null for a file that does not
    // open, an unsupported depth or a header that the data cannot back.
    ImageSet* Load(const char* fileName) const override;
    // The mask is not used.
    bool Save(const char* fileName, const Osk::Graphic::ImageData* image,
              const Osk::Graphic::ImageData* mask) const override;
    // The pixel format a bitmap of this many bits per pixel is read into
    // (16 bits as X1R5G5B5); NoImageFormat for any other count.
    static ImageFormat FormatOfBitCount(int bitCount);
};
