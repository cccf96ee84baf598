// Shared by the image-file fuzz targets: the input bytes as a file that the
// plug-ins open by its Windows name, and the checks that whatever loads is a
// sound pixel buffer that its own writer stores and reads back unchanged.
#pragma once

#include "FuzzSupport.h"

#include "Common/Grafik/formats/AbstractFormatInterface.h"
#include "Common/Grafik/image/ImageSet.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace fuzzsupport {

inline bool SameRows(const Osk::Graphic::ImageData& a, const Osk::Graphic::ImageData& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.BytesPerLine() != b.BytesPerLine()) {
        return false;
    }
    for (int y = 0; y < a.Height(); ++y) {
        if (std::memcmp(a.RowData(y), b.RowData(y), size_t(a.BytesPerLine())) != 0) {
            return false;
        }
    }
    return true;
}

// A loaded set holds one frame with one layer whose image has pixels of a
// positive size and a mask, if any, of the same size.
inline const Osk::Graphic::ImageData* CheckLoaded(const ImageSet& set)
{
    Check(set.FrameCount() == 1 && set.Frame(0)->LayerCount() == 1);
    const Osk::Graphic::ImageData* image = set.Image(0, 0);
    Check(image != nullptr);
    if (image->ImageFormat() == NoImageFormat) {
        return image;
    }
    Check(image->Width() > 0 && image->Height() > 0 && image->Data() != nullptr);
    const Osk::Graphic::ImageData* mask = set.Frame(0)->Layer(0)->Mask();
    Check(mask == nullptr || (mask->Width() == image->Width() && mask->Height() == image->Height()));
    return image;
}

// Saves what was loaded and checks that it reads back with the same rows.
inline void CheckRoundTrip(const CAbstractFormatInterface& format, const Osk::Graphic::ImageData& image,
                           const ScratchFile& copy)
{
    if (!format.CanSave(&image)) {
        return;
    }
    Check(format.Save(copy.WindowsPath(), &image, nullptr));
    const std::unique_ptr<ImageSet> back(format.Load(copy.WindowsPath()));
    Check(back != nullptr);
    Check(SameRows(*CheckLoaded(*back), image));
}

}  // namespace fuzzsupport
