// Shared by the displayer tests: a displayer of their own drawing on a
// recording renderer, an asset loader served as "AssetLoader" that holds
// objects by kind and name, and skinned components built in a few words.
#pragma once

#include "Common/services/Environment.h"
#include "Common/services/ServiceImpl.h"
#include "GuiRecordingRenderer.h"
#include "framework/assets/IAssetLoader.h"
#include "framework/assets/XAsset.h"
#include "gui/components/GUIComponent.h"
#include "gui/display/GUIComponentDisplayer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace guitest {

// An asset object with named parts.
class PartsAsset : public Vantor::Asset::XAsset {
public:
    bool Reset() override { return true; }
    void* Get(const std::string& partName) override
    {
        const auto found = parts.find(partName);
        return found != parts.end() ? found->second : nullptr;
    }
    std::map<std::string, void*> parts;
};

class FakeAssetLoader : public Osk::Service::ServiceImpl<Vantor::Asset::IAssetLoader> {
public:
    enum Kind : int { kImage = 1, kImageSection = 2, kFont = 5 };

    bool LoadAssetProject(const std::string&) override { return false; }
    void ReleaseAll() override { assets_.clear(); }
    Vantor::Asset::XAsset* AssetByIndex(int, int) const override { return nullptr; }
    Vantor::Asset::XAsset* Asset(int kind, const std::string& name) const override
    {
        const auto found = assets_.find({kind, name});
        return found != assets_.end() ? found->second.get() : nullptr;
    }
    int AssetCount(int) const override { return 0; }
    const Osk::Strings::XMLElement* AssetInfo(int, int) const override { return nullptr; }
    void SetAsset(int, int, Vantor::Asset::XAsset*) override {}
    const std::string& AssetAttribute(int, int, const std::string&) const override { return empty_; }

    PartsAsset& Add(int kind, const std::string& name)
    {
        auto& slot = assets_[{kind, name}];
        slot = std::make_unique<PartsAsset>();
        return *slot;
    }
    // An image-section asset over `section`, which the test keeps alive.
    void AddSection(const std::string& name, TextureSection& section)
    {
        Add(kImageSection, name).parts["Section"] = &section;
    }
    // An image asset whose picture file is `file`.
    void AddImage(const std::string& name, const std::string& file)
    {
        files_.push_back(std::make_unique<std::string>(file));
        Add(kImage, name).parts["Texture"] = files_.back()->data();
    }

private:
    std::map<std::pair<int, std::string>, std::unique_ptr<PartsAsset>> assets_;
    std::vector<std::unique_ptr<std::string>> files_;
    std::string empty_;
};

// Serves the loader as "AssetLoader" for the length of a test.
class ServedAssets {
public:
    ServedAssets() { Osk::Service::Environment::Instance().SetService("AssetLoader", &loader); }
    ~ServedAssets() { Osk::Service::Environment::Instance().RemoveService("AssetLoader"); }
    ServedAssets(const ServedAssets&) = delete;
    ServedAssets& operator=(const ServedAssets&) = delete;
    FakeAssetLoader loader;
};

class DisplayerTest : public ::testing::Test {
protected:
    DisplayerTest() { displayer.SetRenderer(&renderer); }
    ~DisplayerTest() override
    {
        displayer.DeleteAll(false);
        displayer.FlushDeleted(true);
    }

    // A skinned component with opaque background colour 0xFF102030.
    static GUIComponent* Make(int x, int y, int width, int height, int edge = 0)
    {
        auto* component = new GUIComponent(x, y, width, height, 0);
        component->SetColor(15, 0xFF102030u, false);
        if (edge != 0) {
            component->ModifyEdge(edge, 0);
        }
        return component;
    }

    GuiRecordingRenderer renderer;
    GUIComponentDisplayer displayer;
};

// A section of `width` x `height` on a texture that no renderer made.
inline TextureSection SectionOf(int width, int height, int flags = 0)
{
    static TextureRecord texture;
    TextureSection section;
    section.texture = &texture;
    section.width = width;
    section.height = height;
    section.u1 = 1.0f;
    section.v1 = 1.0f;
    section.flags = flags;
    return section;
}

}  // namespace guitest
