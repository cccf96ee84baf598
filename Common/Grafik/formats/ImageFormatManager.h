// The one image-format manager of the process. The format plug-ins register
// with it from static objects of this library; it asks them in the byte-wise
// order of their descriptions, so "BMP Image" is tried before "PNG Image"
// before "TGA Image". It does not own the plug-ins.
#pragma once

#include "Common/Grafik/formats/IImageFormatManager.h"

#include <map>
#include <string>

class ImageFormatManager : public IImageFormatManager {
public:
    // A second registration under the same description replaces the first.
    void RegisterFormat(const std::string& description, const CAbstractFormatInterface* format);

    std::string FormatDescription(const char* fileName) const override;
    Osk::Graphic::ImageData* LoadData(const char* fileName,
                                      const CAbstractFormatInterface** usedFormat = nullptr) const override;
    ImageSet* LoadSet(const char* fileName, const CAbstractFormatInterface** usedFormat = nullptr) const override;
    bool Save(const char* fileName, const Osk::Graphic::ImageData* image) const override;

private:
    std::map<std::string, const CAbstractFormatInterface*> formats_;
};

// The manager, created on the first call and destroyed at process exit.
ImageFormatManager* GetImageFormatManager();
