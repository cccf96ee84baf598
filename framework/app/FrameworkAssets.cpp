// The asset kinds the framework builds itself, and its lookups in them.
#include "framework/app/Framework.h"

#include "Common/io/AppPath.h"
#include "Common/io/FileStream.h"
#include "Common/services/DebugLog.h"
#include "Common/services/Environment.h"
#include "Common/text/Convert.h"
#include "Common/xml/XMLElement.h"
#include "framework/assets/XAssetAnimation.h"
#include "framework/assets/XAssetLayeredMap.h"
#include "framework/assets/XAssetLoader.h"
#include "framework/assets/XAssetSpline.h"
#include "framework/assets/XAssetTileset.h"
#include "framework/assets/XAssetValueList.h"
#include "framework/assets/XAssetValueTable.h"

namespace Osk::Gamebase {

namespace {

using Osk::Strings::XMLElement;
using Vantor::Asset::IAssetLoader;

// Kind ids passed to every loader call in this file; the same id picks the same asset group in
// BuildAssets, in the lookups and in ReleaseAssets.
constexpr int kAnimationKind = 3;
constexpr int kTextbaseKind = 6;
constexpr int kSplineKind = 8;
constexpr int kTilesetKind = 10;
constexpr int kLayeredMapKind = 11;
constexpr int kParameterTableKind = 12;
constexpr int kValueTableKind = 13;
// The order in which the objects are freed.
constexpr int kOwnKinds[] = {kSplineKind,  kLayeredMapKind,     kAnimationKind,
                             kTilesetKind, kParameterTableKind, kValueTableKind};

// Service name used both to register and to remove the loader, in the global environment and in
// the framework's own environment member.
const char* const kLoaderService = "AssetLoader";

// Reads the process-wide environment, not the framework's environment member; the dynamic_cast
// gives null when nothing is registered under the name or the service has another type.
IAssetLoader* LoaderService()
{
    return dynamic_cast<IAssetLoader*>(Osk::Service::Environment::Instance().GetService(kLoaderService));
}

// The elements below an asset, comments and declarations aside.
template <typename Visit>
void ForEachChild(const XMLElement* element, Visit visit)
{
    // A null element visits nothing, so callers can pass AssetInfo's result without checking it
    // first.
    if (element == nullptr) {
        return;
    }
    // Dereferencing the iterator yields the current child pointer; a null pointer ends the walk,
    // and visit receives the element itself by reference.
    for (XMLElement::iterator child(element->FirstChild()); *child != nullptr; ++child) {
        if (!child->IsCommentOrDoctype()) {
            visit(**child);
        }
    }
}

// A null asset from the loader and an object of another type both give null, so callers handle the
// two cases as one.
template <typename Asset>
const Asset* Named(const IAssetLoader& loader, int kind, const std::string& name)
{
    return dynamic_cast<const Asset*>(loader.Asset(kind, name));
}

// Looks the map up by position among layered maps, the same index BuildAssets used; a wrong object
// type gives null.
const Vantor::Asset::XAssetLayeredMap* MapAt(const IAssetLoader& loader, int index)
{
    return dynamic_cast<const Vantor::Asset::XAssetLayeredMap*>(loader.AssetByIndex(kLayeredMapKind, index));
}

}  // namespace

// Unlike LoaderService, this reads the framework's own environment, and a null environment means
// no loader.
IAssetLoader* Framework::RegisteredLoader() const
{
    if (environment == nullptr) {
        return nullptr;
    }
    return dynamic_cast<IAssetLoader*>(environment->GetService(kLoaderService));
}

// The loader is registered globally but read back through the environment member, so this returns
// false, and builds nothing, when that member is null or does not expose the service.
bool Framework::LoadAssets()
{
    Osk::Service::Environment::Instance().SetService(kLoaderService, &Vantor::Asset::XAssetLoader::Instance());
    IAssetLoader* const loader = RegisteredLoader();
    if (loader == nullptr) {
        return false;
    }
    BuildAssets(*loader);
    return true;
}

// For each of the framework's own kinds, replaces the loader's slot with an object built from that
// asset's XML info. The loader keeps the pointers, and ReleaseAssets deletes them.
void Framework::BuildAssets(IAssetLoader& loader)
{
    using namespace Vantor::Asset;
    // Only the first textbase asset is read; any further ones are ignored.
    if (loader.AssetCount(kTextbaseKind) > 0) {
        // The file name is asset data: it is an argument, never a format.
        const std::string file = loader.AssetAttribute(kTextbaseKind, 0, "File");
        // The name is placed under the application path and opened with mode 1, the value the
        // settings code names kReadMode.
        Osk::IO::FileStream stream(AppPathText("%s", file.c_str()).c_str(), 1);
        textDatabase_.Load(stream);
    }
    // Each spline parses its own XML info, and the built object goes back into the slot at the
    // same index.
    for (int i = 0; i < loader.AssetCount(kSplineKind); ++i) {
        XAssetSpline* const spline = new XAssetSpline;
        spline->Load(loader.AssetInfo(kSplineKind, i));
        loader.SetAsset(kSplineKind, i, spline);
    }
    // A layered map keeps only its Name and DataFile attributes; LayeredMapFile and LayeredMapName
    // read them back later.
    for (int i = 0; i < loader.AssetCount(kLayeredMapKind); ++i) {
        const XMLElement* const element = loader.AssetInfo(kLayeredMapKind, i);
        loader.SetAsset(kLayeredMapKind, i,
                        new XAssetLayeredMap(element->Attribute("Name"), element->Attribute("DataFile")));
    }
    // Only Frame children count. Each one adds a section and a length parsed as a float, in
    // document order.
    for (int i = 0; i < loader.AssetCount(kAnimationKind); ++i) {
        XAssetAnimation* const animation = new XAssetAnimation;
        ForEachChild(loader.AssetInfo(kAnimationKind, i), [animation](const XMLElement& child) {
            if (child.Type() == "Frame") {
                animation->AddFrame(child.Attribute("Section"), Convert::ToF32(child.Attribute("Length")));
            }
        });
        // AddAnimation appends, so the id is the position in animations_: if animations_ started
        // empty, the third animation built gets id 2.
        animation->SetAnimationId(AddAnimation(animation->Frames()));
        loader.SetAsset(kAnimationKind, i, animation);
    }
    for (int i = 0; i < loader.AssetCount(kTilesetKind); ++i) {
        XAssetTileset* const tileset = new XAssetTileset;
        ForEachChild(loader.AssetInfo(kTilesetKind, i), [tileset](const XMLElement& child) {
            if (child.Type() != "Tile") {
                return;
            }
            // The tile type is parsed in base 10. A tile with an Animation attribute becomes
            // animated, and its Section attribute is then not read.
            const int type = Convert::ToI32(child.Attribute("Type"), 10);
            if (child.HasAttribute("Animation")) {
                tileset->AddAnimatedTile(child.Attribute("Animation"), type);
            } else {
                tileset->AddSectionTile(child.Attribute("Section"), type);
            }
        });
        loader.SetAsset(kTilesetKind, i, tileset);
    }
    for (int i = 0; i < loader.AssetCount(kParameterTableKind); ++i) {
        XAssetValueList* const list = new XAssetValueList;
        // Every non-comment child adds a Name and Value pair, whatever its element type.
        ForEachChild(loader.AssetInfo(kParameterTableKind, i),
                     [list](const XMLElement& child) { list->Set(child.Attribute("Name"), child.Attribute("Value")); });
        loader.SetAsset(kParameterTableKind, i, list);
    }
    for (int i = 0; i < loader.AssetCount(kValueTableKind); ++i) {
        XAssetValueTable* const table = new XAssetValueTable;
        ForEachChild(loader.AssetInfo(kValueTableKind, i),
                     [table](const XMLElement& child) { table->Set(table->Count(), child.Content(false)); });
        loader.SetAsset(kValueTableKind, i, table);
    }
}

// Frees only the objects BuildAssets created, kind by kind in kOwnKinds order. The textbase kind
// gets no object here, so it is not in that list.
void Framework::ReleaseAssets()
{
    IAssetLoader* const loader = LoaderService();
    if (loader == nullptr) {
        return;
    }
    for (int kind : kOwnKinds) {
        for (int i = 0; i < loader->AssetCount(kind); ++i) {
            delete loader->AssetByIndex(kind, i);
            // Clearing the slot means the loader holds no pointer to a freed object when
            // ReleaseAll runs.
            loader->SetAsset(kind, i, nullptr);
        }
    }
    // Both registrations are removed: the framework environment's before ReleaseAll, the global
    // one after it.
    if (environment != nullptr) {
        environment->RemoveService(kLoaderService);
    }
    loader->ReleaseAll();
    Osk::Service::Environment::Instance().RemoveService(kLoaderService);
}

// Returns the new entry's index, which BuildAssets stores as the animation id.
int Framework::AddAnimation(const Vantor::Asset::FrameList& frames)
{
    animations_.push_back(frames);
    return static_cast<int>(animations_.size()) - 1;
}

// The list is looked up by name on each call. A missing loader or list is logged and returns an
// empty string, which callers cannot tell apart from an empty stored value.
std::string Framework::ParameterList(const std::string& listName, const std::string& key) const
{
    const IAssetLoader* const loader = LoaderService();
    if (loader == nullptr) {
        DebugLogError("Framework::ParameterList Missing AssetLoader Service");
        return {};
    }
    const auto* const list = Named<Vantor::Asset::XAssetValueList>(*loader, kParameterTableKind, listName);
    if (list == nullptr) {
        DebugLogError("Framework::ParameterList ValueList %s not found", listName.c_str());
        return {};
    }
    return list->Get(key);
}

// Same lookup, but reads the entry at a position; what happens for an index out of range depends
// on XAssetValueList::At.
std::string Framework::ParameterList(const std::string& listName, int index) const
{
    const IAssetLoader* const loader = LoaderService();
    if (loader == nullptr) {
        DebugLogError("Framework::ParameterList Missing AssetLoader Service");
        return {};
    }
    const auto* const list = Named<Vantor::Asset::XAssetValueList>(*loader, kParameterTableKind, listName);
    if (list == nullptr) {
        DebugLogError("Framework::ParameterList ValueList %s not found", listName.c_str());
        return {};
    }
    return list->At(index);
}

// Returns zero both for an empty list and for a missing loader or list.
int Framework::ParameterListCount(const std::string& listName) const
{
    const IAssetLoader* const loader = LoaderService();
    if (loader == nullptr) {
        DebugLogError("Framework::ParameterListCount Missing AssetLoader Service");
        return 0;
    }
    const auto* const list = Named<Vantor::Asset::XAssetValueList>(*loader, kParameterTableKind, listName);
    if (list == nullptr) {
        DebugLogError("Framework::ParameterListCount ValueList %s not found", listName.c_str());
        return 0;
    }
    return list->Count();
}

// Reads a value table entry by position; BuildAssets filled the entries in document order.
std::string Framework::ValueList(const std::string& tableName, int index) const
{
    const IAssetLoader* const loader = LoaderService();
    if (loader == nullptr) {
        DebugLogError("Framework::ValueList Missing AssetLoader Service");
        return {};
    }
    const auto* const table = Named<Vantor::Asset::XAssetValueTable>(*loader, kValueTableKind, tableName);
    if (table == nullptr) {
        DebugLogError("Framework::ValueList ValueList %s not found", tableName.c_str());
        return {};
    }
    return table->At(index);
}

uint32_t Framework::ValueListAsInt(const std::string& tableName, int index) const
{
    // Parses the entry as an unsigned base-10 number; a missing table passes an empty string to
    // ToU32.
    return Convert::ToU32(ValueList(tableName, index), 10);
}

int Framework::ValueTableCount(const std::string& tableName) const
{
    const IAssetLoader* const loader = LoaderService();
    if (loader == nullptr) {
        DebugLogError("Framework::ValueTableCount Missing AssetLoader Service");
        return 0;
    }
    const auto* const table = Named<Vantor::Asset::XAssetValueTable>(*loader, kValueTableKind, tableName);
    if (table == nullptr) {
        DebugLogError("Framework::ValueTableCount ValueList %s not found", tableName.c_str());
        return 0;
    }
    return table->Count();
}

std::string Framework::LayeredMapFile(int index) const
{
    const IAssetLoader* const loader = LoaderService();
    if (loader == nullptr) {
        DebugLogError("Framework::LayeredMapFile Missing AssetLoader Service");
        return {};
    }
    const Vantor::Asset::XAssetLayeredMap* const map = MapAt(*loader, index);
    if (map == nullptr) {
        DebugLogError("Framework::LayeredMapFile Map not found");
        return {};
    }
    return map->DataFile();
}

// Scans linearly by name, so when names repeat the first map wins. A name with no match returns
// empty without logging, unlike the other overload.
std::string Framework::LayeredMapFile(const std::string& mapName) const
{
    const IAssetLoader* const loader = LoaderService();
    if (loader == nullptr) {
        DebugLogError("Framework::LayeredMapFile Missing AssetLoader Service");
        return {};
    }
    for (int i = 0; i < loader->AssetCount(kLayeredMapKind); ++i) {
        const Vantor::Asset::XAssetLayeredMap* const map = MapAt(*loader, i);
        if (map != nullptr && map->Name() == mapName) {
            return map->DataFile();
        }
    }
    return {};
}

std::string Framework::LayeredMapName(int index) const
{
    const IAssetLoader* const loader = LoaderService();
    if (loader == nullptr) {
        DebugLogError("Framework::LayeredMapFile Missing AssetLoader Service");
        return {};
    }
    const Vantor::Asset::XAssetLayeredMap* const map = MapAt(*loader, index);
    if (map == nullptr) {
        DebugLogError("Framework::LayeredMapFile Map not found");
        return {};
    }
    return map->Name();
}

// Counts the loader's entries of this kind without checking that each slot holds a layered map.
int Framework::LayeredMapCount() const
{
    const IAssetLoader* const loader = LoaderService();
    if (loader == nullptr) {
        DebugLogError("Framework::LayeredMapCount Missing AssetLoader Service");
        return 0;
    }
    return loader->AssetCount(kLayeredMapKind);
}

}  // namespace Osk::Gamebase
