// The base of the image-format plug-ins: no image sets stored, and a single
// image loaded as the first layer of what Load returns.
#pragma once

#include "Common/Grafik/formats/AbstractFormatInterface.h"

class CAbstractFormat : public CAbstractFormatInterface {
public:
    bool CanSaveSet(bool flag) const override { return false; }
    const char* Description() const override { return "Abstract Plugin Base"; }
    // The image of frame 0, layer 0 of Load's set; everything else the set
    // holds, masks included, is freed.
    Osk::Graphic::ImageData* LoadImage(const char* fileName) const override;
    bool SaveSet(const char* fileName, const ImageSet* set) const override { return false; }

protected:
    // Whether the name ends in `suffix` (lower-case ASCII letters), compared
    // without regard to letter case; no dot is required before it.
    static bool NameEndsWith(const char* fileName, const char* suffix);
};
