// The renderer's object of a Font asset. Part "Font": the XFont.
#pragma once

#include "framework/assets/XAsset.h"

class VexlorFont;
class VexlorRenderer;

class FontAsset : public Vantor::Asset::XAsset {
public:
    FontAsset(VexlorRenderer& renderer, VexlorFont* font) : renderer_(renderer), font_(font) {}
    ~FontAsset() override;

    // Frees the font.
    bool Reset() override;
    void* Get(const std::string& partName) override;

private:
    VexlorRenderer& renderer_;
    VexlorFont* font_;
};
