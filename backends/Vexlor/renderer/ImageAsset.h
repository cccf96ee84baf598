// The renderer's object of an Image asset: the picture file loaded into a
// texture of the picture's own pixel format. Parts: "Texture" the file name
// (a C string), "Image" the texture record.
#pragma once

#include "framework/assets/XAssetImage.h"

#include <string>

class VexlorRenderer;

class ImageAsset : public Vantor::Asset::XAssetImage {
public:
    ImageAsset(VexlorRenderer& renderer, const std::string& file);
    ~ImageAsset() override;

    // Destroys the texture.
    bool Reset() override;
    void* Get(const std::string& partName) override;

private:
    VexlorRenderer& renderer_;
    std::string file_;
};
