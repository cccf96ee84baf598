// The PNG image-format plug-in: reads PNG files through libpng into a pixel
// buffer (palette formats for grey and palette files, R8G8B8 and A8R8G8B8 for
// colour), with a mask of alpha values for files that carry alpha. 16-bit
// samples keep their high byte; a tRNS chunk becomes alpha. It does not
// write PNG files. Files are taken by a name ending in "png".
#pragma once

#include "Common/Grafik/formats/AbstractFormat.h"

class CFormatPNG : public CAbstractFormat {
public:
    bool IsFileOfType(const char* fileName) const override;
    bool CanSave(const Osk::Graphic::ImageData* image) const override { return false; }
    const char* Description() const override { return "PNG Image"; }
    const char* FilterMask() const override { return "*.png"; }
    // One frame with the image and, for grey-with-alpha and RGBA results, a
    // format-1 mask of the alpha samples. Null for a wrong name, a file that
    // does not open, a wrong signature or data that libpng refuses (logged).
    ImageSet* Load(const char* fileName) const override;
    bool Save(const char* fileName, const Osk::Graphic::ImageData* image,
              const Osk::Graphic::ImageData* mask) const override
    {
        return false;
    }
};
