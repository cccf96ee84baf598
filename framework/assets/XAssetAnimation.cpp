/*
 * Holds an animation's frames and its id, answering part names through Get without regard to case.
 */
#include "framework/assets/XAssetAnimation.h"

#include "Common/text/CompareNoCase.h"

#include <cstdint>

namespace Vantor::Asset {

bool XAssetAnimation::Reset() { return false; }

void* XAssetAnimation::Get(const std::string& partName)
{
    if (Osk::Strings::CompareNoCase(partName, "Animation") == 0) {
        return &frames_;
    }
    if (Osk::Strings::CompareNoCase(partName, "AnimationID") == 0) {
        // The id travels as the pointer value itself, not as an address: id 7 comes back as the
        // pointer value 7.
        return reinterpret_cast<void*>(static_cast<intptr_t>(animationId_));
    }
    return nullptr;
}

void XAssetAnimation::AddFrame(const std::string& sectionName, float length)
{
    frames_.frames.push_back({sectionName, length});
}

}  // namespace Vantor::Asset
