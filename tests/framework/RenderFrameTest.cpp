/*
 * Checks the render frame service. A new frame has a zeroed display mode and no main window. It
 * can be registered and found by name in the environment, and its display mode can be set through
 * the found pointer. A bound handler receives only the frame events sent while it is added.
 */
#include "framework/render/RenderFrame.h"

#include "Common/services/Environment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Osk::RenderFrame;
using Osk::tRenderFrameEvent;

class SizeWatcher {
public:
    // Copies each event so the test can inspect them after the sends.
    void OnFrameEvent(const tRenderFrameEvent& event) { seen.push_back(event); }
    std::vector<tRenderFrameEvent> seen;
};

TEST(RenderFrameTest, ServedByNameItKeepsTheModeAndTellsItsHandlers)
{
    RenderFrame frame;
    EXPECT_EQ(frame.displayMode.width, 0u);
    EXPECT_EQ(frame.displayMode.height, 0u);
    EXPECT_EQ(frame.displayMode.format, 0u);
    EXPECT_FALSE(frame.displayMode.fullscreen);
    EXPECT_EQ(frame.mainWindow, nullptr);

    Osk::Service::Environment& registry = Osk::Service::Environment::Instance();
    registry.SetService("WindowFrame", &frame);
    RenderFrame* const found = dynamic_cast<RenderFrame*>(registry.GetService("WindowFrame"));
    ASSERT_EQ(found, &frame);
    // The change made through the looked-up pointer shows on frame, so the registry holds this
    // very object.
    found->displayMode.Set(800, 600, 6, true);
    EXPECT_EQ(frame.displayMode.width, 800u);
    EXPECT_EQ(frame.displayMode.height, 600u);
    EXPECT_EQ(frame.displayMode.format, 6u);
    EXPECT_TRUE(frame.displayMode.fullscreen);

    SizeWatcher watcher;
    const RenderFrame::Handler handler = RenderFrame::Handler::Bind(&watcher, &SizeWatcher::OnFrameEvent);
    found->AddHandler(handler);
    found->SendEvent(tRenderFrameEvent(tRenderFrameEvent::kNewRenderSize, 0, {640, 480}));
    found->SendEvent(tRenderFrameEvent(tRenderFrameEvent::kWindowResized, 0, {}));
    // Removal uses an equal Handler bound to the same object and method, so the third event must
    // not reach the watcher.
    found->RemoveHandler(handler);
    found->SendEvent(tRenderFrameEvent(tRenderFrameEvent::kNewRenderSize, 0, {1, 1}));
    registry.RemoveService("WindowFrame");

    ASSERT_EQ(watcher.seen.size(), 2u);
    EXPECT_EQ(watcher.seen[0].type, 1);
    EXPECT_EQ(watcher.seen[0].size.width, 640);
    EXPECT_EQ(watcher.seen[0].size.height, 480);
    EXPECT_EQ(watcher.seen[1].type, 3);
    EXPECT_EQ(watcher.seen[1].size.width, 0);
    EXPECT_EQ(watcher.seen[1].size.height, 0);
    EXPECT_EQ(watcher.seen[1].parameter, 0);
    // After RemoveService the name lookup gives null.
    EXPECT_EQ(registry.GetService("WindowFrame"), nullptr);
}

}  // namespace
