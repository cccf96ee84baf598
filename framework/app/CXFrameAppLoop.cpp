/*
 * Runs one pass of the main loop. While inactive, RunPass blocks for a single message; while
 * active, it drains the queue and runs a frame. RunFrame runs fixed-rate updates to catch up with
 * real time, then the per-frame updates with the elapsed time, dispatches queued events and draws.
 * DisplayStep draws the state stack's screens, the software cursor and the console between
 * BeginFrame and EndFrame, then presents. lastFixedTime_ and lastFrameTime_ form the shared clock,
 * and ResetTimer sets both to now.
 */
#include "framework/app/CXFrameApp.h"

#include "Common/Grafik/image/ImageFormat.h"
#include "Common/core/Timer.h"
#include "Common/io/AppPath.h"
#include "Common/services/EventQueue.h"
#include "framework/input/XInput.h"
#include "framework/states/GUIGameState.h"
#include "win32/layer.h"
#include "win32/user32.h"

#include <algorithm>

namespace {

// F3 by key number. KeyNumbers.h is left out: clang sees its names shadowed
// by the input event types of XInput.h.
constexpr int kScreenshotKey = 61;

}  // namespace

bool CXFrameApp::RunPass()
{
    MSG message = {};
    // GetMessage blocks here, so no frame runs while the window is inactive; 0 (WM_QUIT) or -1
    // ends the loop.
    if (!active_) {
        const BOOL result = GetMessageA(&message, nullptr, 0, 0);
        if (result == 0 || result == -1) {
            return false;
        }
        if (IsDialogMessageA(GetParent(message.hwnd), &message)) {
            return true;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    } else {
        // PM_NOREMOVE only looks; GetMessage then removes that same message, so the whole queue is
        // emptied before the frame.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            const BOOL result = GetMessageA(&message, nullptr, 0, 0);
            if (result == 0 || result == -1) {
                return false;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        RunFrame();
    }
    // A shutdown requested by a handler or by the frame is carried out at the end of the pass.
    if (shutdownRequested_) {
        Shutdown();
    }
    return true;
}

void CXFrameApp::RunFrame()
{
    const double now = Timer(kTimerAbsolute);
    float elapsed = static_cast<float>(Timer(kTimerElapsed));
    // backlog is the real time not yet covered by fixed steps. A frame longer than kMaxElapsed
    // counts as zero elapsed for the per-frame updates.
    float backlog = static_cast<float>(now - lastFixedTime_);
    if (elapsed > kMaxElapsed) {
        elapsed = 0.0f;
    }
    // With the console open the clocks move to now, but backlog was read before, so steps already
    // pending still run this frame.
    if (consoleOpen_) {
        elapsed = 0.0f;
        lastFrameTime_ = now;
        lastFixedTime_ = now;
    }
    int steps = 0;
    // Example: with fixedStep_ 0.01 and a backlog of 0.035, three steps run and 0.005 carries
    // over. After kMaxFixedSteps steps the rest of the backlog is dropped by moving lastFixedTime_
    // to now.
    while (backlog >= fixedStep_) {
        if (++steps > kMaxFixedSteps) {
            lastFixedTime_ = now;
            break;
        }
        states_.UpdateFixed();
        UpdateFixed();
        EventProducer<FrameEvent>::ProcessQueuedEvents();
        backlog -= static_cast<float>(fixedStep_);
        lastFixedTime_ += fixedStep_;
    }
    lastFrameTime_ = now;

    if (input_ != nullptr) {
        input_->TaskRun(elapsed);
    }
    // Each F3 release saves shot1.tga, shot2.tga and so on, numbered by screenshotCounter_.
    if (renderer_ != nullptr && input_ != nullptr && input_->KeyReleasedPressed(kScreenshotKey)) {
        ++screenshotCounter_;
        renderer_->SaveScreenshot(AppPath("shot%d.tga", screenshotCounter_));
    }
    states_.Update(elapsed);
    UpdateFrame(elapsed);
    UpdateTileAnimations(elapsed);

    EventProducer<FrameEvent>::ProcessQueuedEvents();
    EventQueue::Instance().ProcessQueue();

    if (renderer_ != nullptr) {
        DisplayStep();
        // A scripted run's screenshot requests show the frame just drawn;
        // the pictures go beside the program, as F3's do.
        std::string shotName;
        while (win32layer::TakeScreenshotRequest(&shotName)) {
            renderer_->SaveScreenshot(AppPath("%s.tga", shotName.c_str()));
        }
    }
}

void CXFrameApp::DisplayStep()
{
    // A frame that fails to begin draws nothing and is not presented.
    if (!renderer_->BeginFrame()) {
        return;
    }
    DisplayFrame(renderer_);
    if (input_ != nullptr) {
        POINT mouse = {};
        DrawMouseCursor(input_->MousePos(mouse));
    }
    if (consoleOpen_) {
        DrawConsole();
    }
    renderer_->EndFrame();
    Present();
}

// The states' screens from the bottom of the stack up, then the other
// top-level components. A state without a screen (none is made while the GUI
// has no "Screen" class) is drawn directly in its turn, so that the stack
// order still holds.
void CXFrameApp::DisplayFrame(XRenderer* renderer)
{
    renderer->StartDisplay(1, 1);
    renderer->SetState(1, 0, 0);
    displayer_->SetRenderer(renderer);
    displayer_->SetScreenSize(static_cast<int>(renderFrame_.displayMode.width),
                              static_cast<int>(renderFrame_.displayMode.height));
    displayer_->DisplayBackground();
    Viewport kept;
    renderer->GetViewport(kept);
    std::vector<const GUI::Component*> drawn;
    const std::vector<StateStack::State*> states = states_.States();
    for (StateStack::State* const state : states) {
        // The saved viewport is restored before each state, so one state's viewport change does
        // not carry into the next.
        renderer->SetViewport(kept);
        const auto* const guiState = dynamic_cast<GUIGameState<XRenderer>*>(state);
        if (guiState == nullptr || guiState->screen == nullptr) {
            state->Display(renderer);
            continue;
        }
        displayer_->DisplayTopLevel(guiState->screen);
        drawn.push_back(guiState->screen);
    }
    const std::vector<GUI::Component*> topLevel = displayer_->Children();
    for (GUI::Component* const component : topLevel) {
        // Components already drawn as a state's screen are skipped, so each is drawn once.
        if (displayer_->IsChild(component) && std::find(drawn.begin(), drawn.end(), component) == drawn.end()) {
            renderer->SetViewport(kept);
            displayer_->DisplayTopLevel(component);
        }
    }
    renderer->SetViewport(kept);
}

void CXFrameApp::DrawMouseCursor(const POINT& mouse)
{
    if (!softwareCursor_ || !cursorShown_ || renderer_ == nullptr) {
        return;
    }
    const int x = mouse.x - cursorHotspot_.x;
    const int y = mouse.y - cursorHotspot_.y;
    if (cursorSection_.texture != nullptr && FormatHasAlpha(cursorSection_.texture->format)) {
        renderer_->SetRenderMode(3);
    }
    renderer_->RenderTextureSection(x, y, &cursorSection_, cursorColour_, -1, -1, -1, 0.0f);
}

void CXFrameApp::Present()
{
    // A zero-width rectangle is passed as null instead.
    const RECT* const source = presentSource_.right - presentSource_.left != 0 ? &presentSource_ : nullptr;
    const RECT* const destination =
        presentDestination_.right - presentDestination_.left != 0 ? &presentDestination_ : nullptr;
    renderer_->Present(source, destination);
}

void CXFrameApp::ResetTimer() { lastFrameTime_ = lastFixedTime_ = Timer(kTimerAbsolute); }
