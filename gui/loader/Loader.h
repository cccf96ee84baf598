// Keeps one GUI document (the asset project's "GUIComponent" group), builds
// component trees from its elements by class name through the displayer's
// factory, finishes each tree once it has been added to a container (hot
// tips, skin defaults), gives components their texts from the string table
// and from settings named in [name] placeholders, and keeps those texts
// current when the language or a named setting changes. The root element's
// attributes carry the skin defaults: 34 colours and the custom sections.
#pragma once

#include "Common/services/Service.h"
#include "Common/xml/XML.h"
#include "Common/xml/XMLElement.h"
#include "gui/OutputEvent.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class GUIComponentDisplayer;
class IIOStream;
class LocalRegistry;

namespace Osk::Database {
class Table;
}

namespace GUI {

class Component;

class Loader : public Osk::Service::Service {
public:
    static constexpr int kColorCount = 34;

    explicit Loader(GUIComponentDisplayer* displayer);
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;
    // Removes the settings listener and the creation hook; the handlers on
    // components go through a relay that no longer reaches this loader.
    ~Loader() override;

    // The root's children become the document, its attributes the skin
    // defaults; false for a null root.
    bool LoadDocument(const Osk::Strings::XMLElement* root, Osk::Database::Table* table, LocalRegistry* settings);
    bool LoadFromStream(IIOStream& stream, Osk::Database::Table* table, LocalRegistry* settings);
    bool ReadStream(IIOStream& stream);

    // The caller owns the tree; null when nothing matches.
    Component* CreateByName(const std::string& name);
    Component* CreateById(int id);

    std::string TextById(int id) const;
    void ApplyTexts(Component* component);
    void ApplyTextById(Component* component, bool subscribe);
    void ApplyCaptionVariables(Component* component, const std::string& text, bool subscribe);
    void RefreshTexts(GUIComponentDisplayer* displayer);

    void SetHottips(Component* component);
    void AdoptPending(Component* component);

    // Skin defaults
    void ReadDefaults();
    void ReadCustomSectionKey(const Osk::Strings::XMLElement& element, const char* key, int id);
    void ApplyDefaultValues(Component* component);

    void OnLanguageChanged(uint32_t change, const std::string& key);
    void OnComponentCreated(const Osk::Strings::XMLElement* element, Component* component);
    // The handlers of output events 0x2020 and 0x9100 of the components this
    // loader made or subscribed.
    void OnComponentAdded(const OutputEvent& event);
    void ForgetComponent(const OutputEvent& event);

    uint32_t Color(int index) const { return index >= 0 && index < kColorCount ? colors_[index] : 0; }
    const std::map<int, std::string>& CustomSectionNames() const { return customSectionNames_; }
    const Osk::Strings::XML& Document() const { return document_; }

private:
    // What the finishing of a tree needs of the element a component was made
    // from, copied, since a later LoadDocument frees the document.
    struct Pending {
        Component* component = nullptr;
        bool hasHottipId = false;
        int hottipId = -1;
        std::string hotTipText;
    };

    // The element to build: a "Component" child of the first "GUIDocument"
    // matching `attribute` (when there is such a document), else a top-level
    // element matching `fallbackAttribute`.
    const Osk::Strings::XMLElement* FindDefinition(const char* attribute, const char* fallbackAttribute,
                                                   const std::string& value, bool byNumber) const;
    Component* Build(const Osk::Strings::XMLElement* element);
    // Replaces the placeholders of `text`, subscribing the component to each
    // name when asked; `byId` says which subscriptions.
    std::string Substitute(Component* component, const std::string& text, bool subscribe, bool byId);
    void WatchDeletion(Component* component);
    // Listens to the language setting of `settings` (none when null) instead
    // of the earlier store's.
    void UseSettings(LocalRegistry* settings);
    void MakeHottip(Component* target, const std::string& caption);

    std::map<std::string, std::map<Component*, std::string>> captionSubscriptions_;
    std::map<std::string, std::vector<Component*>> textIdSubscriptions_;
    std::map<int, std::string> customSectionNames_;
    std::map<Component*, std::vector<Pending>> pending_;
    std::map<Component*, Component*> hottips_;
    Osk::Strings::XML document_;
    Osk::Strings::XMLElement defaults_;
    Osk::Database::Table* table_ = nullptr;
    LocalRegistry* settings_ = nullptr;
    std::array<uint32_t, kColorCount> colors_;
    GUIComponentDisplayer* displayer_;
    // The components that carry a handler of this loader.
    std::set<Component*> handled_;
};

}  // namespace GUI
