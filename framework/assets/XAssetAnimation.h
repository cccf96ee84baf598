// The object of an Animation asset: its frames and the id under which the
// framework keeps a copy of them. Parts: "Animation" is the FrameList,
// "AnimationID" the id itself as the returned value.
#pragma once

#include "framework/assets/FrameList.h"
#include "framework/assets/XAsset.h"

namespace Vantor::Asset {

class XAssetAnimation : public XAsset {
public:
    // Keeps the frames; the result is false.
    bool Reset() override;
    void* Get(const std::string& partName) override;

    void AddFrame(const std::string& sectionName, float length);

    const FrameList& Frames() const { return frames_; }
    int AnimationId() const { return animationId_; }
    void SetAnimationId(int id) { animationId_ = id; }

private:
    FrameList frames_;
    int animationId_ = 0;
};

}  // namespace Vantor::Asset
