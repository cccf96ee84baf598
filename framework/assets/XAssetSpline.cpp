/*
 * Builds a spline from the "Point" children of a "Spline" element, reading each point's position
 * and two control points in the plane and adding each in turn through InsertPoint.
 */
#include "framework/assets/XAssetSpline.h"

#include "Common/text/CompareNoCase.h"
#include "Common/text/Convert.h"
#include "Common/xml/XMLElement.h"

namespace Vantor::Asset {

namespace {

Vector3 PointOf(const Osk::Strings::XMLElement& element, const char* xName, const char* yName)
{
    return {Convert::ToF32(element.Attribute(xName)), Convert::ToF32(element.Attribute(yName)), 0.0f};
}

}  // namespace

bool XAssetSpline::Reset() { return false; }

void* XAssetSpline::Get(const std::string& partName)
{
    return Osk::Strings::CompareNoCase(partName, "Spline") == 0 ? &spline_ : nullptr;
}

bool XAssetSpline::Load(const Osk::Strings::XMLElement* element)
{
    using Osk::Strings::XMLElement;
    spline_.points.clear();
    if (element == nullptr || element->Type() != "Spline") {
        return false;
    }
    for (XMLElement::iterator child(element->FirstChild()); *child != nullptr; ++child) {
        if (child->Type() != "Point") {
            continue;
        }
        SplinePoint point;
        point.position = PointOf(**child, "X", "Y");
        point.control1 = PointOf(**child, "ControlX1", "ControlY1");
        point.control2 = PointOf(**child, "ControlX2", "ControlY2");
        // Both flags are set by default, so every loaded point has its second control point
        // rebuilt as the mirror of the first.
        InsertPoint(point, -1);
    }
    return true;
}

int XAssetSpline::InsertPoint(SplinePoint point, int index)
{
    const Vector3 p = point.position;
    if (point.mirrorDirection) {
        // Keeps control2's own length but turns it opposite control1: with p at (0,0), control1
        // (-2,0) and control2 (0,3), control2 becomes (3,0).
        point.control2 = p + (point.control2 - p).Length() * (p - point.control1).Normalized();
    }
    if (point.mirrorLength) {
        // Then gives control2 the length of control1's arm along its own direction: the (3,0) of
        // the example becomes (2,0), the exact mirror of control1.
        point.control2 = p + (p - point.control1).Length() * (point.control2 - p).Normalized();
    }
    std::vector<SplinePoint>& points = spline_.points;
    if (index >= 0 && static_cast<size_t>(index) < points.size()) {
        points.insert(points.begin() + index, point);
        return index;
    }
    points.push_back(point);
    return static_cast<int>(points.size()) - 1;
}

}  // namespace Vantor::Asset
