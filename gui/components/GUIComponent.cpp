/*
 * Builds skinned components. Each constructor starts from the displayer singleton's default font,
 * colours, edge sections and custom sections, then derives the client rectangle from the edge bits
 * and section sizes. Drawing is driven by the displayer in two steps: DisplayOnPage fills the
 * client background and draws the edges around the whole component, and Display draws the content
 * through DisplayContent or hands a CustomDisplayRecord to the custom display handlers. ParseXML
 * replaces the defaults with a font, edge sections and custom sections fetched from the
 * AssetLoader service by attribute name.
 */
#include "gui/components/GUIComponent.h"

#include "Common/services/DebugLog.h"
#include "Common/services/IEnvironment.h"
#include "Common/xml/XMLElement.h"
#include "framework/assets/IAssetLoader.h"
#include "framework/assets/XAsset.h"
#include "framework/render/XRenderer.h"
#include "gui/components/CustomDisplayRecord.h"
#include "gui/display/GUIComponentDisplayer.h"

#include <utility>

using GUI::Component;
using GUI::ComponentEvent;
using GUI::OutputEvent;

namespace {

constexpr int kImageSectionKind = 2;
constexpr int kFontKind = 5;

// Attribute names by section index: 0 to 7 are the raised edge pieces, 8 to 15 the sunken ones and
// 16 the background, so ParseXML hands attribute i to SetSection(i).
constexpr const char* kSectionAttributes[GUIComponent::kSectionCount] = {
    "EdgeTopLeft",        "EdgeTop",
    "EdgeTopRight",       "EdgeLeft",
    "EdgeRight",          "EdgeBottomLeft",
    "EdgeBottom",         "EdgeBottomRight",
    "SunkenEdgeTopLeft",  "SunkenEdgeTop",
    "SunkenEdgeTopRight", "SunkenEdgeLeft",
    "SunkenEdgeRight",    "SunkenEdgeBottomLeft",
    "SunkenEdgeBottom",   "SunkenEdgeBottomRight",
    "Background",
};

struct CustomSectionAttribute {
    const char* name;
    int id;
};

// In the order ParseXML reads them.
constexpr CustomSectionAttribute kCustomSectionAttributes[] = {
    {"CustomSection.Button", 10},          {"CustomSection.ButtonMouseOver", 11},
    {"CustomSection.ButtonPushed", 12},    {"CustomSection.ButtonDisabled", 16},
    {"CustomSection.ToggleMinus", 4},      {"CustomSection.TogglePlus", 5},
    {"CustomSection.ArrowUp", 0},          {"CustomSection.ArrowUpMouseOver", 17},
    {"CustomSection.ArrowUpPushed", 18},   {"CustomSection.ArrowUpDisabled", 19},
    {"CustomSection.ArrowDown", 1},        {"CustomSection.ArrowDownMouseOver", 20},
    {"CustomSection.ArrowDownPushed", 21}, {"CustomSection.ArrowDownDisabled", 22},
    {"CustomSection.CheckboxChecked", 7},  {"CustomSection.CheckboxUnchecked", 6},
    {"CustomSection.CheckboxCheck", 8},    {"CustomSection.RadioChecked", 15},
    {"CustomSection.RadioUnchecked", 14},
};

ICloneAble* CreateGUIComponent()
{
    GUIComponent* const component = new GUIComponent(0);
    return component;
}

// Registered before the entry point, so the loader and the state screens can
// make components by name.
const bool registered = GUIComponentDisplayer::Instance().Register("GUI.Component", &CreateGUIComponent, true);

}  // namespace

GUIComponent::GUIComponent(int id) : Component(id) { TakeDisplayerDefaults(); }

GUIComponent::GUIComponent(int x, int y, int width, int height, int id) : Component(x, y, width, height, id)
{
    TakeDisplayerDefaults();
}

GUIComponent::GUIComponent(int x, int y, int width, int height, const std::string& caption, int id)
    : Component(x, y, width, height, caption, id)
{
    TakeDisplayerDefaults();
}

// The sections are copied before recalculating, since the client rectangle's insets are derived
// from them.
GUIComponent::GUIComponent(const GUIComponent& other)
    : Component(other), sections_(other.sections_), customSections_(other.customSections_)
{
    RecalcClientRect();
}

GUIComponent::~GUIComponent() = default;

// The custom sections are replaced as a whole and the colours set one by one. Only as many default
// sections as both arrays hold are copied, so with fewer than 17 defaults the rest stay as they
// were. The client rectangle is recomputed last because the edge sizes have just changed.
void GUIComponent::TakeDisplayerDefaults()
{
    (void)registered;
    SetClassName("GUI.Component");
    const GUIComponentDisplayer& displayer = GUIComponentDisplayer::Instance();
    Component::SetFont(displayer.DefaultFont());
    customSections_ = displayer.DefaultCustomSections();
    for (int i = 0; i < kColorCount; ++i) {
        SetColor(i, displayer.DefaultColor(i), true);
    }
    const std::vector<TextureSection>& defaults = displayer.DefaultSections();
    for (size_t i = 0; i < defaults.size() && i < sections_.size(); ++i) {
        sections_[i] = defaults[i];
    }
    RecalcClientRect();
}

ICloneAble* GUIComponent::Clone() const
{
    GUIComponent* const copy = new GUIComponent(*this);
    copy->SetClassName("GUI.Component");
    return copy;
}

bool GUIComponent::IsBordered() const { return (Edge() & (kSunkenEdge | kThinBorder | kRaisedEdge)) != 0; }

// A bordered component without a skin (section 0 of zero width) has fixed edges for every index
// but the background: 1 pixel when thin, 2 otherwise. Else the section's own width is used, and 0
// for an index outside 0 to 16.
int GUIComponent::EdgeWidth(int index) const
{
    if (IsBordered() && !IsSkinned() && index != kBackgroundSection) {
        return (Edge() & kThinBorder) != 0 ? 1 : 2;
    }
    return index >= 0 && index < kSectionCount ? sections_[index].width : 0;
}

int GUIComponent::EdgeHeight(int index) const
{
    if (IsBordered() && !IsSkinned() && index != kBackgroundSection) {
        return (Edge() & kThinBorder) != 0 ? 1 : 2;
    }
    return index >= 0 && index < kSectionCount ? sections_[index].height : 0;
}

// Sums both opposite edges. Unskinned, a thin border adds 2 and other borders add 4, so 100 x 50
// grows to 104 x 54 with a sunken edge. Skinned, the sizes of sections 0 and 7 (the raised
// top-left and bottom-right corners) are used. An unbordered size is left unchanged.
void GUIComponent::AdjustSizeForEdges(POINT& size, bool grow)
{
    int dx = 0;
    int dy = 0;
    if (IsBordered()) {
        if (!IsSkinned()) {
            dx = dy = (Edge() & kThinBorder) != 0 ? 2 : 4;
        } else {
            dx = sections_[0].width + sections_[7].width;
            dy = sections_[0].height + sections_[7].height;
        }
    }
    size.x += grow ? dx : -dx;
    size.y += grow ? dy : -dy;
}

// Starts from the whole component at (0, 0) and insets it by the edge. When the sunken bit is set,
// corners 8 and 15 replace 0 and 7. A zero-width first corner means no skin and a fixed inset.
// Example: 100 x 40 with a raised edge and no skin gives (2, 2) to (98, 38).
void GUIComponent::RecalcClientRect()
{
    Rect rect;
    rect.Set(0, 0, Width(), Height());
    if (IsBordered()) {
        const bool sunken = (Edge() & kSunkenEdge) != 0;
        const TextureSection& first = sections_[sunken ? 8 : 0];
        const TextureSection& last = sections_[sunken ? 15 : 7];
        if (first.width == 0) {
            const int inset = (Edge() & kThinBorder) != 0 ? 1 : 2;
            rect.left += inset;
            rect.top += inset;
            rect.right -= inset;
            rect.bottom -= inset;
        } else {
            rect.left += first.width;
            rect.top += first.height;
            rect.right -= last.width;
            rect.bottom -= last.height;
        }
    }
    SetClientRectangle(rect);
}

void GUIComponent::SetFont(XFont* font) { Component::SetFont(font); }

// The displayer sets its offset to the client origin before calling this, so the record's x and y
// are where the client area starts. The record lives on this stack frame, so handlers must use it
// before GenerateEvent returns. On that path DisplayContent is not called.
void GUIComponent::Display(GUIComponentDisplayer& displayer)
{
    const POINT offset = displayer.Offset();
    if ((Flags() & kCustomDisplay) == 0) {
        DisplayContent(displayer, offset.x, offset.y);
        return;
    }
    CustomDisplayRecord record;
    record.component = this;
    record.x = offset.x;
    record.y = offset.y;
    record.width = ClientRectangle().Width();
    record.height = ClientRectangle().Height();
    record.renderer = displayer.Renderer();
    GenerateEvent(OutputEvent::kCustomDisplay, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
}

void GUIComponent::DisplayAt(GUIComponentDisplayer& displayer)
{
    const POINT offset = displayer.Offset();
    DisplayOnPage(displayer, offset.x, offset.y);
}

// Draws the background first, then the edges, both with the component's top-left corner at (x, y).
// The background covers only the client area, shifted by the client origin.
void GUIComponent::DisplayOnPage(GUIComponentDisplayer& displayer, int x, int y)
{
    XRenderer* const renderer = displayer.Renderer();
    renderer->SetRenderMode(6);
    if ((Edge() & GUIComponentDisplayer::kNoBackground) == 0) {
        const POINT origin = ClientOrigin();
        int cw = ClientRectangle().Width();
        int ch = ClientRectangle().Height();
        const TextureSection& background = sections_[kBackgroundSection];
        const uint32_t colour = Color(15);
        if (background.texture != nullptr) {
            if ((Edge() & GUIComponentDisplayer::kTiledBackground) != 0) {
                Rect area;
                area.Set(0, 0, cw, ch);
                displayer.TileRect(x + origin.x, y + origin.y, &area, background, colour);
            } else {
                // When bit 0 of the section's flags is set, width and height are passed swapped.
                if ((background.flags & 1) != 0) {
                    std::swap(cw, ch);
                }
                displayer.DisplaySection(x + origin.x, y + origin.y, &background, colour, cw, ch, 0xFFFFFFFFu);
            }
        } else {
            // Without a texture, the render mode depends on whether the colour's top byte is 0xFF.
            // In the other case the texture stage is cleared before the box is drawn.
            if ((colour >> 24) != 0xFF) {
                renderer->SetRenderMode(4);
                renderer->SetTexture(0, nullptr);
            } else {
                renderer->SetRenderMode(2);
            }
            displayer.DrawBox(x + origin.x, y + origin.y, cw, ch, colour, 0, 0, 0);
        }
    }
    Rect whole;
    whole.Set(x, y, Width(), Height());
    displayer.DisplayEdges(this, Edge(), &whole, true);
}

// Picks renderer states by the same test on the colour's top byte: one state call when it is 0xFF,
// three otherwise.
void GUIComponent::SetBlendState(GUIComponentDisplayer& displayer, uint32_t colour)
{
    XRenderer* const renderer = displayer.Renderer();
    if ((colour >> 24) == 0xFF) {
        renderer->SetState(3, 1, 0);
    } else {
        renderer->SetState(3, 0, 0);
        renderer->SetState(5, 4, 0);
        renderer->SetState(6, 5, 0);
    }
}

// Out-of-range indices and null sections are ignored. The section is pushed down to each child
// that is a GUIComponent, which passes it on in turn, so a child of another type stops the spread
// below it. The walk runs over a copy of the child list.
void GUIComponent::SetSection(int index, const TextureSection* section)
{
    if (index < 0 || index >= kSectionCount || section == nullptr) {
        return;
    }
    sections_[index] = *section;
    const std::vector<Component*> children = Children();
    for (Component* child : children) {
        if (auto* skinned = dynamic_cast<GUIComponent*>(child)) {
            skinned->SetSection(index, section);
        }
    }
    RecalcClientRect();
}

// Any id is accepted and an existing entry is replaced. A kCustomSectionChanged event carrying the
// id is then routed through this component's own ProcessEvent.
void GUIComponent::SetCustomSection(int id, const TextureSection* section)
{
    if (section == nullptr) {
        return;
    }
    customSections_[id] = *section;
    ComponentEvent event(ComponentEvent::kCustomSectionChanged, this);
    event.value = id;
    ProcessEvent(event);
}

TextureSection GUIComponent::CustomSection(int id) const
{
    const auto found = customSections_.find(id);
    return found != customSections_.end() ? found->second : TextureSection();
}

// A null loader, a missing asset and an asset without a "Section" entry all give an empty section
// and a log line, with the name cut to 200 characters.
TextureSection GUIComponent::Section(Vantor::Asset::IAssetLoader* loader, const std::string& name)
{
    Vantor::Asset::XAsset* const asset = loader != nullptr ? loader->Asset(kImageSectionKind, name) : nullptr;
    const auto* section = asset != nullptr ? static_cast<const TextureSection*>(asset->Get("Section")) : nullptr;
    if (section == nullptr) {
        DebugLog("GUIComponent::Section Section (%.200s) not found", name.c_str());
        return TextureSection();
    }
    return *section;
}

// Base parsing always runs. The skin attributes also need an element, a registry and an
// AssetLoader service. A missing font asset is logged and the current font kept. Sections are set
// in index order and custom sections in table order; an attribute whose asset is missing still
// sets its section, to an empty one.
void GUIComponent::ParseXML(const Osk::Strings::XMLElement* element, Osk::IEnvironment* registry)
{
    Component::ParseXML(element, registry);
    if (element == nullptr || registry == nullptr) {
        return;
    }
    auto* const loader = dynamic_cast<Vantor::Asset::IAssetLoader*>(registry->GetService("AssetLoader"));
    if (loader == nullptr) {
        return;
    }
    if (element->HasAttribute("Font")) {
        const std::string name = element->Attribute("Font");
        Vantor::Asset::XAsset* const asset = loader->Asset(kFontKind, name);
        if (asset == nullptr) {
            DebugLog("GUIComponent::ParseXML Font (%.200s) not found", name.c_str());
        } else {
            SetFont(static_cast<XFont*>(asset->Get("Font")));
        }
    }
    for (int i = 0; i < kSectionCount; ++i) {
        if (element->HasAttribute(kSectionAttributes[i])) {
            const TextureSection section = Section(loader, element->Attribute(kSectionAttributes[i]));
            SetSection(i, &section);
        }
    }
    for (const CustomSectionAttribute& attribute : kCustomSectionAttributes) {
        if (element->HasAttribute(attribute.name)) {
            const TextureSection section = Section(loader, element->Attribute(attribute.name));
            SetCustomSection(attribute.id, &section);
        }
    }
}
