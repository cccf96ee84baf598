#include "SectionAsset.h"

bool SectionAsset::Reset()
{
    section_.texture = nullptr;
    section_.u0 = section_.u1 = section_.v0 = section_.v1 = 0.0f;
    return true;
}

void* SectionAsset::Get(const std::string& partName) { return partName == "Section" ? &section_ : nullptr; }
