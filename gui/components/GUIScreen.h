// The full-screen component that hosts one game state, made by the state
// stack under the class name "Screen". It may show a background picture (its
// "Image" attribute) drawn in tiles of at most 256 x 256; the first screen
// among the displayer's top-level components leaves that to the displayer,
// which draws it as the page background.
#pragma once

#include "framework/render/XHugeTexture.h"
#include "gui/components/GUIComponent.h"

#include <string>

class GUIScreen : public GUIComponent {
public:
    static constexpr int kTileSize = 256;

    GUIScreen(int x, int y, int width, int height, int id);
    // The copy gets its own picture, which holds no tiles until it is drawn.
    GUIScreen(const GUIScreen& other);
    ~GUIScreen() override;

    ICloneAble* Clone() const override;
    void ParseXML(const Osk::Strings::XMLElement* element, Osk::IEnvironment* registry) override;
    void DisplayOnPage(GUIComponentDisplayer& displayer, int x, int y) override;

    const std::string& ImageName() const { return imageName_; }
    void SetImageName(const std::string& name) { imageName_ = name; }
    XHugeTexture& Picture() { return picture_; }

private:
    std::string imageName_;
    XHugeTexture picture_;
};
