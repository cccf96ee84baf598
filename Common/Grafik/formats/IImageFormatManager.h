// The service that loads and saves image files through the registered format
// plug-ins ("ImageLoader" in the service registry).
#pragma once

#include "Common/Grafik/formats/AbstractFormatInterface.h"
#include "Common/services/Service.h"

#include <string>

class ImageSet;

class IImageFormatManager : public Osk::Service::Service {
public:
    // The description of the first plug-in that takes the file, or "Unknown".
    virtual std::string FormatDescription(const char* fileName) const = 0;
    // The first image that a plug-in taking the file loads, or null. When
    // `usedFormat` is given it receives that plug-in (and is left alone on
    // failure).
    virtual Osk::Graphic::ImageData* LoadData(const char* fileName,
                                              const CAbstractFormatInterface** usedFormat = nullptr) const = 0;
    // The same with whole image sets.
    virtual ImageSet* LoadSet(const char* fileName, const CAbstractFormatInterface** usedFormat = nullptr) const = 0;
    // Saves through the first plug-in that can store the image and succeeds;
    // the name plays no part in the choice.
    virtual bool Save(const char* fileName, const Osk::Graphic::ImageData* image) const = 0;
};
