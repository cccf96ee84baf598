// The skinned component: edge sizes, the client rectangle, the defaults it
// takes from the displayer, its background and custom display, its sections
// read from XML, and the class factory.
#include "DisplayerFixture.h"

#include "gui/components/CustomDisplayRecord.h"

#include <gtest/gtest.h>

namespace guitest {
namespace {

using Strings = std::vector<std::string>;

TEST(GUIComponent, UnskinnedEdgesAreTwoPixelsOrOneForTheThinBorder)
{
    GUIComponent c(0, 0, 40, 30, 0);
    c.ModifyEdge(0x4, 0);
    // With this edge flag and no skin, each edge is 2 pixels wide. A 10 by 10 content therefore
    // grows to 14 by 14, and the client area starts at 2 with width 40 - 4 = 36.
    EXPECT_EQ(c.EdgeWidth(3), 2);
    POINT size{10, 10};
    c.AdjustSizeForEdges(size, true);
    EXPECT_EQ(size.x, 14);
    EXPECT_EQ(size.y, 14);
    EXPECT_EQ(c.ClientRectangle().left, 2);
    EXPECT_EQ(c.ClientRectangle().Width(), 36);

    // Adding this flag narrows each edge to 1 pixel: 10 grows to 12 and the client area starts at
    // 1.
    c.ModifyEdge(0x2, 0);
    EXPECT_EQ(c.EdgeWidth(3), 1);
    size = POINT{10, 10};
    c.AdjustSizeForEdges(size, true);
    EXPECT_EQ(size.x, 12);
    EXPECT_EQ(c.ClientRectangle().left, 1);
    // The background section's own width, bordered or not.
    EXPECT_EQ(c.EdgeWidth(16), 0);
}

TEST(GUIComponent, SunkenClientRectUsesTheSunkenSectionsAndSizesTheRaisedOnes)
{
    GUIComponent c(0, 0, 40, 30, 0);
    const TextureSection raised = SectionOf(4, 4);
    const TextureSection sunken = SectionOf(8, 8);
    c.SetSection(0, &raised);
    c.SetSection(7, &raised);
    c.SetSection(8, &sunken);
    c.SetSection(15, &sunken);
    // The client rectangle is inset by the 8-pixel sunken sections, so left is 8 and bottom is 30
    // - 8 = 22. The size adjustment instead adds the two 4-pixel raised sections: 0 + 4 + 4 = 8.
    c.ModifyEdge(0x1, 0);
    EXPECT_EQ(c.ClientRectangle().left, 8);
    EXPECT_EQ(c.ClientRectangle().bottom, 22);
    POINT size{0, 0};
    c.AdjustSizeForEdges(size, true);
    EXPECT_EQ(size.x, 8);
}

TEST(GUIComponent, SetSectionReachesTheWholeSubtree)
{
    auto* parent = new GUIComponent(0, 0, 40, 30, 0);
    auto* child = new GUIComponent(0, 0, 20, 20, 0);
    auto* grandchild = new GUIComponent(0, 0, 10, 10, 0);
    parent->Add(child);
    child->Add(grandchild);
    const TextureSection s = SectionOf(5, 6);
    // Set on the parent only, yet the grandchild two levels down reports the section's height of
    // 6.
    parent->SetSection(16, &s);
    EXPECT_EQ(grandchild->GetSection(16).height, 6);
    delete parent;
}

TEST(GUIComponent, TakesTheDisplayersDefaultsWhenBuilt)
{
    GUIComponentDisplayer& displayer = GUIComponentDisplayer::Instance();
    // The displayer is one shared instance, so the default colour changed here is put back at the
    // end.
    const uint32_t before = displayer.DefaultColor(4);
    displayer.SetDefaultColor(4, 0x11223344u);
    displayer.SetDefaultCustomSection(10, SectionOf(7, 7));
    // The new component copies colour 4 and custom section 10 from the displayer's defaults, yet
    // reports colour 4 as not set on itself. A custom index without a default reads width 0.
    GUIComponent c(0);
    EXPECT_EQ(c.Color(4), 0x11223344u);
    EXPECT_FALSE(c.IsColorSet(4));
    EXPECT_EQ(c.CustomSection(10).width, 7);
    EXPECT_EQ(c.CustomSection(99).width, 0);
    EXPECT_EQ(c.ClassName(), "GUI.Component");
    displayer.SetDefaultColor(4, before);
}

TEST(GUIComponent, ClassFactoryMakesComponentsAndScreensByName)
{
    // Create returns a new object by registered class name, which unique_ptr owns here. An unknown
    // name gives null.
    std::unique_ptr<ICloneAble> component(GUIComponentDisplayer::Instance().Create("GUI.Component"));
    std::unique_ptr<ICloneAble> screen(GUIComponentDisplayer::Instance().Create("Screen"));
    ASSERT_NE(dynamic_cast<GUIComponent*>(component.get()), nullptr);
    ASSERT_NE(dynamic_cast<GUIComponent*>(screen.get()), nullptr);
    EXPECT_EQ(screen->ClassName(), "Screen");
    // A Screen is made with edge bit 0x8 already set.
    EXPECT_EQ(static_cast<GUIComponent*>(screen.get())->Edge() & 0x8, 0x8);
    EXPECT_EQ(GUIComponentDisplayer::Instance().Create("Nothing"), nullptr);
    // The displayer is also the environment's "GUI" service.
    EXPECT_EQ(Osk::Service::Environment::Instance().GetService("GUI"), &GUIComponentDisplayer::Instance());
}

TEST_F(DisplayerTest, BackgroundIsFilledOpaqueWithMode2AndTranslucentWithMode4)
{
    GUIComponent c(0, 0, 10, 10, 0);
    // With alpha FF, the recording shows mode 2 wrapped between two SetRenderMode 6 calls, one
    // texture reset, and one box of the full 10 by 10 at the page offset 3, 4.
    c.SetColor(15, 0xFF102030u, false);
    c.DisplayOnPage(displayer, 3, 4);
    EXPECT_EQ(renderer.Lines(), (Strings{"SetRenderMode 6", "SetRenderMode 2", "SetTexture 0 none",
                                         "RenderBox 3 4 10 10 ff102030", "SetRenderMode 6"}));
    renderer.Forget();
    // Alpha 0x80 switches to mode 4, and the texture is reset twice before the same box.
    c.SetColor(15, 0x80102030u, false);
    c.DisplayOnPage(displayer, 3, 4);
    EXPECT_EQ(renderer.Lines(), (Strings{"SetRenderMode 6", "SetRenderMode 4", "SetTexture 0 none", "SetTexture 0 none",
                                         "RenderBox 3 4 10 10 80102030", "SetRenderMode 6"}));
}

TEST_F(DisplayerTest, BackgroundSectionIsStretchedOrTiledAndEdge8DrawsOnlyTheBorder)
{
    GUIComponent c(0, 0, 10, 8, 0);
    c.SetColor(15, 0xFF102030u, false);
    const TextureSection background = SectionOf(4, 3);
    // A single 4 by 3 section is drawn once, stretched to the full 10 by 8.
    c.SetSection(16, &background);
    c.DisplayOnPage(displayer, 0, 0);
    EXPECT_EQ(renderer.Lines({"RenderTextureSection"}), (Strings{"RenderTextureSection 0 0 4x3 ff102030 10 8"}));
    renderer.Forget();
    // With this flag the section is tiled instead. 10 / 4 rounds up to 3 columns and 8 / 3 rounds
    // up to 3 rows, giving 9 sections.
    c.ModifyEdge(0x10, 0);
    c.DisplayOnPage(displayer, 0, 0);
    EXPECT_EQ(renderer.Lines({"RenderTextureSection"}).size(), 9u);
    renderer.Forget();
    // Clearing 0x10 while setting 0x8 and 0x2 draws no section at all, only four boxes.
    c.ModifyEdge(0x8 | 0x2, 0x10);
    c.DisplayOnPage(displayer, 0, 0);
    EXPECT_TRUE(renderer.Lines({"RenderTextureSection"}).empty());
    EXPECT_EQ(renderer.Lines({"RenderBox"}).size(), 4u);
}

TEST_F(DisplayerTest, CustomDisplayHandsTheRecordInsteadOfTheContentHook)
{
    // Counts calls of the content hook and of the custom-display handler, and keeps a copy of the
    // last record handed over.
    struct Hooked : GUIComponent {
        Hooked() : GUIComponent(0, 0, 30, 20, 0) {}
        void DisplayContent(GUIComponentDisplayer&, int, int) override { ++content; }
        void OnDisplay(const GUI::OutputEvent& event)
        {
            // The record arrives as a pointer packed into param1 and is copied out.
            const auto* record = reinterpret_cast<const CustomDisplayRecord*>(event.param1);
            seen = *record;
            ++records;
        }
        int content = 0;
        int records = 0;
        CustomDisplayRecord seen;
    };
    Hooked c;
    c.AddHandler(GUI::OutputEvent::kCustomDisplay, GUI::Component::Handler::Bind(&c, &Hooked::OnDisplay));
    displayer.SetOffset(11, 12);
    // Without the custom-display flag, Display calls the content hook and hands out no record.
    c.Display(displayer);
    EXPECT_EQ(c.content, 1);
    EXPECT_EQ(c.records, 0);
    // With flag 0x4000 set, Display hands a record to the handler instead of calling the content
    // hook. The record carries the displayer offset 11, 12 as its position, the 30 by 20 size and
    // the fixture's renderer.
    c.ModifyFlags(0x4000, 0);
    c.Display(displayer);
    EXPECT_EQ(c.content, 1);
    ASSERT_EQ(c.records, 1);
    EXPECT_EQ(c.seen.component, &c);
    EXPECT_EQ(c.seen.x, 11);
    EXPECT_EQ(c.seen.y, 12);
    EXPECT_EQ(c.seen.unused1, -1);
    EXPECT_EQ(c.seen.width, 30);
    EXPECT_EQ(c.seen.height, 20);
    EXPECT_EQ(c.seen.renderer, &renderer);
}

TEST_F(DisplayerTest, SetBlendStateDependsOnAlpha)
{
    GUIComponent c(0);
    // Alpha FF records one state change, while alpha 0x7F records three, in the order listed
    // below.
    c.SetBlendState(displayer, 0xFF000000u);
    c.SetBlendState(displayer, 0x7F000000u);
    EXPECT_EQ(renderer.Lines(), (Strings{"SetState 3 1 0", "SetState 3 0 0", "SetState 5 4 0", "SetState 6 5 0"}));
}

TEST(GUIComponent, ReadsItsSectionsFontAndCustomSectionsFromXML)
{
    // Holds the fake asset loader that resolves the section and font names used by the attributes,
    // and it lives for the whole test.
    ServedAssets assets;
    TextureSection corner = SectionOf(6, 6);
    TextureSection button = SectionOf(9, 9);
    FixedFont font;
    assets.loader.AddSection("Corner", corner);
    assets.loader.AddSection("Button", button);
    assets.loader.Add(FakeAssetLoader::kFont, "Big").parts["Font"] = static_cast<XFont*>(&font);
    Osk::Strings::XMLElement element("Component");
    element.SetAttribute("W", "50");
    element.SetAttribute("H", "40");
    element.SetAttribute("Edge", "4");
    element.SetAttribute("EdgeTopLeft", "Corner");
    element.SetAttribute("EdgeBottomRight", "Corner");
    // A name the loader does not know leaves the background section without a texture instead of
    // failing the parse.
    element.SetAttribute("Background", "Missing");
    element.SetAttribute("CustomSection.Button", "Button");
    element.SetAttribute("Font", "Big");
    GUIComponent c(0);
    // Client left 6 and right 50 - 6 = 44 come from the 6-pixel corner sections set on the
    // top-left and bottom-right edges.
    c.ParseXML(&element, &Osk::Service::Environment::Instance());
    EXPECT_EQ(c.GetSection(0).width, 6);
    EXPECT_EQ(c.GetSection(16).texture, nullptr);
    EXPECT_EQ(c.CustomSection(10).width, 9);
    EXPECT_EQ(c.Font(), &font);
    EXPECT_EQ(c.ClientRectangle().left, 6);
    EXPECT_EQ(c.ClientRectangle().right, 44);
}

}  // namespace
}  // namespace guitest
