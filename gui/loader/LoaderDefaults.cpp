// The loader's skin defaults: the colour scheme and the custom sections named
// by the root element's attributes, applied to every finished component.
#include "gui/loader/Loader.h"

#include "Common/services/DebugLog.h"
#include "Common/services/Environment.h"
#include "Common/text/Convert.h"
#include "framework/assets/IAssetLoader.h"
#include "framework/assets/XAsset.h"
#include "gui/components/AbstractComponentDisplayer.h"
#include "gui/components/GUIComponent.h"
#include "gui/display/GUIComponentDisplayer.h"

namespace GUI {

namespace {

// The asset kind passed with each custom section name.
constexpr int kImageSectionKind = 2;

// In index order.
constexpr const char* kColorKeys[Loader::kColorCount] = {
    "Color.SCROLLBAR",
    "Color.BACKGROUND",
    "Color.ACTIVECAPTION",
    "Color.INACTIVECAPTION",
    "Color.MENU",
    "Color.WINDOW",
    "Color.WINDOWFRAME",
    "Color.MENUTEXT",
    "Color.WINDOWTEXT",
    "Color.CAPTIONTEXT",
    "Color.ACTIVEBORDER",
    "Color.INACTIVEBORDER",
    "Color.APPWORKSPACE",
    "Color.HIGHLIGHT",
    "Color.HIGHLIGHTTEXT",
    "Color.BTNFACE",
    "Color.BTNSHADOW",
    "Color.GRAYTEXT",
    "Color.BTNTEXT",
    "Color.INACTIVECAPTIONTEXT",
    "Color.BTNHIGHLIGHT",
    "Color.THREEDDKSHADOW",
    "Color.THREEDDLIGHT",
    "Color.INFOTEXT",
    "Color.INFOBK",
    "Color.HOTLIGHT",
    "Color.GRADIENTACTIVECAPTION",
    "Color.GRADIENTINACTIVECAPTION",
    "Color.MENUHILIGHT",
    "Color.MENUBAR",
    "Color.NC_AREA",
    "Color.THIN_BORDER",
    "Color.CURSOR",
    "Color.HOTLIGHTTEXT",
};

// The ids are the keys of customSectionNames_ and need not be contiguous; 13 is absent.
struct CustomSectionKey {
    int id;
    const char* key;
};

constexpr CustomSectionKey kCustomSectionKeys[] = {
    {0, "CustomSection.ArrowUp"},
    {1, "CustomSection.ArrowDown"},
    {2, "CustomSection.ArrowLeft"},
    {3, "CustomSection.ArrowRight"},
    {4, "CustomSection.ToggleMinus"},
    {5, "CustomSection.TogglePlus"},
    {6, "CustomSection.CheckboxUnchecked"},
    {7, "CustomSection.CheckboxChecked"},
    {8, "CustomSection.CheckboxCheck"},
    {9, "CustomSection.Slider"},
    {10, "CustomSection.Button"},
    {11, "CustomSection.ButtonMouseOver"},
    {12, "CustomSection.ButtonPushed"},
    {14, "CustomSection.RadioUnchecked"},
    {15, "CustomSection.RadioChecked"},
    {16, "CustomSection.ButtonDisabled"},
    {17, "CustomSection.ArrowUpMouseOver"},
    {18, "CustomSection.ArrowUpPushed"},
    {19, "CustomSection.ArrowUpDisabled"},
    {20, "CustomSection.ArrowDownMouseOver"},
    {21, "CustomSection.ArrowDownPushed"},
    {22, "CustomSection.ArrowDownDisabled"},
    {23, "CustomSection.ArrowLeftMouseOver"},
    {24, "CustomSection.ArrowLeftPushed"},
    {25, "CustomSection.ArrowLeftDisabled"},
    {26, "CustomSection.ArrowRightMouseOver"},
    {27, "CustomSection.ArrowRightPushed"},
    {28, "CustomSection.ArrowRightDisabled"},
    {29, "CustomSection.Slider.Top"},
    {30, "CustomSection.Slider.VCenter"},
    {31, "CustomSection.Slider.Bottom"},
    {32, "CustomSection.Slider.Left"},
    {33, "CustomSection.Slider.HCenter"},
    {34, "CustomSection.Slider.Right"},
};

}  // namespace

void Loader::ReadDefaults()
{
    // Resetting first makes a colour the new root omits fall back to the system value instead of
    // keeping an earlier document's. customSectionNames_ is not cleared, so ids the new root omits
    // keep the names read earlier.
    colors_ = SystemColorTable();
    for (int i = 0; i < kColorCount; ++i) {
        if (defaults_.HasAttribute(kColorKeys[i])) {
            // Parsed as hexadecimal, so "FF0000" becomes 0xFF0000.
            colors_[i] = static_cast<uint32_t>(Convert::ToI32(defaults_.Attribute(kColorKeys[i]), 16));
        }
    }
    for (const CustomSectionKey& key : kCustomSectionKeys) {
        ReadCustomSectionKey(defaults_, key.key, key.id);
    }
    // The defaults go to the displayer singleton, not to displayer_.
    GUIComponentDisplayer& displayer = GUIComponentDisplayer::Instance();
    for (int i = 0; i < kColorCount; ++i) {
        displayer.SetDefaultColor(i, colors_[i]);
    }
}

void Loader::ReadCustomSectionKey(const Osk::Strings::XMLElement& element, const char* key, int id)
{
    if (element.HasAttribute(key)) {
        customSectionNames_[id] = element.Attribute(key);
    }
}

void Loader::ApplyDefaultValues(Component* component)
{
    if (component == nullptr) {
        return;
    }
    for (int i = 0; i < kColorCount; ++i) {
        // Only colours the component has not set itself are overwritten.
        if (!component->IsColorSet(i)) {
            component->SetColor(i, colors_[i], true);
        }
    }
    auto* const assets =
        dynamic_cast<Vantor::Asset::IAssetLoader*>(Osk::Service::Environment::Instance().GetService("AssetLoader"));
    // Without the service, the colours are still applied and only the sections are skipped.
    if (assets == nullptr) {
        DebugLog("Loader::ApplyDefaultValues called, but no AssetLoader service found");
        return;
    }
    auto* const skinned = dynamic_cast<GUIComponent*>(component);
    for (const auto& [id, name] : customSectionNames_) {
        // Names with no asset or no "Section" are skipped. Each found section becomes the
        // displayer's default and, for a GUIComponent, the component's own.
        Vantor::Asset::XAsset* const asset = assets->Asset(kImageSectionKind, name);
        const auto* const section =
            asset != nullptr ? static_cast<const TextureSection*>(asset->Get("Section")) : nullptr;
        if (section == nullptr) {
            continue;
        }
        GUIComponentDisplayer::Instance().SetDefaultCustomSection(id, *section);
        if (skinned != nullptr) {
            skinned->SetCustomSection(id, section);
        }
    }
}

}  // namespace GUI
