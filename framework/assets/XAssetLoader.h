// The process's asset loader: reads the asset project (an XML file of
// "AssetGroup" elements, each of one kind of asset) and keeps, per kind, a copy
// of every asset's element under its name, with the object that the framework
// or a back-end attaches to it. It builds no objects itself.
#pragma once

#include "Common/services/ServiceImpl.h"
#include "Common/xml/XMLElement.h"
#include "framework/assets/IAssetLoader.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace Osk::Strings {
class XML;
}

namespace Vantor::Asset {

class XAssetLoader : public Osk::Service::ServiceImpl<IAssetLoader> {
public:
    // Created on first use, destroyed at process exit.
    static XAssetLoader& Instance();

    XAssetLoader() = default;
    XAssetLoader(const XAssetLoader&) = delete;
    XAssetLoader& operator=(const XAssetLoader&) = delete;
    ~XAssetLoader() override;

    bool LoadAssetProject(const std::string& path) override;
    // The same over project text held in memory.
    bool LoadAssetProjectText(const char* text, size_t length);
    void ReleaseAll() override;
    XAsset* AssetByIndex(int kind, int index) const override;
    XAsset* Asset(int kind, const std::string& name) const override;
    int AssetCount(int kind) const override;
    const Osk::Strings::XMLElement* AssetInfo(int kind, int index) const override;
    void SetAsset(int kind, int index, XAsset* object) override;
    const std::string& AssetAttribute(int kind, int index, const std::string& attributeName) const override;
    // Valid until the next call; empty when there is no such asset.
    const std::string& AssetName(int kind, int index) const;

    // The kind of an "AssetGroup" "Type" text; 0 for a text of no kind.
    static int KindOfGroupType(const std::string& type);

private:
    struct Entry {
        std::unique_ptr<Osk::Strings::XMLElement> element;
        XAsset* object = nullptr;
    };
    struct KindRecord {
        std::map<std::string, Entry> entries;  // by name, in byte order
        std::unique_ptr<Osk::Strings::XMLElement> group;
    };
    using EntryMap = std::map<std::string, Entry>;

    bool AddProject(const Osk::Strings::XML& document);
    // The entry at `index` in name order, or null.
    const EntryMap::value_type* EntryAt(int kind, int index) const;

    std::map<int, KindRecord> kinds_;
};

}  // namespace Vantor::Asset
