/*
 * Looks up the application's assets by kind and name through the environment's "AssetLoader"
 * service, and drives the tile animations kept inside the tile sets. Whole-asset accessors go
 * through FindAsset, which casts the asset to its class, while part accessors go through FindPart,
 * which asks the asset for a named part. Each accessor passes an AccessorLog saying which channel
 * and texts report a missing loader or asset, and turns a miss into an empty value.
 * SetupGUIFromAssets resets every animated tile's position, UpdateTileAnimations moves them on
 * through AdvanceAnimation, and Tile shows the frame a tile has reached.
 */
#include "framework/app/CXFrameApp.h"

#include "Common/services/DebugLog.h"
#include "Common/services/Environment.h"
#include "Common/xml/XMLElement.h"
#include "framework/assets/IAssetLoader.h"
#include "framework/assets/XAssetAnimation.h"
#include "framework/assets/XAssetImage.h"
#include "framework/assets/XAssetSpline.h"
#include "framework/assets/XAssetTileset.h"

#include <functional>

using Vantor::Asset::AnimationPosition;
using Vantor::Asset::FrameList;
using Vantor::Asset::IAssetLoader;
using Vantor::Asset::XAsset;

namespace {

// The kind numbers handed to the loader's Asset, AssetCount, AssetByIndex and AssetInfo; each
// accessor asks for exactly one of them.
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

// The value Section, Tile and their callers get when no section can be found: a section with no
// texture, so a caller always receives a value rather than a pointer.
TextureSection EmptySection()
{
    TextureSection section;
    section.Set(nullptr, 0, 0, -1, -1, 0);
    return section;
}

// An accessor's log lines: the channel function, the line for a missing
// loader and the format, with the asset's name, for a missing asset. A null
// text logs nothing.
struct AccessorLog {
    // A printf-style channel such as DebugLog or DebugLogError; it is called with "%s" for
    // noLoader and with the asset's name as the only argument for notFound.
    bool (*log)(const char* format, ...);
    const char* noLoader;
    const char* notFound;
};

// False, with the accessor's line, when there is no loader.
bool HasLoader(const IAssetLoader* loader, const AccessorLog& log)
{
    // Called once per lookup, so a missing loader gives one line per accessor call; Section passes
    // a null noLoader and so stays silent.
    if (loader == nullptr && log.noLoader != nullptr) {
        log.log("%s", log.noLoader);
    }
    return loader != nullptr;
}

// The asset of the kind and name as `Asset`; null, with the accessor's line,
// when there is no loader or no such asset.
template <typename Asset>
const Asset* FindAsset(IAssetLoader* loader, int kind, const std::string& name, const AccessorLog& log)
{
    if (!HasLoader(loader, log)) {
        return nullptr;
    }
    // Because of the dynamic_cast, an asset that exists under this kind but has another class
    // counts as missing and is logged as not found.
    const auto* const asset = dynamic_cast<const Asset*>(loader->Asset(kind, name));
    if (asset == nullptr && log.notFound != nullptr) {
        log.log(log.notFound, name.c_str());
    }
    return asset;
}

// The named part of the asset of the kind and name; null, with the
// accessor's line, when there is no loader, no such asset or no such part.
void* FindPart(IAssetLoader* loader, int kind, const std::string& name, const char* partName, const AccessorLog& log)
{
    if (!HasLoader(loader, log)) {
        return nullptr;
    }
    XAsset* const asset = loader->Asset(kind, name);
    // A missing asset and an asset without the part give the same notFound line with the asset's
    // name, so the log does not tell them apart.
    void* const part = asset != nullptr ? asset->Get(partName) : nullptr;
    if (part == nullptr && log.notFound != nullptr) {
        log.log(log.notFound, name.c_str());
    }
    return part;
}

// Every tile of every tile set that shows an animation.
void ForEachAnimatedTile(IAssetLoader& loader, const std::function<void(Vantor::Asset::TileInfo&)>& visit)
{
    // Tile sets are walked by index; an entry that is not an XAssetTileset is skipped. The visitor
    // receives each animated tile by reference.
    const int count = loader.AssetCount(kTileset);
    for (int i = 0; i < count; ++i) {
        auto* const tiles = dynamic_cast<Vantor::Asset::XAssetTileset*>(loader.AssetByIndex(kTileset, i));
        if (tiles == nullptr) {
            continue;
        }
        for (Vantor::Asset::TileInfo& tile : tiles->Tiles()) {
            if (!tile.animationName.empty()) {
                visit(tile);
            }
        }
    }
}

// Whether the tile index lies inside the tile set.
bool HasTile(const Vantor::Asset::XAssetTileset& tiles, int n)
{
    // The cast to unsigned turns a negative index into a large one, so a single comparison refuses
    // both ends: with four tiles, 3 passes while 4 and -1 fail.
    return static_cast<size_t>(static_cast<unsigned>(n)) < tiles.Tiles().size();
}

}  // namespace

IAssetLoader* CXFrameApp::AssetLoader() const
{
    // The service is looked up again on each call; the result is null when the service is absent
    // or is not an IAssetLoader.
    return dynamic_cast<IAssetLoader*>(Osk::Service::Environment::Instance().GetService("AssetLoader"));
}

TextureSection CXFrameApp::Section(const std::string& name) const
{
    // There is no line for a missing loader here; only a missing section is logged.
    const auto* const section =
        static_cast<const TextureSection*>(FindPart(AssetLoader(), kImageSection, name, "Section",
                                                    {DebugLog, nullptr, "XFrameApp::Section Section (%s) not found"}));
    return section != nullptr ? *section : EmptySection();
}

TextureRecord* CXFrameApp::Texture(const std::string& name) const
{
    const auto* const image = FindAsset<Vantor::Asset::XAssetImage>(
        AssetLoader(), kImage, name,
        {DebugLog, "XFrameApp::Texture No AssetLoader found", "XFrameApp::Texture Texture %s not found"});
    return image != nullptr ? image->texture : nullptr;
}

XFont* CXFrameApp::Font(const std::string& name) const
{
    return static_cast<XFont*>(
        FindPart(AssetLoader(), kFont, name, "Font",
                 {DebugLog, "XFrameApp::Font No AssetLoader found", "XFrameApp::Font Font %s not found"}));
}

XSound::SoundHandle CXFrameApp::Sound(const std::string& name) const
{
    return reinterpret_cast<XSound::SoundHandle>(
        FindPart(AssetLoader(), kSound, name, "Sound",
                 {DebugLog, "XFrameApp::Sound No AssetLoader found", "XFrameApp::Sound Sound %s not found"}));
}

XRenderer::VertexBuffer CXFrameApp::VertexBuffer(const std::string& name) const
{
    const auto* const buffer =
        static_cast<const XRenderer::VertexBuffer*>(FindPart(AssetLoader(), kMesh, name, "VertexBuffer",
                                                             {DebugLog, "XFrameApp::VertexBuffer No AssetLoader found",
                                                              "XFrameApp::VertexBuffer VertexBuffer %s not found"}));
    // Zero is the result when the mesh or its vertex buffer part is missing.
    return buffer != nullptr ? *buffer : 0;
}

::Mesh::IMesh* CXFrameApp::Mesh(const std::string& name) const
{
    return static_cast<::Mesh::IMesh*>(
        FindPart(AssetLoader(), kMesh, name, "Mesh",
                 {DebugLog, "XFrameApp::Mesh No AssetLoader found", "XFrameApp::Mesh Mesh %s not found"}));
}

BoundingBox CXFrameApp::MeshBounds(const std::string& name) const
{
    const auto* const bounds = static_cast<const BoundingBox*>(FindPart(
        AssetLoader(), kMesh, name, "BoundingBox",
        {DebugLog, "XFrameApp::MeshBounds No AssetLoader found", "XFrameApp::MeshBounds MeshBounds %s not found"}));
    // A missing mesh or part gives a default-constructed box.
    return bounds != nullptr ? *bounds : BoundingBox();
}

Vantor::Asset::Spline CXFrameApp::Spline(const std::string& name) const
{
    const auto* const spline = FindAsset<Vantor::Asset::XAssetSpline>(
        AssetLoader(), kSpline, name,
        {DebugLog, "XFrameApp::Spline No AssetLoader found", "XFrameApp::Spline Spline %s not found"});
    return spline != nullptr ? spline->GetSpline() : Vantor::Asset::Spline{};
}

FrameList CXFrameApp::Animation(const std::string& name) const
{
    const auto* const animation =
        FindAsset<Vantor::Asset::XAssetAnimation>(AssetLoader(), kAnimation, name,
                                                  {DebugLogError, "CXFrameApp::Animation Missing AssetLoader Service",
                                                   "CXFrameApp::Animation Animation %s not found"});
    // Animation, AnimationPos and the tile accessors log to the error channel, while the image,
    // font, sound, mesh and spline accessors use DebugLog.
    return animation != nullptr ? animation->Frames() : FrameList{};
}

AnimationPosition CXFrameApp::AnimationPos(const std::string& name) const
{
    const auto* const animation = FindAsset<Vantor::Asset::XAssetAnimation>(
        AssetLoader(), kAnimation, name,
        {DebugLogError, "CXFrameApp2d::AnimationPos Missing AssetLoader Service",
         "CXFrameApp2d::AnimationPos Animation %s not found"});
    // Only animationId is filled from the asset; a missing animation leaves the default position,
    // and AnimationFrameName and AdvanceAnimation then give "" whenever that id lies outside
    // animations_.
    AnimationPosition position;
    if (animation != nullptr) {
        position.animationId = static_cast<uint32_t>(animation->AnimationId());
    }
    return position;
}

int CXFrameApp::TilesetCount(const std::string& tileset) const
{
    const auto* const tiles =
        FindAsset<Vantor::Asset::XAssetTileset>(AssetLoader(), kTileset, tileset,
                                                {DebugLogError, "CXFrameApp::TilesetCount Missing AssetLoader Service",
                                                 "CXFrameApp::TilesetCount Tileset %s not found"});
    return tiles != nullptr ? static_cast<int>(tiles->Tiles().size()) : 0;
}

int CXFrameApp::TileFlags(const std::string& tileset, int n) const
{
    // The loader is fetched once so that FindAsset and the check below see the same one. With
    // notFound null, a missing tile set is reported like a bad index, as "Tile %d not found" with
    // the index.
    IAssetLoader* const loader = AssetLoader();
    const auto* const tiles = FindAsset<Vantor::Asset::XAssetTileset>(
        loader, kTileset, tileset, {DebugLogError, "CXFrameApp::TileFlags Missing AssetLoader Service", nullptr});
    if (loader == nullptr) {
        return 0;
    }
    if (tiles == nullptr || !HasTile(*tiles, n)) {
        DebugLogError("CXFrameApp::TileFlags Tile %d not found", n);
        return 0;
    }
    return tiles->Tiles()[static_cast<size_t>(n)].type;
}

// An index past the end is refused with a log line instead of reading past
// the tile list.
std::string CXFrameApp::TileName(const std::string& tileset, int n) const
{
    const auto* const tiles =
        FindAsset<Vantor::Asset::XAssetTileset>(AssetLoader(), kTileset, tileset,
                                                {DebugLogError, "CXFrameApp::TileName Missing AssetLoader Service",
                                                 "CXFrameApp::TileName Tileset %s not found"});
    if (tiles == nullptr) {
        return "";
    }
    if (!HasTile(*tiles, n)) {
        DebugLogError("CXFrameApp::TileName Tile %d not found", n);
        return "";
    }
    return tiles->Tiles()[static_cast<size_t>(n)].sectionName;
}

TextureSection CXFrameApp::Tile(const std::string& tileset, int n) const
{
    const auto* const tiles = FindAsset<Vantor::Asset::XAssetTileset>(
        AssetLoader(), kTileset, tileset,
        {DebugLogError, "CXFrameApp::Tile Missing AssetLoader Service", "CXFrameApp::Tile Tileset %s not found"});
    if (tiles == nullptr) {
        return EmptySection();
    }
    if (!HasTile(*tiles, n)) {
        DebugLogError("CXFrameApp::Tile Tile %d not found", n);
        return EmptySection();
    }
    const Vantor::Asset::TileInfo& tile = tiles->Tiles()[static_cast<size_t>(n)];
    // An animated tile shows the frame its position has reached, which UpdateTileAnimations moves
    // on; any other tile shows its fixed section.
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
    // An index past the end is read as frame 0 without changing the position, which is const here.
    const size_t frame = position.frameIndex < frames.size() ? position.frameIndex : 0;
    return frames[frame].sectionName;
}

std::string CXFrameApp::AdvanceAnimation(AnimationPosition& position, float milliseconds) const
{
    // animationId indexes animations_; an id out of range, or an animation with no frames, gives
    // "" and leaves the position untouched.
    if (position.animationId >= animations_.size() || animations_[position.animationId].frames.empty()) {
        return "";
    }
    const auto& frames = animations_[position.animationId].frames;
    const size_t count = frames.size();
    const bool beyondEnd = position.frameIndex >= count;
    if (!beyondEnd) {
        const float length = frames[position.frameIndex].length;
        // A current frame of length -1 or 0 is held: its name is returned and no time is spent.
        if (length == -1.0f || length == 0.0f) {
            return frames[position.frameIndex].sectionName;
        }
    }
    // A position past the end restarts at frame 0 before time is added.
    if (beyondEnd) {
        position.frameIndex = 0;
    }
    float remaining = milliseconds;
    // Time is spent frame by frame, wrapping to frame 0 after the last. With lengths 100 and 100,
    // frame 0 at 80 ms and 50 ms to add: spent is 130, which exceeds 100, so 20 ms finish frame 0
    // and 30 remain; frame 1 then takes the 30 ms and the loop stops at frame 1 with frameTime 30.
    for (;;) {
        const float length = frames[position.frameIndex].length;
        // Reaching a held frame stops the advance, and any time left is dropped.
        if (length <= 0.0f) {
            break;
        }
        const float spent = position.frameTime + remaining;
        // The comparison is strict, so time that exactly fills a frame stays on it with frameTime
        // equal to its length.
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
    ForEachAnimatedTile(
        *loader, [&](Vantor::Asset::TileInfo& tile) { AdvanceAnimation(tile.position, elapsedSeconds * 1000.0f); });
}

void CXFrameApp::SetupGUIFromAssets()
{
    IAssetLoader* const loader = AssetLoader();
    if (loader == nullptr) {
        return;
    }
    // Without the group no GUI is loaded, but the tile positions below are still reset. The text
    // table is set first because LoadDocument is handed TextTable().
    if (const Osk::Strings::XMLElement* const group = loader->AssetInfo(kGUIComponent, -1)) {
        SetTextTable(textDatabase_.GetTable(group->Attribute("TextTable")));
        guiLoader_.LoadDocument(group, TextTable(), this);
    }
    ForEachAnimatedTile(*loader,
                        [&](Vantor::Asset::TileInfo& tile) { tile.position = AnimationPos(tile.animationName); });
}

void CXFrameApp::OnGUIAssetsLoaded(uint32_t kind, const std::string& serviceName, const std::string& text,
                                   Osk::IService*)
{
    // Only the "AssetsLoaded" notification of the service "GUI" is acted on; every other
    // notification returns here.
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
    // A missing font is logged by Font and passed on as a null default font.
    displayer_->SetDefaultFont(Font(group->Attribute("Font")));
    // The position of a name in this array is the slot given to SetDefaultSection, so the order
    // must not change; an edge attribute the group lacks leaves that slot as it was.
    static const char* const kEdges[] = {"EdgeTopLeft", "EdgeTop",        "EdgeTopRight", "EdgeLeft",
                                         "EdgeRight",   "EdgeBottomLeft", "EdgeBottom",   "EdgeBottomRight"};
    for (int i = 0; i < 8; ++i) {
        if (group->HasAttribute(kEdges[i])) {
            displayer_->SetDefaultSection(i, Section(group->Attribute(kEdges[i])));
        }
    }
}
