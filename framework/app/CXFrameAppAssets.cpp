#include "framework/app/CXFrameApp.h"

#include "Common/services/DebugLog.h"
#include "Common/services/Environment.h"
#include "Common/xml/XMLElement.h"
#include "framework/assets/IAssetLoader.h"
#include "framework/assets/XAssetAnimation.h"
#include "framework/assets/XAssetImage.h"
#include "framework/assets/XAssetSpline.h"
#include "framework/assets/XAssetTileset.h"

using Vantor::Asset::AnimationPosition;
using Vantor::Asset::FrameList;
using Vantor::Asset::IAssetLoader;
using Vantor::Asset::XAsset;

namespace {

enum AssetKind : int {
    kImage = 1,
    kImageSection = 2,
    kAnimation = 3,
    kSound = 4,
    kFont = 5,
    kMesh = 7,
    kSpline = 8,
    kGUIComponent = 9,
    kTileset = 10,
};

TextureSection EmptySection()
{
    TextureSection section;
    section.Set(nullptr, 0, 0, -1, -1, 0);
    return section;
}

void* Part(XAsset* asset, const char* partName) { return asset != nullptr ? asset->Get(partName) : nullptr; }

}  // namespace

IAssetLoader* CXFrameApp::AssetLoader() const
{
    return dynamic_cast<IAssetLoader*>(Osk::Service::Environment::Instance().GetService("AssetLoader"));
}

TextureSection CXFrameApp::Section(const std::string& name) const
{
    IAssetLoader* const loader = AssetLoader();
    if (loader == nullptr) {
        return EmptySection();
    }
    const auto* const section = static_cast<const TextureSection*>(Part(loader->Asset(kImageSection, name), "Section"));
    if (section == nullptr) {
        DebugLog("XFrameApp::Section Section (%s) not found", name.c_str());
        return EmptySection();
    }
    return *section;
}

TextureRecord* CXFrameApp::Texture(const std::string& name) const
{
    IAssetLoader* const loader = AssetLoader();
    if (loader == nullptr) {
        DebugLog("XFrameApp::Texture No AssetLoader found");
        return nullptr;
    }
    const auto* const image = dynamic_cast<const Vantor::Asset::XAssetImage*>(loader->Asset(kImage, name));
    if (image == nullptr) {
        DebugLog("XFrameApp::Texture Texture %s not found", name.c_str());
        return nullptr;
    }
    return image->texture;
}

XFont* CXFrameApp::Font(const std::string& name) const
{
    IAssetLoader* const loader = AssetLoader();
    if (loader == nullptr) {
        DebugLog("XFrameApp::Font No AssetLoader found");
        return nullptr;
    }
    auto* const font = static_cast<XFont*>(Part(loader->Asset(kFont, name), "Font"));
    if (font == nullptr) {
        DebugLog("XFrameApp::Font Font %s not found", name.c_str());
    }
    return font;
}

XSound::SoundHandle CXFrameApp::Sound(const std::string& name) const
{
    IAssetLoader* const loader = AssetLoader();
    if (loader == nullptr) {
        DebugLog("XFrameApp::Sound No AssetLoader found");
        return 0;
    }
    const auto sound = reinterpret_cast<XSound::SoundHandle>(Part(loader->Asset(kSound, name), "Sound"));
    if (sound == 0) {
        DebugLog("XFrameApp::Sound Sound %s not found", name.c_str());
    }
    return sound;
}

XRenderer::VertexBuffer CXFrameApp::VertexBuffer(const std::string& name) const
{
    IAssetLoader* const loader = AssetLoader();
    if (loader == nullptr) {
        DebugLog("XFrameApp::VertexBuffer No AssetLoader found");
        return 0;
    }
    const auto* const buffer =
        static_cast<const XRenderer::VertexBuffer*>(Part(loader->Asset(kMesh, name), "VertexBuffer"));
    if (buffer == nullptr) {
        DebugLog("XFrameApp::VertexBuffer VertexBuffer %s not found", name.c_str());
        return 0;
    }
    return *buffer;
}

::Mesh::IMesh* CXFrameApp::Mesh(const std::string& name) const
{
    IAssetLoader* const loader = AssetLoader();
    if (loader == nullptr) {
        DebugLog("XFrameApp::Mesh No AssetLoader found");
        return nullptr;
    }
    auto* const mesh = static_cast<::Mesh::IMesh*>(Part(loader->Asset(kMesh, name), "Mesh"));
    if (mesh == nullptr) {
        DebugLog("XFrameApp::Mesh Mesh %s not found", name.c_str());
    }
    return mesh;
}

BoundingBox CXFrameApp::MeshBounds(const std::string& name) const
{
    IAssetLoader* const loader = AssetLoader();
    if (loader == nullptr) {
        DebugLog("XFrameApp::MeshBounds No AssetLoader found");
        return BoundingBox();
    }
    const auto* const bounds = static_cast<const BoundingBox*>(Part(loader->Asset(kMesh, name), "BoundingBox"));
    if (bounds == nullptr) {
        DebugLog("XFrameApp::MeshBounds MeshBounds %s not found", name.c_str());
        return BoundingBox();
    }
    return *bounds;
}

Vantor::Asset::Spline CXFrameApp::Spline(const std::string& name) const
{
    IAssetLoader* const loader = AssetLoader();
    if (loader == nullptr) {
        DebugLog("XFrameApp::Spline No AssetLoader found");
        return {};
    }
    const auto* const spline = dynamic_cast<const Vantor::Asset::XAssetSpline*>(loader->Asset(kSpline, name));
    if (spline == nullptr) {
        DebugLog("XFrameApp::Spline Spline %s not found", name.c_str());
        return {};
    }
    return spline->GetSpline();
}

FrameList CXFrameApp::Animation(const std::string& name) const
{
    IAssetLoader* const loader = AssetLoader();
    if (loader == nullptr) {
        DebugLogError("CXFrameApp::Animation Missing AssetLoader Service");
        return {};
    }
    const auto* const animation = dynamic_cast<const Vantor::Asset::XAssetAnimation*>(loader->Asset(kAnimation, name));
    if (animation == nullptr) {
        DebugLogError("CXFrameApp::Animation Animation %s not found", name.c_str());
        return {};
    }
    return animation->Frames();
}

AnimationPosition CXFrameApp::AnimationPos(const std::string& name) const
{
    IAssetLoader* const loader = AssetLoader();
    if (loader == nullptr) {
        DebugLogError("CXFrameApp2d::AnimationPos Missing AssetLoader Service");
        return {};
    }
    const auto* const animation = dynamic_cast<const Vantor::Asset::XAssetAnimation*>(loader->Asset(kAnimation, name));
    if (animation == nullptr) {
        DebugLogError("CXFrameApp2d::AnimationPos Animation %s not found", name.c_str());
        return {};
    }
    AnimationPosition position;
    position.animationId = static_cast<uint32_t>(animation->AnimationId());
    return position;
}

int CXFrameApp::TilesetCount(const std::string& tileset) const
{
    IAssetLoader* const loader = AssetLoader();
    if (loader == nullptr) {
        DebugLogError("CXFrameApp::TilesetCount Missing AssetLoader Service");
        return 0;
    }
    const auto* const tiles = dynamic_cast<const Vantor::Asset::XAssetTileset*>(loader->Asset(kTileset, tileset));
    if (tiles == nullptr) {
        DebugLogError("CXFrameApp::TilesetCount Tileset %s not found", tileset.c_str());
        return 0;
    }
    return static_cast<int>(tiles->Tiles().size());
}

int CXFrameApp::TileFlags(const std::string& tileset, int n) const
{
    IAssetLoader* const loader = AssetLoader();
    if (loader == nullptr) {
        DebugLogError("CXFrameApp::TileFlags Missing AssetLoader Service");
        return 0;
    }
    const auto* const tiles = dynamic_cast<const Vantor::Asset::XAssetTileset*>(loader->Asset(kTileset, tileset));
    if (tiles == nullptr || static_cast<size_t>(static_cast<unsigned>(n)) >= tiles->Tiles().size()) {
        DebugLogError("CXFrameApp::TileFlags Tile %d not found", n);
        return 0;
    }
    return tiles->Tiles()[static_cast<size_t>(n)].type;
}

// An index past the end is refused with a log line instead of reading past
// the tile list.
std::string CXFrameApp::TileName(const std::string& tileset, int n) const
{
    IAssetLoader* const loader = AssetLoader();
    if (loader == nullptr) {
        DebugLogError("CXFrameApp::TileName Missing AssetLoader Service");
        return "";
    }
    const auto* const tiles = dynamic_cast<const Vantor::Asset::XAssetTileset*>(loader->Asset(kTileset, tileset));
    if (tiles == nullptr) {
        DebugLogError("CXFrameApp::TileName Tileset %s not found", tileset.c_str());
        return "";
    }
    if (static_cast<size_t>(static_cast<unsigned>(n)) >= tiles->Tiles().size()) {
        DebugLogError("CXFrameApp::TileName Tile %d not found", n);
        return "";
    }
    return tiles->Tiles()[static_cast<size_t>(n)].sectionName;
}

TextureSection CXFrameApp::Tile(const std::string& tileset, int n) const
{
    IAssetLoader* const loader = AssetLoader();
    if (loader == nullptr) {
        DebugLogError("CXFrameApp::Tile Missing AssetLoader Service");
        return EmptySection();
    }
    const auto* const tiles = dynamic_cast<const Vantor::Asset::XAssetTileset*>(loader->Asset(kTileset, tileset));
    if (tiles == nullptr) {
        DebugLogError("CXFrameApp::Tile Tileset %s not found", tileset.c_str());
        return EmptySection();
    }
    if (static_cast<size_t>(static_cast<unsigned>(n)) >= tiles->Tiles().size()) {
        DebugLogError("CXFrameApp::Tile Tile %d not found", n);
        return EmptySection();
    }
    const Vantor::Asset::TileInfo& tile = tiles->Tiles()[static_cast<size_t>(n)];
    if (tile.animationName.empty()) {
        return Section(tile.sectionName);
    }
    return Section(AnimationFrameName(tile.position));
}

std::string CXFrameApp::AnimationFrameName(const AnimationPosition& position) const
{
    if (position.animationId >= animations_.size()) {
        return "";
    }
    const auto& frames = animations_[position.animationId].frames;
    if (frames.empty()) {
        return "";
    }
    const size_t frame = position.frameIndex < frames.size() ? position.frameIndex : 0;
    return frames[frame].sectionName;
}

std::string CXFrameApp::AdvanceAnimation(AnimationPosition& position, float milliseconds) const
{
    if (position.animationId >= animations_.size() || animations_[position.animationId].frames.empty()) {
        return "";
    }
    const auto& frames = animations_[position.animationId].frames;
    const size_t count = frames.size();
    const bool beyondEnd = position.frameIndex >= count;
    if (!beyondEnd) {
        const float length = frames[position.frameIndex].length;
        if (length == -1.0f || length == 0.0f) {
            return frames[position.frameIndex].sectionName;
        }
    }
    if (beyondEnd) {
        position.frameIndex = 0;
    }
    float remaining = milliseconds;
    for (;;) {
        const float length = frames[position.frameIndex].length;
        if (length <= 0.0f) {
            break;
        }
        const float spent = position.frameTime + remaining;
        if (length < spent) {
            remaining -= length - position.frameTime;
            position.frameIndex = (position.frameIndex + 1) % static_cast<uint32_t>(count);
            position.frameTime = 0.0f;
        } else {
            position.frameTime = spent;
            remaining = 0.0f;
        }
        if (!(remaining > 0.0f)) {
            break;
        }
    }
    return frames[position.frameIndex].sectionName;
}

void CXFrameApp::UpdateTileAnimations(float elapsedSeconds)
{
    IAssetLoader* const loader = AssetLoader();
    if (loader == nullptr) {
        return;
    }
    const int count = loader->AssetCount(kTileset);
    for (int i = 0; i < count; ++i) {
        auto* const tiles = dynamic_cast<Vantor::Asset::XAssetTileset*>(loader->AssetByIndex(kTileset, i));
        if (tiles == nullptr) {
            continue;
        }
        for (Vantor::Asset::TileInfo& tile : tiles->Tiles()) {
            if (!tile.animationName.empty()) {
                AdvanceAnimation(tile.position, elapsedSeconds * 1000.0f);
            }
        }
    }
}

void CXFrameApp::SetupGUIFromAssets()
{
    IAssetLoader* const loader = AssetLoader();
    if (loader == nullptr) {
        return;
    }
    if (const Osk::Strings::XMLElement* const group = loader->AssetInfo(kGUIComponent, -1)) {
        SetTextTable(textDatabase_.GetTable(group->Attribute("TextTable")));
        guiLoader_.LoadDocument(group, TextTable(), this);
    }
    const int count = loader->AssetCount(kTileset);
    for (int i = 0; i < count; ++i) {
        auto* const tiles = dynamic_cast<Vantor::Asset::XAssetTileset*>(loader->AssetByIndex(kTileset, i));
        if (tiles == nullptr) {
            continue;
        }
        for (Vantor::Asset::TileInfo& tile : tiles->Tiles()) {
            if (!tile.animationName.empty()) {
                tile.position = AnimationPos(tile.animationName);
            }
        }
    }
}

void CXFrameApp::OnGUIAssetsLoaded(uint32_t kind, const std::string& serviceName, const std::string& text,
                                   Osk::IService*)
{
    if (kind != Osk::IEnvironment::kServiceNotified || serviceName != "GUI" || text != "AssetsLoaded") {
        return;
    }
    IAssetLoader* const loader = AssetLoader();
    if (loader == nullptr) {
        return;
    }
    const Osk::Strings::XMLElement* const group = loader->AssetInfo(kGUIComponent, -1);
    if (group == nullptr) {
        return;
    }
    displayer_->SetDefaultFont(Font(group->Attribute("Font")));
    static const char* const kEdges[] = {"EdgeTopLeft", "EdgeTop",        "EdgeTopRight", "EdgeLeft",
                                         "EdgeRight",   "EdgeBottomLeft", "EdgeBottom",   "EdgeBottomRight"};
    for (int i = 0; i < 8; ++i) {
        if (group->HasAttribute(kEdges[i])) {
            displayer_->SetDefaultSection(i, Section(group->Attribute(kEdges[i])));
        }
    }
}
