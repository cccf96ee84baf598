// The contract of the asset loader service: the asset project read into
// assets by kind and name, each with a copy of its XML element and the object
// attached to it. Index lookups follow the byte order of the asset names.
#pragma once

#include "Common/services/IService.h"

#include <string>

namespace Osk::Strings {
class XMLElement;
}

namespace Vantor::Asset {

class XAsset;

class IAssetLoader : public Osk::IService {
public:
    ~IAssetLoader() override = default;

    // Adds the project's assets to those already held; false when the file
    // cannot be read or holds no "AssetProject" element.
    virtual bool LoadAssetProject(const std::string& path) = 0;
    // Forgets every asset; attached objects are left to their owners.
    virtual void ReleaseAll() = 0;
    virtual XAsset* AssetByIndex(int kind, int index) const = 0;
    virtual XAsset* Asset(int kind, const std::string& name) const = 0;
    virtual int AssetCount(int kind) const = 0;
    // Index -1 gives the element of the kind's first group.
    virtual const Osk::Strings::XMLElement* AssetInfo(int kind, int index) const = 0;
    // Attaches `object` without taking it over; an earlier object is only forgotten.
    virtual void SetAsset(int kind, int index, XAsset* object) = 0;
    // Valid until the next call.
    virtual const std::string& AssetAttribute(int kind, int index, const std::string& attributeName) const = 0;
};

}  // namespace Vantor::Asset
