// The displayer as a service: the render frame's size news, the default font
// when the assets are loaded, and closing components.
#include "DisplayerFixture.h"
#include "LogCapture.h"

#include "framework/render/RenderFrame.h"

#include <gtest/gtest.h>

namespace guitest {
namespace {

TEST_F(DisplayerTest, FollowsTheRenderFramesSizeWhileAttached)
{
    Osk::RenderFrame frame;
    // ServiceAdded attaches the displayer to the frame, so new-size events set its client
    // rectangle; after ServiceRemoved a 640 x 480 event leaves the width at 320.
    displayer.ServiceAdded("WindowFrame", &frame);
    frame.SendEvent(Osk::tRenderFrameEvent(Osk::tRenderFrameEvent::kNewRenderSize, 0, {320, 200}));
    EXPECT_EQ(displayer.ClientRectangle().Width(), 320);
    EXPECT_EQ(displayer.ClientRectangle().Height(), 200);
    displayer.ServiceRemoved("WindowFrame", &frame);
    frame.SendEvent(Osk::tRenderFrameEvent(Osk::tRenderFrameEvent::kNewRenderSize, 0, {640, 480}));
    EXPECT_EQ(displayer.ClientRectangle().Width(), 320);
}

TEST_F(DisplayerTest, TakesTheDefaultFontWhenTheAssetsAreLoaded)
{
    FakeAssetLoader assets;
    FixedFont font;
    // Any other AssetLoader notification is declined; AssetsLoaded is accepted whether or not a
    // kFont asset named GUI.Default exists, and it takes that asset's Font part once it is
    // present.
    EXPECT_FALSE(displayer.ProcessNotification("AssetLoader.Other", &assets));
    EXPECT_TRUE(displayer.ProcessNotification("AssetLoader.AssetsLoaded", &assets));
    EXPECT_EQ(displayer.DefaultFont(), nullptr);
    assets.Add(FakeAssetLoader::kFont, "GUI.Default").parts["Font"] = static_cast<XFont*>(&font);
    EXPECT_TRUE(displayer.ProcessNotification("AssetLoader.AssetsLoaded", &assets));
    EXPECT_EQ(displayer.DefaultFont(), &font);

    LogCapture log;
    // A null loader is logged, and the font already taken stays.
    displayer.LoadDefaultFont(nullptr);
    EXPECT_TRUE(log.Contains("CAbstractComponentDisplayer No AssetLoader found"));
    EXPECT_EQ(displayer.DefaultFont(), &font);
}

TEST_F(DisplayerTest, ClosingDisablesHidesAndDeletesThroughTheContainer)
{
    GUIComponent* panel = Make(0, 0, 100, 100);
    GUIComponent* child = Make(0, 0, 10, 10);
    child->SetID(42);
    displayer.Add(panel);
    panel->Add(child);
    // Closing by ID marks the child and disables it at once, but it leaves its parent only at
    // EndFrame; an unknown ID and a null component change nothing that is checked here.
    displayer.CloseComponentByID(42);
    EXPECT_TRUE(child->IsDeleted());
    EXPECT_FALSE(child->IsEnabled());
    displayer.EndFrame();
    EXPECT_TRUE(panel->Children().empty());
    displayer.CloseComponentByID(43);
    displayer.CloseComponent(nullptr);
    displayer.CloseComponent(panel);
    displayer.EndFrame();
    EXPECT_TRUE(displayer.Children().empty());
}

}  // namespace
}  // namespace guitest
