/*
 * Loads a picture through the image format manager into a renderer texture when the asset is
 * built. The texture is destroyed on Reset and on destruction, and Get hands out either the file
 * name or the texture by part name.
 */
#include "ImageAsset.h"

#include "VexlorRenderer.h"

#include "Common/Grafik/formats/ImageFormatManager.h"
#include "Common/Grafik/context/ContextDescriptor.h"
#include "Common/services/DebugLog.h"

#include <memory>

ImageAsset::ImageAsset(VexlorRenderer& renderer, const std::string& file) : renderer_(renderer), file_(file)
{
    // The decoded pixels are owned here and freed when the constructor ends; only the texture
    // keeps a copy of them.
    std::unique_ptr<Osk::Graphic::ImageData> image(GetImageFormatManager()->LoadData(file.c_str()));
    // An unreadable file is logged, and the constructor returns without creating any texture.
    if (image == nullptr) {
        DebugLog("Vexlor: Image %s cannot be read", file.c_str());
        return;
    }
    // The texture takes the image's own width, height and pixel format.
    texture = renderer_.CreateTexture(image->Width(), image->Height(), image->ImageFormat(), 0, 0);
    // When CreateTexture yields null, no pixels are written and Get("Image") then returns null.
    if (texture != nullptr) {
        renderer_.WriteTexture(texture, *image, 0, 0);
    }
}

ImageAsset::~ImageAsset() { Reset(); }

bool ImageAsset::Reset()
{
    renderer_.DestroyTexture(texture);
    texture = nullptr;
    return true;
}

void* ImageAsset::Get(const std::string& partName)
{
    if (partName == "Texture") {
        // The pointer is into file_, so it stays valid only while the asset lives. The const_cast
        // only fits the void* return, and the text must not be written through it.
        return const_cast<char*>(file_.c_str());
    }
    if (partName == "Image") {
        return texture;
    }
    return nullptr;
}
