// The renderer's object of an ImageSection asset: a rectangle of an Image
// asset's texture. Part "Section": the TextureSection.
#pragma once

#include "framework/assets/XAsset.h"

#include "Common/Grafik/mesh/TextureSection.h"

class SectionAsset : public Vantor::Asset::XAsset {
public:
    explicit SectionAsset(const TextureSection& section) : section_(section) {}

    // Forgets the texture; the section keeps its size.
    bool Reset() override;
    void* Get(const std::string& partName) override;

private:
    TextureSection section_;
};
