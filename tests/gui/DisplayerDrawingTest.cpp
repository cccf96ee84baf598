// The drawing pass: clips per component part, children outside their parent,
// hidden and deleted components, the clip stack, coordinates, the page
// background and the per-frame size news.
#include "DisplayerFixture.h"
#include "TgaPicture.h"

#include "TempFolder.h"
#include "gui/components/GUIScreen.h"

#include <gtest/gtest.h>

namespace guitest {
namespace {

using Strings = std::vector<std::string>;

// a sits at (10, 20) and each child's position is added to its parent's, so b's box lands at (15,
// 25) and c's at (17, 27); outside, hidden and deleted record no box at all.
TEST_F(DisplayerTest, DrawsAThreeLevelTreeClippedToEachParentsClientArea)
{
    GUIComponent* a = Make(10, 20, 200, 100);
    GUIComponent* b = Make(5, 5, 50, 40);
    GUIComponent* c = Make(2, 2, 10, 10);
    GUIComponent* outside = Make(250, 0, 20, 20);  // right of a's client width
    // Spans x 180 to 230 in a's 200-wide client area, so its box is recorded whole at (190, 70)
    // while its viewport is cut to 20 wide.
    GUIComponent* straddling = Make(180, 50, 50, 30);
    GUIComponent* hidden = Make(0, 0, 5, 5);
    GUIComponent* deleted = Make(0, 0, 6, 6);
    displayer.Add(a);
    a->Add(b);
    b->Add(c);
    a->Add(outside);
    a->Add(straddling);
    a->Add(hidden);
    a->Add(deleted);
    hidden->SetVisible(false);
    // Delete only marks the child here; the pass skips it and frees it afterwards, which the child
    // count at the end checks.
    a->Delete(deleted);

    displayer.DisplayAll();

    // The straddling box keeps its width 50 here; the cut to a's client area shows only in its
    // viewport.
    EXPECT_EQ(renderer.Lines({"RenderBox"}),
              (Strings{"RenderBox 10 20 200 100 ff102030", "RenderBox 15 25 50 40 ff102030",
                       "RenderBox 17 27 10 10 ff102030", "RenderBox 190 70 50 30 ff102030"}));
    // Each drawn component sets the viewport for its outer part, then its client part, and after
    // its children the saved clip is put back; outside sets none because its clip is empty, and
    // the pass ends on the whole 800 x 600 target.
    EXPECT_EQ(renderer.Lines({"SetViewport"}),
              (Strings{"SetViewport 10 20 200 100",  // a, outer part
                       "SetViewport 10 20 200 100",  // a, client part
                       "SetViewport 15 25 50 40",    // b
                       "SetViewport 15 25 50 40", "SetViewport 17 27 10 10", "SetViewport 17 27 10 10",
                       "SetViewport 17 27 10 10",                               // c's children: none, the clip restored
                       "SetViewport 15 25 50 40",                               // b's children done
                       "SetViewport 190 70 20 30", "SetViewport 190 70 20 30",  // cut at a's client width
                       "SetViewport 190 70 20 30",
                       "SetViewport 10 20 200 100",  // a's children done
                       "SetViewport 0 0 800 600"}));
    // Every clip saved during the pass was popped again.
    EXPECT_EQ(displayer.ClipDepth(), 0u);
    // The deleted component was freed at the end of the pass.
    EXPECT_EQ(a->Children().size(), 4u);
}

// DisplayTopLevel draws only the component it is given: first, also top-level, records no box, and
// doomed, marked deleted, is neither drawn nor kept.
TEST_F(DisplayerTest, OneTopLevelComponentIsDrawnAloneAndItsDeletedChildrenFreed)
{
    GUIComponent* first = Make(0, 0, 50, 50);
    GUIComponent* second = Make(100, 100, 50, 50);
    GUIComponent* doomed = Make(0, 0, 5, 5);
    displayer.Add(first);
    displayer.Add(second);
    second->Add(doomed);
    second->Delete(doomed);
    displayer.DisplayTopLevel(second);
    EXPECT_EQ(renderer.Lines({"RenderBox"}), (Strings{"RenderBox 100 100 50 50 ff102030"}));
    EXPECT_EQ(displayer.ClipDepth(), 0u);
    EXPECT_TRUE(second->Children().empty());
}

// Once the renderer is null, neither the component pass nor the background records anything.
TEST_F(DisplayerTest, DrawsNothingWithoutRenderer)
{
    displayer.Add(Make(0, 0, 10, 10));
    displayer.SetRenderer(nullptr);
    displayer.DisplayAll();
    displayer.DisplayBackground();
    EXPECT_TRUE(renderer.lines.empty());
}

// The only lines are the pass's opening states and its closing full-target viewport; the hidden
// top-level component adds none.
TEST_F(DisplayerTest, PassBeginsWithItsStatesAndSkipsHiddenTopLevelComponents)
{
    GUIComponent* hidden = Make(0, 0, 10, 10);
    displayer.Add(hidden);
    hidden->SetVisible(false);
    displayer.DisplayAll();
    EXPECT_EQ(renderer.Lines(), (Strings{"SetState 0 1 0", "SetRenderMode 1", "SetViewport 0 0 800 600"}));
}

TEST_F(DisplayerTest, ZeroWidthComponentHasAnEmptyOuterClipButItsClientPartIsDrawn)
{
    GUIComponent* a = Make(0, 0, 100, 100);
    // Counts calls to DisplayContent so the test can tell whether the client part got as far as
    // drawing.
    struct Noting : GUIComponent {
        Noting() : GUIComponent(10, 10, 0, 20, 0) {}
        void DisplayContent(GUIComponentDisplayer&, int x, int y) override { ++shown; }
        int shown = 0;
    };
    // Width 0 and height 20 at (10, 10) inside a.
    auto* zero = new Noting;
    displayer.Add(a);
    a->Add(zero);
    displayer.DisplayAll();
    // The outer part is skipped before any draw; the client part of width 0
    // reaches the tree but with an empty clip.
    EXPECT_EQ(renderer.Lines({"RenderBox"}).size(), 1u);
    // The one box is a's, and the zero-width clip keeps DisplayContent from ever being called.
    EXPECT_EQ(zero->shown, 0);
}

// An input rectangle, the rectangle the clip is expected to become on the 800 x 600 target, and
// whether that clip counts as empty.
struct ClipCase {
    int x, y, width, height;
    int clippedX, clippedY, clippedWidth, clippedHeight;
    bool empty;
};

TEST_F(DisplayerTest, ClipRectangleIsClampedToTheRenderTarget)
{
    // Worked: 790 + 30 = 820 is cut to 800, leaving width 10, and 590 + 20 = 610 to 600, leaving
    // height 10; a start at 900 moves to 800 with width 0; y -5 with height 5 ends at 0, so height
    // 0.
    const ClipCase cases[] = {
        {-10, 0, 30, 20, 0, 0, 20, 20, false},        // starts left of the target
        {900, 0, 30, 20, 800, 0, 0, 20, true},        // starts beyond the width
        {790, 590, 30, 20, 790, 590, 10, 10, false},  // runs over the far edges
        {0, -5, 10, 5, 0, 0, 10, 0, true},
    };
    for (const ClipCase& c : cases) {
        // Clears the recording so the viewport count below belongs to this case alone.
        renderer.Forget();
        displayer.SetClipRect(c.x, c.y, c.width, c.height);
        const Rect& clip = displayer.ClipRect();
        // The streamed x names the failing case; the four cases have different x values.
        EXPECT_EQ(clip.left, c.clippedX) << c.x;
        EXPECT_EQ(clip.top, c.clippedY) << c.x;
        EXPECT_EQ(clip.Width(), c.clippedWidth) << c.x;
        EXPECT_EQ(clip.Height(), c.clippedHeight) << c.x;
        EXPECT_EQ(displayer.IsClipEmpty(), c.empty) << c.x;
        // An empty clip leaves the viewport as it was.
        EXPECT_EQ(renderer.Lines({"SetViewport"}).size(), c.empty ? 0u : 1u) << c.x;
    }
}

TEST_F(DisplayerTest, ClipStackRestoresClipAndOffsetAndLeavesOutputsWithoutEntries)
{
    // Each output starts at 7, so a sum of 6 x 7 = 42 shows CurrentClip on an empty stack wrote
    // none of them.
    int x = 7, y = 7, w = 7, h = 7, ox = 7, oy = 7;
    displayer.CurrentClip(x, y, w, h, ox, oy);
    EXPECT_EQ(x + y + w + h + ox + oy, 42);
    // Popping an empty stack records no renderer call.
    displayer.PopClip();
    EXPECT_TRUE(renderer.lines.empty());

    displayer.SetClipRect(1, 2, 3, 4);
    displayer.SetOffset(5, 6);
    // Saves both the clip (1, 2, 3, 4) and the offset (5, 6), which the pop below brings back
    // after both are changed.
    displayer.SaveClip();
    displayer.SetClipRect(100, 100, 10, 10);
    displayer.SetOffset(0, 0);
    displayer.PopClip();
    EXPECT_EQ(displayer.ClipRect().left, 1);
    EXPECT_EQ(displayer.ClipRect().Height(), 4);
    EXPECT_EQ(displayer.Offset().x, 5);
    EXPECT_EQ(displayer.Offset().y, 6);
    EXPECT_EQ(displayer.ClipDepth(), 0u);
}

TEST_F(DisplayerTest, CoordinatesScaleOnlyWithAGuiSize)
{
    int x = 10, y = 10, w = 5, h = 5;
    // Without SetSizes the values stay as given, summing to 10 + 10 + 5 + 5 = 30.
    displayer.VirtualToScreen(x, y, w, h);
    EXPECT_EQ(x + y + w + h, 30);
    // 800 x 600 against 400 x 300 doubles every value, and PointToVirtual halves (20, 20) back to
    // (10, 10).
    displayer.SetSizes(POINT{800, 600}, POINT{400, 300});
    displayer.VirtualToScreen(x, y, w, h);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 10);
    const POINT back = displayer.PointToVirtual(POINT{20, 20});
    EXPECT_EQ(back.x, 10);
    EXPECT_EQ(back.y, 10);
}

TEST_F(DisplayerTest, DefaultSectionsGrowUpToFiftyAndColoursUpToThirtyFour)
{
    // Index 49 extends the list to 50 entries, filling the gap with zero-width sections; index 50
    // is past the end and ignored.
    displayer.SetDefaultSection(49, SectionOf(3, 3));
    ASSERT_EQ(displayer.DefaultSections().size(), 50u);
    EXPECT_EQ(displayer.DefaultSections()[48].width, 0);
    EXPECT_EQ(displayer.DefaultSections()[49].width, 3);
    displayer.SetDefaultSection(50, SectionOf(3, 3));
    EXPECT_EQ(displayer.DefaultSections().size(), 50u);
    // Colour index 34 is out of range, so the set is ignored and it reads back as 0, while 30 and
    // 31 hold opaque white and opaque black.
    displayer.SetDefaultColor(34, 0x12345678u);
    EXPECT_EQ(displayer.DefaultColor(34), 0u);
    EXPECT_EQ(displayer.DefaultColor(30), 0xFFFFFFFFu);
    EXPECT_EQ(displayer.DefaultColor(31), 0xFF000000u);
}

TEST_F(DisplayerTest, ScreenSizeReachesEveryComponentBeforeItsChildren)
{
    std::vector<std::string> order;
    // Logs each screen-size event it receives, so the order shows a, then its child b, then c.
    struct Sized : GUIComponent {
        Sized(std::string n, std::vector<std::string>& o) : GUIComponent(0, 0, 1, 1, 0), name(std::move(n)), log(o) {}
        bool ProcessEvent(const GUI::ComponentEvent& event) override
        {
            if (event.type == GUI::ComponentEvent::kScreenSize) {
                log.push_back(name + " " + std::to_string(event.x) + "x" + std::to_string(event.y));
            }
            return GUIComponent::ProcessEvent(event);
        }
        using GUIComponent::ProcessEvent;
        std::string name;
        std::vector<std::string>& log;
    };
    auto* a = new Sized("a", order);
    auto* b = new Sized("b", order);
    auto* c = new Sized("c", order);
    displayer.Add(a);
    a->Add(b);
    displayer.Add(c);
    // Only this first event reaches the components: the event with width 0 logs nothing and leaves
    // the client width at 640, and the event whose first argument is 3 is not taken as size news.
    displayer.OnRenderFrameEvent(Osk::tRenderFrameEvent(1, 0, {640, 480}));
    displayer.OnRenderFrameEvent(Osk::tRenderFrameEvent(1, 0, {0, 480}));
    displayer.OnRenderFrameEvent(Osk::tRenderFrameEvent(3, 0, {0, 0}));
    EXPECT_EQ(order, (Strings{"a 640x480", "b 640x480", "c 640x480"}));
    EXPECT_EQ(displayer.ClientRectangle().Width(), 640);
}

// Writes a 600 x 300 TGA picture to a temporary folder and registers it with the fake loader as
// the image Sky.
class BackgroundTest : public DisplayerTest {
protected:
    BackgroundTest()
    {
        folder.WriteFile("picture.tga", TgaPicture(600, 300));
        assets.loader.AddImage("Sky", folder.LinuxPath("picture.tga"));
    }
    testsupport::TempFolder folder;
    // Declared after folder, so it is destroyed first and the loader stops being served before the
    // folder goes.
    ServedAssets assets;
};

// 600 x 300 is cut into 256-pixel tiles column by column, with widths 256, 256 and 600 - 512 = 88
// and heights 256 and 300 - 256 = 44, giving six textures drawn at (0, 0), (0, 256), (256, 0) and
// so on.
TEST_F(BackgroundTest, FirstScreensPictureIsThePageBackgroundIn256Tiles)
{
    auto* screen = new GUIScreen(0, 0, 800, 600, 0);
    screen->SetImageName("Sky");
    displayer.Add(screen);
    displayer.DisplayBackground();
    EXPECT_EQ(renderer.Lines({"CreateTexture"}),
              (Strings{"CreateTexture 256 256 5", "CreateTexture 256 44 5", "CreateTexture 256 256 5",
                       "CreateTexture 256 44 5", "CreateTexture 88 256 5", "CreateTexture 88 44 5"}));
    EXPECT_EQ(renderer.Lines({"SetRenderMode", "RenderTextureSection"}),
              (Strings{"SetRenderMode 1", "RenderTextureSection 0 0 256x256 ffffffff -1 -1",
                       "RenderTextureSection 0 256 256x44 ffffffff -1 -1",
                       "RenderTextureSection 256 0 256x256 ffffffff -1 -1",
                       "RenderTextureSection 256 256 256x44 ffffffff -1 -1",
                       "RenderTextureSection 512 0 88x256 ffffffff -1 -1",
                       "RenderTextureSection 512 256 88x44 ffffffff -1 -1"}));

    // The screen itself does not draw it a second time; a second pass loads nothing.
    renderer.Forget();
    // The background is drawn again from the tiles already made, and DisplayAll adds no drawing of
    // the screen's picture, so six sections appear and no textures are created.
    displayer.DisplayBackground();
    displayer.DisplayAll();
    EXPECT_TRUE(renderer.Lines({"CreateTexture"}).empty());
    EXPECT_EQ(renderer.Lines({"RenderTextureSection"}).size(), 6u);
    // Frees the tile textures the displayer still holds.
    displayer.Background().Release();
}

// Switching the first screen to a 10 x 10 picture makes one texture and leaves one live, so the
// six Sky tiles were destroyed.
TEST_F(BackgroundTest, AnotherFirstScreensPictureReplacesTheBackground)
{
    folder.WriteFile("small.tga", TgaPicture(10, 10));
    assets.loader.AddImage("Small", folder.LinuxPath("small.tga"));
    auto* first = new GUIScreen(0, 0, 800, 600, 0);
    first->SetImageName("Sky");
    displayer.Add(first);
    displayer.DisplayBackground();
    first->SetImageName("Small");
    renderer.Forget();
    displayer.DisplayBackground();
    EXPECT_EQ(renderer.Lines({"CreateTexture", "RenderTextureSection"}),
              (Strings{"CreateTexture 10 10 5", "RenderTextureSection 0 0 10x10 ffffffff -1 -1"}));
    EXPECT_EQ(renderer.LiveTextures(), 1u);
    displayer.Background().Release();
}

TEST_F(BackgroundTest, NoBackgroundForAnotherClassAMissingImageOrAnEmptyName)
{
    // A component that is not a screen gives no background; DeleteAll and FlushDeleted empty the
    // tree before the next screen is added.
    displayer.Add(Make(0, 0, 10, 10));
    displayer.DisplayBackground();
    EXPECT_TRUE(renderer.lines.empty());
    displayer.DeleteAll(false);
    displayer.FlushDeleted(true);

    auto* unnamed = new GUIScreen(0, 0, 10, 10, 0);
    displayer.Add(unnamed);
    displayer.DisplayBackground();
    EXPECT_TRUE(renderer.lines.empty());

    unnamed->SetImageName("Nowhere");
    // A name the loader does not know gets as far as setting the render mode but creates and draws
    // no texture.
    displayer.DisplayBackground();
    EXPECT_EQ(renderer.Lines(), (Strings{"SetRenderMode 1"}));
}

TEST_F(BackgroundTest, ASecondScreenDrawsItsOwnPictureOnceLoaded)
{
    auto* first = new GUIScreen(0, 0, 800, 600, 0);
    auto* second = new GUIScreen(100, 50, 400, 300, 0);
    first->SetImageName("Sky");
    second->SetImageName("Sky");
    displayer.Add(first);
    displayer.Add(second);
    displayer.DisplayAll();
    displayer.DisplayAll();
    // Only the second screen draws its picture, at its own position, and
    // loads it once.
    EXPECT_EQ(renderer.Lines({"CreateTexture"}).size(), 6u);
    // Twelve sections are six tiles drawn in each of the two passes, and the first tile sits at
    // the second screen's own (100, 50).
    const Strings tiles = renderer.Lines({"RenderTextureSection"});
    ASSERT_EQ(tiles.size(), 12u);
    EXPECT_EQ(tiles[0], "RenderTextureSection 100 50 256x256 ffffffff -1 -1");
    // Frees the second screen's tiles before teardown.
    second->Picture().Release();
}

TEST_F(BackgroundTest, ACopiedScreenHoldsNoTilesOfTheOriginal)
{
    auto* first = new GUIScreen(0, 0, 800, 600, 0);
    auto* second = new GUIScreen(0, 0, 800, 600, 0);
    // Only the second screen has an image, so only it holds tiles after the pass.
    second->SetImageName("Sky");
    displayer.Add(first);
    displayer.Add(second);
    displayer.DisplayAll();
    ASSERT_TRUE(second->Picture().HasTiles());
    {
        // The copy keeps the class and image name but starts without tiles, so destroying it at
        // the closing brace destroys none of the original's textures.
        std::unique_ptr<GUIScreen> copy(static_cast<GUIScreen*>(second->Clone()));
        EXPECT_EQ(copy->ClassName(), "Screen");
        EXPECT_EQ(copy->ImageName(), "Sky");
        EXPECT_FALSE(copy->Picture().HasTiles());
    }
    second->Picture().Release();
    EXPECT_EQ(renderer.LiveTextures(), 0u);
    // Exactly six destroys, all from Release, leave no live texture.
    EXPECT_EQ(renderer.Lines({"DestroyTexture"}), Strings(6, "DestroyTexture ok"));
}

}  // namespace
}  // namespace guitest
