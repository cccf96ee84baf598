// The one root of the GUI: the root container of the top-level components,
// the factory of the GUI classes, the keeper of the default skin (colours,
// sections, custom sections, font), the service "GUI", and the drawing engine
// that draws the component tree through the renderer with a clip rectangle,
// a stack of saved clips and a drawing offset. One exists per process.
#pragma once

#include "Common/Grafik/mesh/TextureSection.h"
#include "framework/render/XHugeTexture.h"
#include "gui/components/AbstractComponentDisplayer.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class XRenderer;
class XFont;

namespace Osk::Gamebase {
class Framework;
}
namespace Vantor::Asset {
class IAssetLoader;
}

class GUIComponent;

class GUIComponentDisplayer : public GUI::AbstractComponentDisplayer<GUIComponent> {
public:
    static constexpr int kMaxDefaultSections = 50;
    // Pixels per line when several lines are placed vertically.
    static constexpr int kLineHeight = 20;

    enum TextFlag : int {
        kAlignHorizontalMask = 0x3,
        kAlignRight = 0x2,
        kAlignVerticalMask = 0xC,
        kAlignBottom = 0x8,
        kMultiLine = 0x10,
        kWordWrap = 0x20,
        kShadow = 0x40,
    };
    enum EdgeBit : int {
        kNoBackground = 0x8,
        kTiledBackground = 0x10,
        kTiledEdges = 0x20,
        kNoFrame = 0x100,
    };

    // Built on first use (during the static registrations of the GUI classes)
    // and destroyed at exit.
    static GUIComponentDisplayer& Instance();

    // Registers as "GUI" unless another displayer has the name.
    GUIComponentDisplayer();
    ~GUIComponentDisplayer() override;

    bool ProcessNotification(const std::string& message, Osk::IService* sender) override;

    // Clips
    void SetClipRect(int x, int y, int width, int height) override;
    void SetOffset(int x, int y) override;
    void SaveClip() override;

    // The drawing pass
    virtual void DisplayTree(GUI::Component* component);
    virtual void DisplayComponent(GUI::Component* component, int originX, int originY, int clipX, int clipY,
                                  int clipWidth, int clipHeight);
    virtual void DisplayChildren(GUI::Component* component);
    // The first top-level screen's picture, as the page background.
    virtual void DisplayBackground();
    // Every top-level component over the whole render target.
    virtual void DisplayAll();
    // One top-level component with the clip protocol of DisplayAll, for the
    // application's drawing of one state screen at a time.
    void DisplayTopLevel(GUI::Component* component);

    // Borders, sections and text
    virtual void DisplayEdges(GUIComponent* component, int edge, const Rect* rect, bool skinned);
    virtual void DisplayText(XFont* font, int x, int y, const std::string& text, int flags, uint32_t colour,
                             const Rect* rect);
    virtual void DisplayTextScaled(XFont* font, int x, int y, const std::string& text, int flags, uint32_t colour,
                                   const Rect* rect, float scale);
    virtual void DisplayFrame(GUIComponent* component, int x, int y, const Rect* rect);
    virtual void DisplaySection(int x, int y, const TextureSection* section, uint32_t colour, int width, int height,
                                uint32_t secondColour);

    void DrawBox(int x, int y, int width, int height, uint32_t colour, int a, int b, int c);
    void TileHorizontal(int x, int y, int length, const TextureSection* section, uint32_t colour);
    void TileVertical(int x, int y, int length, const TextureSection* section, uint32_t colour);
    void TileRect(int x, int y, const Rect* rect, const TextureSection& section, uint32_t colour);
    void WrapText(XFont* font, const std::string& text, Rect& rect, std::vector<std::string>& lines,
                  bool measure) const;
    void SplitLines(XFont* font, const std::string& text, Rect& rect, std::vector<std::string>& lines,
                    bool measure) const;
    POINT AlignText(XFont* font, const std::string& text, int flags, const Rect& rect) const;
    void DrawLine(POINT point, POINT delta, uint32_t colour);
    void DrawRect(POINT from, POINT to, uint32_t colour, int k);

    // Defaults
    void SetDefaultSection(int n, const TextureSection& section);
    const std::vector<TextureSection>& DefaultSections() const { return defaultSections_; }
    void SetDefaultCustomSection(int id, const TextureSection& section) { defaultCustomSections_[id] = section; }
    const std::map<int, TextureSection>& DefaultCustomSections() const { return defaultCustomSections_; }
    // The font asset "GUI.Default", when the loader has it.
    void LoadDefaultFont(Vantor::Asset::IAssetLoader* assetLoader);

    void SetRenderer(XRenderer* renderer) { renderer_ = renderer; }
    XRenderer* Renderer() const { return renderer_; }
    void SetFramework(Osk::Gamebase::Framework* framework) { framework_ = framework; }
    Osk::Gamebase::Framework* AppFramework() const { return framework_; }
    POINT Offset() const { return offset_; }
    const Rect& ClipRect() const { return clipRect_; }
    XHugeTexture& Background() { return background_; }

protected:
    Osk::IEnvironment* CurrentEnvironment() const override;

private:
    // Breaks the text into lines; `wrap` also breaks at the rectangle's width.
    void BreakLines(XFont* font, const std::string& text, Rect& rect, std::vector<std::string>& lines, bool measure,
                    bool wrap) const;
    void PrintLine(XFont* font, POINT position, const std::string& line, uint32_t colour);
    // Its outer part, then its client part and tree, from the origin (ox, oy).
    void DrawTopLevel(GUI::Component* component, int ox, int oy);

    Rect clipRect_;
    std::vector<TextureSection> defaultSections_;
    std::map<int, TextureSection> defaultCustomSections_;
    POINT offset_ = {0, 0};
    XRenderer* renderer_ = nullptr;
    XHugeTexture background_;
    // The image asset whose picture the background holds.
    std::string backgroundImage_;
    Osk::Gamebase::Framework* framework_ = nullptr;
};
