/*
 * Builds the renderer's objects for the loader's Image, ImageSection, Font and Mesh assets, sets
 * each into the loader at its index, and owns them in attached_ until Detach. Attach detaches
 * first and makes images before sections, because sections find their image through images_, the
 * name map that AttachImages fills. Detach clears a loader slot only where it still holds this
 * owner's object, and then frees all objects.
 */
#include "RendererAssets.h"

#include "FontAsset.h"
#include "ImageAsset.h"
#include "MeshAsset.h"
#include "SectionAsset.h"
#include "VexlorRenderer.h"

#include "framework/assets/IAssetLoader.h"
#include "framework/render/TextureRecord.h"

#include "Common/services/DebugLog.h"
#include "Common/services/IEnvironment.h"

#include <cstdlib>

using Vantor::Asset::IAssetLoader;

namespace {

// Null when there is no environment; otherwise the "AssetLoader" service, taken as an
// IAssetLoader.
IAssetLoader* LoaderOf(Osk::IEnvironment* environment)
{
    return environment != nullptr ? static_cast<IAssetLoader*>(environment->GetService("AssetLoader")) : nullptr;
}

// A whole number attribute; `fallback` when it is empty or not a number.
int NumberAttribute(IAssetLoader& loader, int kind, int index, const char* name, int fallback)
{
    const std::string& text = loader.AssetAttribute(kind, index, name);
    if (text.empty()) {
        return fallback;
    }
    char* end = nullptr;
    // Base 0 reads "0x20" as 32 and "010" as 8. Text with no digits, or a value outside the 32-bit
    // int range, gives the fallback. Text after the digits is ignored, so "14px" gives 14.
    const long value = std::strtol(text.c_str(), &end, 0);
    return end != text.c_str() && value >= -0x7FFFFFFFL && value <= 0x7FFFFFFFL ? int(value) : fallback;
}

}  // namespace

RendererAssets::~RendererAssets() { Detach(); }

void RendererAssets::Attach(Osk::IEnvironment* environment)
{
    // Detaching first means a second Attach frees the earlier objects and clears their slots
    // before making new ones.
    Detach();
    environment_ = environment;
    // Without a loader, environment_ is still kept, but no object is made.
    if (LoaderOf(environment_) == nullptr) {
        return;
    }
    AttachImages();
    AttachSections();
    AttachFonts();
    AttachMeshes();
}

void RendererAssets::AttachImages()
{
    IAssetLoader& loader = *LoaderOf(environment_);
    for (int i = 0; i < loader.AssetCount(kImage); ++i) {
        // If two Images share a Name, the later one wins in images_, but both are set into the
        // loader and owned here.
        const std::string name = loader.AssetAttribute(kImage, i, "Name");
        auto image = std::make_unique<ImageAsset>(renderer_, loader.AssetAttribute(kImage, i, "File"));
        images_[name] = image.get();
        loader.SetAsset(kImage, i, image.get());
        // The pointer handed out above stays valid, because moving the unique_ptr into attached_
        // does not move the object.
        attached_.push_back({kImage, i, std::move(image)});
    }
}

void RendererAssets::AttachSections()
{
    IAssetLoader& loader = *LoaderOf(environment_);
    for (int i = 0; i < loader.AssetCount(kImageSection); ++i) {
        const std::string imageName = loader.AssetAttribute(kImageSection, i, "Image");
        const auto found = images_.find(imageName);
        // When the image is missing, the section is still made, with a null texture, and the
        // problem is logged.
        TextureRecord* texture = found != images_.end() ? found->second->texture : nullptr;
        if (found == images_.end()) {
            DebugLog("Vexlor: ImageSection %s names the missing Image %s",
                     loader.AssetAttribute(kImageSection, i, "Name").c_str(), imageName.c_str());
        }
        TextureSection section;
        // W and H fall back to -1, which the header describes as the picture's whole size.
        section.Set(
            texture, NumberAttribute(loader, kImageSection, i, "X", 0),
            NumberAttribute(loader, kImageSection, i, "Y", 0), NumberAttribute(loader, kImageSection, i, "W", -1),
            NumberAttribute(loader, kImageSection, i, "H", -1), NumberAttribute(loader, kImageSection, i, "Flags", 0));
        auto object = std::make_unique<SectionAsset>(section);
        loader.SetAsset(kImageSection, i, object.get());
        attached_.push_back({kImageSection, i, std::move(object)});
    }
}

void RendererAssets::AttachFonts()
{
    IAssetLoader& loader = *LoaderOf(environment_);
    for (int i = 0; i < loader.AssetCount(kFont); ++i) {
        const std::string file = loader.AssetAttribute(kFont, i, "File");
        const int size = NumberAttribute(loader, kFont, i, "Size", 12);
        // One font is made through the renderer for each asset, at the given pixel size or 12.
        auto object = std::make_unique<FontAsset>(renderer_, renderer_.CreateFont(file.c_str(), size));
        loader.SetAsset(kFont, i, object.get());
        attached_.push_back({kFont, i, std::move(object)});
    }
}

void RendererAssets::AttachMeshes()
{
    IAssetLoader& loader = *LoaderOf(environment_);
    for (int i = 0; i < loader.AssetCount(kMesh); ++i) {
        auto object = std::make_unique<MeshAsset>(renderer_, loader.AssetAttribute(kMesh, i, "File"));
        loader.SetAsset(kMesh, i, object.get());
        attached_.push_back({kMesh, i, std::move(object)});
    }
}

void RendererAssets::Detach()
{
    IAssetLoader* loader = LoaderOf(environment_);
    for (Attached& entry : attached_) {
        // Compared, never read: the loader may hold another library's object by now.
        if (loader != nullptr && loader->AssetByIndex(entry.kind, entry.index) == entry.object.get()) {
            loader->SetAsset(entry.kind, entry.index, nullptr);
        }
    }
    // Freed only after the loader slots are cleared, so the loader is never left holding these
    // objects.
    attached_.clear();
    images_.clear();
    environment_ = nullptr;
}
