// The component class the GUI builds: a GUI::Component that draws itself
// through the displayer with skin sections (eight raised-edge pieces, eight
// sunken-edge pieces and a background), keeps custom sections by id for the
// states of widgets, and reads all of them and its font from its XML element.
// Registered in the displayer's factory as "GUI.Component".
#pragma once

#include "Common/Grafik/mesh/TextureSection.h"
#include "gui/components/Component.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

class GUIComponentDisplayer;

namespace Vantor::Asset {
class IAssetLoader;
}

class GUIComponent : public GUI::Component {
public:
    static constexpr int kSectionCount = 17;
    static constexpr int kBackgroundSection = 16;

    explicit GUIComponent(int id = 0);
    GUIComponent(int x, int y, int width, int height, int id);
    GUIComponent(int x, int y, int width, int height, const std::string& caption, int id);
    GUIComponent(const GUIComponent& other);
    ~GUIComponent() override;

    ICloneAble* Clone() const override;
    void AdjustSizeForEdges(POINT& size, bool grow) override;
    void RecalcClientRect() override;
    int EdgeWidth(int index) const override;
    int EdgeHeight(int index) const override;
    void ParseXML(const Osk::Strings::XMLElement* element, Osk::IEnvironment* registry) override;
    void SetFont(XFont* font) override;

    // The content, or with custom display the record to the 0x1300 handlers.
    virtual void Display(GUIComponentDisplayer& displayer);
    // The drawing hook of derived classes.
    virtual void DisplayContent(GUIComponentDisplayer& displayer, int x, int y) {}
    virtual void DisplayAt(GUIComponentDisplayer& displayer);
    // Background and border with the component's top-left corner at (x, y).
    virtual void DisplayOnPage(GUIComponentDisplayer& displayer, int x, int y);
    virtual void SetBlendState(GUIComponentDisplayer& displayer, uint32_t colour);
    // Index 0 to 16; reaches every child too.
    virtual void SetSection(int index, const TextureSection* section);
    virtual void SetCustomSection(int id, const TextureSection* section);

    // The section of an "ImageSection" asset; empty when there is none.
    static TextureSection Section(Vantor::Asset::IAssetLoader* loader, const std::string& name);
    TextureSection GetSection(int index) const { return sections_[index]; }
    // Empty when the id has none.
    TextureSection CustomSection(int id) const;
    const std::map<int, TextureSection>& CustomSections() const { return customSections_; }

private:
    void TakeDisplayerDefaults();
    bool IsBordered() const;
    bool IsSkinned() const { return sections_[0].width != 0; }

    std::array<TextureSection, kSectionCount> sections_ = {};
    std::map<int, TextureSection> customSections_;
};
