/*
 * Reads asset project XML into one record per kind, each holding its assets by name with a cloned
 * element and an attached object pointer. AddProject walks the "AssetGroup" elements, maps their
 * "Type" to a kind and clones every child under its "Name"; the index lookups then walk those
 * name-ordered maps. Objects are attached by others through SetAsset and are not deleted here;
 * ReleaseAll drops only the cloned elements.
 */
#include "framework/assets/XAssetLoader.h"

#include "Common/services/DebugLog.h"
#include "Common/xml/XML.h"

#include <array>
#include <cstdint>
#include <iterator>

namespace Vantor::Asset {

using Osk::Strings::XML;
using Osk::Strings::XMLElement;

namespace {

// "Type" texts of the kinds 1 to 13, in kind order.
constexpr std::array<const char*, 13> kGroupTypes = {
    "Image",  "ImageSection", "Animation", "Sound",       "Font",           "Textbase",   "Mesh",
    "Spline", "GUIComponent", "Tileset",   "Layered Map", "ParameterTable", "ValueTable",
};

}  // namespace

XAssetLoader& XAssetLoader::Instance()
{
    static XAssetLoader loader;
    return loader;
}

// Any object still attached at exit is logged by ReleaseAll, not freed.
XAssetLoader::~XAssetLoader() { ReleaseAll(); }

int XAssetLoader::KindOfGroupType(const std::string& type)
{
    for (size_t i = 0; i < kGroupTypes.size(); ++i) {
        // The comparison is exact, so a type differing only in case gives kind 0 and its group is
        // skipped.
        if (type == kGroupTypes[i]) {
            // Kinds count from 1: "Spline", at position 7 of the table, is kind 8, which leaves 0
            // for no kind.
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

bool XAssetLoader::LoadAssetProject(const std::string& path)
{
    XML document(false);
    // The project is added only once the text parses; nothing held before is cleared, so two loads
    // merge both projects.
    return document.LoadFile(path) && AddProject(document);
}

bool XAssetLoader::LoadAssetProjectText(const char* text, size_t length)
{
    XML document(false);
    return document.LoadFromMemory(text, length) && AddProject(document);
}

bool XAssetLoader::AddProject(const XML& document)
{
    const XMLElement* project = document.FindByType("AssetProject");
    if (project == nullptr) {
        return false;
    }
    for (XMLElement::iterator group(project->FirstChild()); group != XMLElement::iterator::End(); ++group) {
        if (group->Type() != "AssetGroup") {
            continue;
        }
        const int kind = KindOfGroupType(group->Attribute("Type"));
        if (kind == 0) {
            continue;
        }
        for (XMLElement::iterator child(group->FirstChild()); child != XMLElement::iterator::End(); ++child) {
            // The record is made only when a group has a child, and its group element is the clone
            // of the first such group; later groups of the kind leave it as it is.
            KindRecord& record = kinds_[kind];
            if (!record.group) {
                record.group.reset(group->Clone(true));
            }
            const std::string name = child->Attribute("Name");
            // Every child becomes an entry, whatever its element type; a name seen before reuses
            // its entry.
            Entry& entry = record.entries[name];
            if (entry.element) {
                // The address is printed in full, whatever the pointer width.
                DebugLogError("Asset Info was already allocated! (%llx, type %d) for %s",
                              static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(entry.element.get())), kind,
                              name.c_str());
            }
            // The later element replaces the earlier one and the object pointer is cleared, so an
            // object attached to the old entry is forgotten, not freed.
            entry.element.reset(child->Clone(true));
            entry.object = nullptr;
        }
    }
    // True even when the project holds no group of a known kind.
    return true;
}

void XAssetLoader::ReleaseAll()
{
    for (auto& [kind, record] : kinds_) {
        record.group.reset();
        for (auto& [name, entry] : record.entries) {
            if (entry.object != nullptr) {
                DebugLogError("Asset %s is still allocated!", name.c_str());
            }
            entry.element.reset();
        }
    }
    kinds_.clear();
}

const XAssetLoader::EntryMap::value_type* XAssetLoader::EntryAt(int kind, int index) const
{
    const auto record = kinds_.find(kind);
    if (record == kinds_.end() || index < 0 || static_cast<size_t>(index) >= record->second.entries.size()) {
        return nullptr;
    }
    // The map is ordered by name bytes, so for names "b", "a", "c" index 0 is "a"; reaching an
    // index walks that many nodes.
    return &*std::next(record->second.entries.begin(), index);
}

XAsset* XAssetLoader::AssetByIndex(int kind, int index) const
{
    const auto* found = EntryAt(kind, index);
    return found == nullptr ? nullptr : found->second.object;
}

XAsset* XAssetLoader::Asset(int kind, const std::string& name) const
{
    const auto record = kinds_.find(kind);
    if (record == kinds_.end()) {
        return nullptr;
    }
    const auto entry = record->second.entries.find(name);
    return entry == record->second.entries.end() ? nullptr : entry->second.object;
}

int XAssetLoader::AssetCount(int kind) const
{
    const auto record = kinds_.find(kind);
    return record == kinds_.end() ? 0 : static_cast<int>(record->second.entries.size());
}

const XMLElement* XAssetLoader::AssetInfo(int kind, int index) const
{
    // -1 selects the kind's group element; any other negative index goes to EntryAt and gives
    // null.
    if (index == -1) {
        const auto record = kinds_.find(kind);
        return record == kinds_.end() ? nullptr : record->second.group.get();
    }
    const auto* found = EntryAt(kind, index);
    return found == nullptr ? nullptr : found->second.element.get();
}

void XAssetLoader::SetAsset(int kind, int index, XAsset* object)
{
    const auto* found = EntryAt(kind, index);
    if (found != nullptr) {
        // The entry is one of this loader's own, found through the shared const lookup.
        const_cast<Entry&>(found->second).object = object;
    }
}

const std::string& XAssetLoader::AssetAttribute(int kind, int index, const std::string& attributeName) const
{
    static std::string value;
    const auto* found = EntryAt(kind, index);
    // An index out of range, or an unknown kind, gives the empty text.
    value = found == nullptr ? std::string() : found->second.element->Attribute(attributeName);
    return value;
}

const std::string& XAssetLoader::AssetName(int kind, int index) const
{
    static std::string name;
    const auto* found = EntryAt(kind, index);
    name = found == nullptr ? std::string() : found->first;
    return name;
}

}  // namespace Vantor::Asset
