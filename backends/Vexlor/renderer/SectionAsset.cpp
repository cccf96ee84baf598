/*
 * Holds one TextureSection by value and hands out its address under the part name "Section".
 */
#include "SectionAsset.h"

bool SectionAsset::Reset()
{
    section_.texture = nullptr;
    section_.UpdateUV();
    return true;
}

void* SectionAsset::Get(const std::string& partName) { return partName == "Section" ? &section_ : nullptr; }
