// The contract of an image-file format plug-in. One object per file format
// registers with the image-format manager under its description; the manager
// asks each in turn whether it takes a file and lets it load or save. File
// names are narrow Windows paths; what the load operations return belongs to
// the caller.
#pragma once

#include "Common/Grafik/image/ImageData.h"

class ImageSet;

class CAbstractFormatInterface {
public:
    // Whether this plug-in takes the file (by its name, its first bytes or
    // both, as the plug-in decides).
    virtual bool IsFileOfType(const char* fileName) const = 0;
    // Whether the plug-in stores image sets.
    virtual bool CanSaveSet(bool flag) const = 0;
    // Whether Save can store this pixel buffer.
    virtual bool CanSave(const Osk::Graphic::ImageData* image) const = 0;
    // The plug-in's name, also its key in the manager.
    virtual const char* Description() const = 0;
    // A file-name pattern such as "*.bmp".
    virtual const char* FilterMask() const = 0;
    // A new pixel buffer, or null.
    virtual Osk::Graphic::ImageData* LoadImage(const char* fileName) const = 0;
    // A new set of frames and layers, or null.
    virtual ImageSet* Load(const char* fileName) const = 0;
    virtual bool SaveSet(const char* fileName, const ImageSet* set) const = 0;
    // `mask`, where the plug-in uses one, is a format-1 buffer of the image's
    // size holding alpha values; it may be null.
    virtual bool Save(const char* fileName, const Osk::Graphic::ImageData* image,
                      const Osk::Graphic::ImageData* mask) const = 0;
    virtual ~CAbstractFormatInterface() = default;
};
