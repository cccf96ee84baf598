// The object built for one asset of the asset project (an image, a sound, a
// spline ...), as the asset loader holds it. Whoever builds the object owns it;
// the loader only keeps the pointer.
#pragma once

#include <string>

namespace Vantor::Asset {

class XAsset {
public:
    // Empties the object; what the result means depends on the kind.
    virtual bool Reset() = 0;
    // A named part of the object, null when it has no such part.
    virtual void* Get(const std::string& partName) = 0;
    virtual ~XAsset() = default;
};

}  // namespace Vantor::Asset
