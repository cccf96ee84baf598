// The plug-in of the system's own raw image format: the older image file's
// layout with the pixel rows of a pixel buffer. Reads kinds 1, 5, 6 and 7
// (the compress list of 5 and 7 is skipped, the palette of 6 and 7 read) at 8,
// 15, 16, 24 and 32 bits; writes kind 1, or 6 with the palette. A set of
// several frames is written as an animation file, which this plug-in does not
// read back. Files are taken by their first byte; Load also wants a name
// ending in "igf".
//
// Header: u8 kind, u8 bits per pixel, u32 1, u16 width, u16 height, u32
// transparent colour (written 0, not read); then the rows top first, without
// padding; kinds 5 and 7: u32 list size and the list; kinds 6 and 7: a zero
// byte and 256 entries of red, green, blue.
#pragma once

#include "Common/Grafik/formats/AbstractFormat.h"

class CFormatIGF : public CAbstractFormat {
public:
    bool IsFileOfType(const char* fileName) const override;
    bool CanSaveSet(bool flag) const override { return flag; }
    // Formats 1, 3, 4, 5, 6 and 7.
    bool CanSave(const Osk::Graphic::ImageData* image) const override;
    const char* Description() const override { return "IGF Image"; }
    const char* FilterMask() const override { return "*.igf"; }
    // One frame with the image and no mask; null for a wrong name, a file that
    // does not open, and (logged) a kind, depth or size that the file cannot
    // back.
    ImageSet* Load(const char* fileName) const override;
    // One frame: Save. Several: an animation file with flags 3 and each
    // frame's delay in seconds; every frame needs an image of the first one's
    // depth.
    bool SaveSet(const char* fileName, const ImageSet* set) const override;
    // The mask is not used. Sizes must fit 16 bits.
    bool Save(const char* fileName, const Osk::Graphic::ImageData* image,
              const Osk::Graphic::ImageData* mask) const override;
};
