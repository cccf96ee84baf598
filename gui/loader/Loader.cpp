/*
 * Builds component trees from a kept XML document through the displayer's factory and keeps their
 * texts current. During a build, a creation hook records a Pending entry for every component the
 * factory makes, filed under the null key. On success those entries move under the top component.
 * When that component is added to a container, the relay calls OnComponentAdded, which gives each
 * entry the string table, a hot tip and the skin defaults. Captions come from the table or from
 * [name] setting placeholders, with per-setting subscriptions that OnLanguageChanged replays. A
 * deletion event drops every trace of a component.
 */
#include "gui/loader/Loader.h"

#include "Common/data/Table.h"
#include "Common/settings/LocalRegistry.h"
#include "Common/text/Convert.h"
#include "gui/components/AbstractComponentDisplayer.h"
#include "gui/components/Component.h"
#include "gui/components/GUIComponent.h"
#include "gui/display/GUIComponentDisplayer.h"

#include <algorithm>
#include <memory>

namespace GUI {

using Osk::Strings::XMLElement;

namespace {

using SettingsListener = Delegate<void(uint32_t, const std::string&)>;
using CreationHook = Delegate<void(const XMLElement*, Component*)>;

// Exact and case-sensitive; ids compare as decimal numbers.
bool IsSame(const XMLElement* element, const char* attribute, const std::string& value, bool byNumber)
{
    // A missing attribute never matches, whatever the value.
    if (!element->HasAttribute(attribute)) {
        return false;
    }
    if (byNumber) {
        // Both sides are parsed as base 10, so "007" matches "7".
        return Convert::ToI32(element->Attribute(attribute), 10) == Convert::ToI32(value, 10);
    }
    return element->Attribute(attribute) == value;
}

// The handlers that loaders put on components. A tree handed to a caller may
// outlive its loader and may be freed without a deletion notice, so neither
// side can reach the other safely: the handlers go to this relay, which lives
// as long as the process and passes each event to the loaders still alive.
class LoaderRelay {
public:
    void Added(const OutputEvent& event)
    {
        // The walk uses a copy because a handler may construct or destroy loaders, which changes
        // loaders_. IsAlive then checks the live list, so a loader that left during the walk is
        // not called.
        const std::vector<Loader*> loaders = loaders_;
        for (Loader* loader : loaders) {
            if (IsAlive(loader)) {
                loader->OnComponentAdded(event);
            }
        }
    }
    void Deleted(const OutputEvent& event)
    {
        const std::vector<Loader*> loaders = loaders_;
        for (Loader* loader : loaders) {
            if (IsAlive(loader)) {
                loader->ForgetComponent(event);
            }
        }
    }
    // Join does not check for duplicates; each loader joins once, from its constructor.
    void Join(Loader* loader) { loaders_.push_back(loader); }
    void Leave(Loader* loader)
    {
        loaders_.erase(std::remove(loaders_.begin(), loaders_.end(), loader), loaders_.end());
    }

private:
    bool IsAlive(Loader* loader) const { return std::find(loaders_.begin(), loaders_.end(), loader) != loaders_.end(); }

    std::vector<Loader*> loaders_;
};

// Never freed: components freed at process exit may still report to it.
LoaderRelay& Relay()
{
    static LoaderRelay* const relay = new LoaderRelay;
    return *relay;
}

Component::Handler AddedHandler() { return Component::Handler::Bind(&Relay(), &LoaderRelay::Added); }
Component::Handler DeletedHandler() { return Component::Handler::Bind(&Relay(), &LoaderRelay::Deleted); }

}  // namespace

// The colours start as the system table and change only when ReadDefaults runs.
Loader::Loader(GUIComponentDisplayer* displayer) : colors_(SystemColorTable()), displayer_(displayer)
{
    Relay().Join(this);
}

Loader::~Loader()
{
    // Leaving first keeps relay events from reaching a loader that is partly destroyed.
    Relay().Leave(this);
    if (settings_ != nullptr) {
        settings_->RemoveListener(SettingsListener::Bind(this, &Loader::OnLanguageChanged));
    }
    if (displayer_ != nullptr) {
        displayer_->RemoveCreationHook(CreationHook::Bind(this, &Loader::OnComponentCreated));
    }
}

bool Loader::LoadDocument(const XMLElement* root, Osk::Database::Table* table, LocalRegistry* settings)
{
    if (root == nullptr) {
        return false;
    }
    // The children are cloned deeply and the root is copied, so the document does not depend on
    // the caller's element afterwards.
    document_.Clear();
    defaults_ = *root;
    for (auto child = XMLElement::iterator(root->FirstChild()); child != XMLElement::iterator::End(); ++child) {
        document_.AddElement(child->Clone(true));
    }
    table_ = table;
    UseSettings(settings);
    // This must follow the assignment of defaults_. LoadFromStream does not call it, so the
    // colours stay as they were last read.
    ReadDefaults();
    return true;
}

bool Loader::LoadFromStream(IIOStream& stream, Osk::Database::Table* table, LocalRegistry* settings)
{
    if (!document_.Load(stream)) {
        return false;
    }
    table_ = table;
    UseSettings(settings);
    return true;
}

void Loader::UseSettings(LocalRegistry* settings)
{
    // The old store loses the listener only when a different store replaces it.
    if (settings_ != nullptr && settings_ != settings) {
        settings_->RemoveListener(SettingsListener::Bind(this, &Loader::OnLanguageChanged));
    }
    settings_ = settings;
    if (settings_ != nullptr) {
        settings_->AddListener(SettingsListener::Bind(this, &Loader::OnLanguageChanged));
    }
}

// Loads a document but leaves the table and settings as they are.
bool Loader::ReadStream(IIOStream& stream) { return document_.Load(stream); }

const XMLElement* Loader::FindDefinition(const char* attribute, const char* fallbackAttribute, const std::string& value,
                                         bool byNumber) const
{
    // Once a GUIDocument exists, the fallback search is skipped even if nothing in it matches. For
    // example, CreateByName("Main") looks for Caption="Main" there, otherwise for Name="Main" on a
    // top-level element.
    if (const XMLElement* guiDocument = document_.FindByType("GUIDocument")) {
        for (auto child = XMLElement::iterator(guiDocument->FirstChild()); child != XMLElement::iterator::End();
             ++child) {
            if (child->Type() == "Component" && IsSame(*child, attribute, value, byNumber)) {
                return *child;
            }
        }
        return nullptr;
    }
    for (auto element = document_.Elements(); element != document_.ElementsEnd(); ++element) {
        if (IsSame(*element, fallbackAttribute, value, byNumber)) {
            return *element;
        }
    }
    return nullptr;
}

Component* Loader::Build(const XMLElement* element)
{
    if (element == nullptr || displayer_ == nullptr) {
        return nullptr;
    }
    // The hook is active only while the factory runs, so OnComponentCreated records just the
    // components made from this element tree.
    const CreationHook hook = CreationHook::Bind(this, &Loader::OnComponentCreated);
    displayer_->AddCreationHook(hook);
    Component* const component = displayer_->ComponentFromXML(element);
    if (component != nullptr) {
        ApplyTexts(component);
    }
    displayer_->RemoveCreationHook(hook);
    if (component == nullptr) {
        // The entries of a failed build have no owner; dropping them keeps them out of the next
        // build.
        pending_.erase(nullptr);
        return nullptr;
    }
    // The handler goes on the top component only, so the tree is finished once, when it joins a
    // container. Removing first keeps repeated builds from stacking handlers.
    component->RemoveHandler(OutputEvent::kAddedToContainer, AddedHandler());
    component->AddHandler(OutputEvent::kAddedToContainer, AddedHandler());
    // This puts the component in handled_, which OnComponentAdded requires.
    WatchDeletion(component);
    AdoptPending(component);
    return component;
}

Component* Loader::CreateByName(const std::string& name)
{
    return Build(FindDefinition("Caption", "Name", name, false));
}

// Because the comparison is numeric, an ID attribute of "0012" matches 12.
Component* Loader::CreateById(int id) { return Build(FindDefinition("ID", "ID", std::to_string(id), true)); }

void Loader::AdoptPending(Component* component)
{
    // The entries are appended to any the component already owns.
    auto found = pending_.find(nullptr);
    if (found == pending_.end()) {
        return;
    }
    std::vector<Pending> list = std::move(found->second);
    pending_.erase(found);
    std::vector<Pending>& target = pending_[component];
    target.insert(target.end(), list.begin(), list.end());
}

void Loader::OnComponentCreated(const XMLElement* element, Component* component)
{
    Pending entry;
    entry.component = component;
    if (element != nullptr) {
        entry.hasHottipId = element->HasAttribute("HottipID");
        // A missing HottipID is stored as -1 with hasHottipId false.
        entry.hottipId = entry.hasHottipId ? Convert::ToI32(element->Attribute("HottipID"), 10) : -1;
        entry.hotTipText = element->Attribute("HotTipText");
    }
    // The copies outlive the element, which a later LoadDocument frees.
    pending_[nullptr].push_back(entry);
}

void Loader::OnComponentAdded(const OutputEvent& event)
{
    // Events from components this loader does not watch are ignored.
    if (handled_.count(event.component) != 0) {
        SetHottips(event.component);
    }
}

void Loader::SetHottips(Component* component)
{
    const auto found = pending_.find(component);
    if (component == nullptr || found == pending_.end()) {
        return;
    }
    // The list is taken out before the loop, so a second add finds nothing and the tree is
    // finished only once.
    const std::vector<Pending> list = std::move(found->second);
    pending_.erase(found);
    for (const Pending& entry : list) {
        ComponentEvent tableEvent(ComponentEvent::kStringTable, nullptr);
        // The table pointer travels as an integer in the event's value and may be null.
        tableEvent.value = reinterpret_cast<intptr_t>(table_);
        entry.component->ProcessEvent(tableEvent);
        // HottipID takes precedence even when it is -1 or there is no table. With HottipID="-1"
        // and HotTipText="Save", no hot tip is made.
        if (entry.hasHottipId) {
            if (entry.hottipId != -1 && table_ != nullptr) {
                MakeHottip(entry.component, table_->GetCell(entry.hottipId, 0));
            }
        } else if (!entry.hotTipText.empty()) {
            MakeHottip(entry.component, entry.hotTipText);
        }
        ApplyDefaultValues(entry.component);
    }
}

void Loader::MakeHottip(Component* target, const std::string& caption)
{
    if (displayer_ == nullptr) {
        return;
    }
    ICloneAble* const made = displayer_->Create("Hottip");
    // A non-component result of the "Hottip" factory is deleted here.
    Component* const hottip = dynamic_cast<Component*>(made);
    if (hottip == nullptr) {
        delete made;
        return;
    }
    // A hot tip class provides SetTarget; none is registered in this system,
    // so the hot tip only takes its caption and joins the displayer.
    hottips_[target] = hottip;
    hottip->SetCaption(caption);
    displayer_->Add(hottip);
    // Watching the target lets its deletion delete the tip too, in ForgetComponent.
    WatchDeletion(target);
}

void Loader::WatchDeletion(Component* component)
{
    component->RemoveHandler(OutputEvent::kDeleted, DeletedHandler());
    component->AddHandler(OutputEvent::kDeleted, DeletedHandler());
    handled_.insert(component);
}

void Loader::ForgetComponent(const OutputEvent& event)
{
    Component* const component = event.component;
    if (handled_.count(component) == 0) {
        return;
    }
    // The map is keyed by target, so at most one entry matches.
    for (auto it = hottips_.begin(); it != hottips_.end();) {
        if (it->first == component) {
            if (displayer_ != nullptr) {
                displayer_->Delete(it->second);
            }
            it = hottips_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [name, list] : textIdSubscriptions_) {
        list.erase(std::remove(list.begin(), list.end(), component), list.end());
    }
    for (auto& [name, map] : captionSubscriptions_) {
        map.erase(component);
    }
    pending_.erase(component);
    // Besides its own list, the component's entries are removed from the lists of other top
    // components.
    for (auto& [top, list] : pending_) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [component](const Pending& entry) { return entry.component == component; }),
                   list.end());
    }
    handled_.erase(component);
}

std::string Loader::TextById(int id) const
{
    // Reads column 0 of row id.
    return table_ != nullptr ? table_->GetCell(id, 0) : std::string("GUILoader: No Table set");
}

void Loader::ApplyTexts(Component* component)
{
    if (component == nullptr || table_ == nullptr) {
        return;
    }
    // Flagged components take the table row named by their ID. Others have their own caption's
    // placeholders filled. Both apply recursively to a copy of the children list.
    if ((component->Flags() & Component::kTextFromTable) != 0) {
        ApplyTextById(component, true);
    } else {
        ApplyCaptionVariables(component, component->Caption(), true);
    }
    const std::vector<Component*> children = component->Children();
    for (Component* child : children) {
        ApplyTexts(child);
    }
}

void Loader::ApplyTextById(Component* component, bool subscribe)
{
    if (component == nullptr || table_ == nullptr) {
        return;
    }
    const std::string text = table_->GetCell(component->ID(), 0);
    // Without settings, placeholders stay literal.
    component->SetCaption(settings_ != nullptr ? Substitute(component, text, subscribe, true) : text);
}

void Loader::ApplyCaptionVariables(Component* component, const std::string& text, bool subscribe)
{
    if (component == nullptr) {
        return;
    }
    component->SetCaption(settings_ != nullptr ? Substitute(component, text, subscribe, false) : text);
}

std::string Loader::Substitute(Component* component, const std::string& text, bool subscribe, bool byId)
{
    std::string result = text;
    size_t from = 0;
    while (true) {
        // Example: "Hi [user]!" with user="Ann" gives open=3 and close=8, so 6 characters are
        // replaced and from=6, giving "Hi Ann!". Inserted values are not scanned again, and an
        // unclosed '[' ends the scan.
        const size_t open = result.find('[', from);
        if (open == std::string::npos) {
            break;
        }
        const size_t close = result.find(']', open + 1);
        if (close == std::string::npos) {
            break;
        }
        const std::string name = result.substr(open + 1, close - open - 1);
        if (subscribe) {
            WatchDeletion(component);
            if (byId) {
                std::vector<Component*>& list = textIdSubscriptions_[name];
                // Removing first keeps one entry per component and name.
                list.erase(std::remove(list.begin(), list.end(), component), list.end());
                list.push_back(component);
            } else {
                // The whole original text, so that a change of any one
                // setting fills every placeholder anew.
                captionSubscriptions_[name][component] = text;
            }
        }
        const std::string value = settings_->GetVar(name);
        result.replace(open, close - open + 1, value);
        from = open + value.size();
    }
    return result;
}

void Loader::OnLanguageChanged(uint32_t change, const std::string& key)
{
    if (key == "GUI.Language" && table_ != nullptr && settings_ != nullptr) {
        // A language change switches the table's owner value and reapplies texts to every
        // top-level component of the displayer.
        table_->SetOwnerValue(settings_->GetVarUI(key));
        RefreshTexts(displayer_);
    }
    const auto ids = textIdSubscriptions_.find(key);
    if (ids != textIdSubscriptions_.end()) {
        // Copies are walked so that caption updates cannot disturb the maps. Passing subscribe as
        // false keeps the existing subscriptions as they are.
        const std::vector<Component*> list = ids->second;
        for (Component* component : list) {
            ApplyTextById(component, false);
        }
    }
    const auto captions = captionSubscriptions_.find(key);
    if (captions != captionSubscriptions_.end()) {
        const std::map<Component*, std::string> entries = captions->second;
        for (const auto& [component, text] : entries) {
            ApplyCaptionVariables(component, text, false);
        }
    }
}

void Loader::RefreshTexts(GUIComponentDisplayer* displayer)
{
    if (displayer == nullptr || table_ == nullptr) {
        return;
    }
    const std::vector<Component*> topLevel = displayer->Children();
    for (Component* component : topLevel) {
        // Skips entries that are no longer children or are marked deleted.
        if (displayer->IsChild(component) && !component->IsDeleted()) {
            ApplyTexts(component);
        }
    }
}

}  // namespace GUI
