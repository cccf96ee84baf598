// The object the renderer attaches to an Image asset. The application reads
// the texture straight from it (CXFrameApp::Texture); the renderer derives its
// own image object from this one and answers the named parts through Get
// ("Texture" is the picture's file name as a C string).
#pragma once

#include "framework/assets/XAsset.h"

struct TextureRecord;

namespace Vantor::Asset {

class XAssetImage : public XAsset {
public:
    TextureRecord* texture = nullptr;
};

}  // namespace Vantor::Asset
