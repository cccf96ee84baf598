/*
 * Reset and the destructor both hand the font to the renderer's DestroyFont, and Get yields it as
 * an XFont only under the part "Font".
 */
#include "FontAsset.h"

#include "VexlorFont.h"
#include "VexlorRenderer.h"

FontAsset::~FontAsset() { Reset(); }

bool FontAsset::Reset()
{
    renderer_.DestroyFont(font_);
    font_ = nullptr;
    return true;
}

void* FontAsset::Get(const std::string& partName)
{
    return partName == "Font" && font_ != nullptr ? static_cast<XFont*>(font_) : nullptr;
}
