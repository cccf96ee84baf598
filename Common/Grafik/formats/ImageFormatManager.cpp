/*
 * Implements the format registry as a map from description to plug-in, which each lookup walks in
 * key order and asks each plug-in whether it takes the file. Loading moves on to the next
 * accepting plug-in when one returns null. Saving tries each plug-in that says it can store the
 * image until one succeeds.
 */
#include "Common/Grafik/formats/ImageFormatManager.h"

#include "Common/Grafik/image/ImageSet.h"

void ImageFormatManager::RegisterFormat(const std::string& description, const CAbstractFormatInterface* format)
{
    // Only the pointer is stored; the manager does not delete it.
    formats_[description] = format;
}

std::string ImageFormatManager::FormatDescription(const char* fileName) const
{
    for (const auto& [description, format] : formats_) {
        if (format->IsFileOfType(fileName)) {
            // The plug-in's own description, which need not equal the key it was registered under.
            return format->Description();
        }
    }
    return "Unknown";
}

Osk::Graphic::ImageData* ImageFormatManager::LoadData(const char* fileName,
                                                      const CAbstractFormatInterface** usedFormat) const
{
    // A plug-in that takes the file but cannot read it leaves it to the next.
    for (const auto& [description, format] : formats_) {
        if (!format->IsFileOfType(fileName)) {
            continue;
        }
        Osk::Graphic::ImageData* image = format->LoadImage(fileName);
        if (image != nullptr) {
            if (usedFormat != nullptr) {
                *usedFormat = format;
            }
            return image;
        }
    }
    return nullptr;
}

ImageSet* ImageFormatManager::LoadSet(const char* fileName, const CAbstractFormatInterface** usedFormat) const
{
    for (const auto& [description, format] : formats_) {
        if (!format->IsFileOfType(fileName)) {
            continue;
        }
        ImageSet* set = format->Load(fileName);
        if (set != nullptr) {
            if (usedFormat != nullptr) {
                *usedFormat = format;
            }
            return set;
        }
    }
    return nullptr;
}

bool ImageFormatManager::Save(const char* fileName, const Osk::Graphic::ImageData* image) const
{
    if (image == nullptr) {
        return false;
    }
    for (const auto& [description, format] : formats_) {
        // CanSave is asked first, so Save is called only on plug-ins that accept the image; the
        // third argument goes as null.
        if (format->CanSave(image) && format->Save(fileName, image, nullptr)) {
            return true;
        }
    }
    return false;
}

ImageFormatManager* GetImageFormatManager()
{
    // A function-local static, built on the first call; the language makes that initialisation run
    // once even when first calls race.
    static ImageFormatManager manager;
    return &manager;
}
