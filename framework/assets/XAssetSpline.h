// The object of a Spline asset: the spline read from the asset's "Point"
// elements. Its part "Spline" is the Spline record.
#pragma once

#include "framework/assets/Spline.h"
#include "framework/assets/XAsset.h"

namespace Osk::Strings {
class XMLElement;
}

namespace Vantor::Asset {

class XAssetSpline : public XAsset {
public:
    // Keeps the points; the result is false.
    bool Reset() override;
    void* Get(const std::string& partName) override;

    // Replaces the points by those of a "Spline" element; false, with no
    // points, for a missing element or one of another type.
    bool Load(const Osk::Strings::XMLElement* element);
    // Mirrors the second control point as the point's flags ask, then inserts
    // the point before `index`, or appends it for an index that is negative or
    // not below the count. Returns where the point went.
    int InsertPoint(SplinePoint point, int index);

    const Spline& GetSpline() const { return spline_; }

private:
    Spline spline_;
};

}  // namespace Vantor::Asset
