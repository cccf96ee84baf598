// What the application tests share: the test back-ends' folder as the
// library folder with a fresh BackEndLog, a recorder of framework events,
// and whether a library of that folder is loaded in the process.
#pragma once

#include "BackEndLog.h"
#include "Common/events/EventListener.h"
#include "framework/events/XFrameEvent.h"
#include "win32/layer.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

class FrameEventRecorder : public EventListener<Osk::Gamebase::tXFrameEvent> {
public:
    bool ProcessEvent(const Osk::Gamebase::tXFrameEvent& event) override
    {
        types.push_back(event.type);
        return false;
    }
    std::vector<int> types;
};

class BackEndFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        win32layer::SetLibraryFolder(TEST_BACKEND_DIR);
        BackEndLog::Instance().Reset();
    }
    void TearDown() override
    {
        win32layer::SetLibraryFolder("");
        BackEndLog::Instance().Reset();
    }

    static bool IsLoaded(const std::string& name)
    {
        const std::string path = std::string(TEST_BACKEND_DIR) + "/" + name;
        void* const handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle == nullptr) {
            return false;
        }
        dlclose(handle);
        return true;
    }

    static const std::vector<std::string>& Calls() { return BackEndLog::Instance().calls; }
};

#include "framework/app/CXFrameApp.h"
#include "win32/win32.h"

#include <functional>
#include <memory>

// The application with its protected steps open to the tests: the loop's
// frame and pass, the console's lines and the flags. It records the
// elapsed times of the variable steps, counts the fixed steps and the
// error boxes instead of showing them.
class TestApp : public CXFrameApp {
public:
    using CXFrameApp::active_;
    using CXFrameApp::ApplyLogArguments;
    using CXFrameApp::ConsoleCharacter;
    using CXFrameApp::cursorSection_;
    using CXFrameApp::debugService_;
    using CXFrameApp::ExecuteConsoleLine;
    using CXFrameApp::inputLibraryName_;
    using CXFrameApp::lastFixedTime_;
    using CXFrameApp::lines_;
    using CXFrameApp::rendererLibraryName_;
    using CXFrameApp::RunFrame;
    using CXFrameApp::RunPass;
    using CXFrameApp::shutdownRequested_;
    using CXFrameApp::softwareCursor_;

    void UpdateFrame(float elapsedSeconds) override { elapsed.push_back(elapsedSeconds); }
    void UpdateFixed() override { ++fixedSteps; }
    bool InitInstance() override { return onInit ? onInit(*this) : true; }
    void ExitInstance() override { ++exits; }
    void ShowErrorBox(const char* text, const char* caption) override
    {
        errorBoxes.push_back(std::string(caption) + " " + text);
    }
    // What Run does before its loop, for tests that do not run it.
    void Listen() { Framework::AddListener(static_cast<EventListener<FrameEvent>*>(this)); }

    std::function<bool(TestApp&)> onInit;
    std::vector<float> elapsed;
    int fixedSteps = 0;
    int exits = 0;
    std::vector<std::string> errorBoxes;
};

// Destroys the application's window and its back-ends before the object.
inline void CloseApp(TestApp& app)
{
    app.States().PopAllStates();
    app.Displayer()->DeleteAll(false);
    app.Displayer()->EndFrame();
    app.ReleasePlugins();
    app.ReleaseAssets();
    if (app.WindowHandle() != nullptr && IsWindow(app.WindowHandle())) {
        DestroyWindow(app.WindowHandle());
    }
}

// An application test: the back-ends' folder, and at the end the window
// class unregistered and the messages left behind (the quit message of a
// destroyed window) taken off the queue.
class AppTest : public BackEndFolderTest {
protected:
    void TearDown() override
    {
        if (app_) {
            CloseApp(*app_);
        }
        app_.reset();
        UnregisterClassA(CXFrameApp::kWindowClassName, GetModuleHandleA(nullptr));
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        BackEndFolderTest::TearDown();
    }

    TestApp& App()
    {
        if (!app_) {
            app_ = std::make_unique<TestApp>();
        }
        return *app_;
    }

    // The window, the test renderer and the test input.
    TestApp& StartedApp()
    {
        TestApp& started = App();
        EXPECT_TRUE(started.Create(WS_VISIBLE | WS_DLGFRAME | WS_SYSMENU, 800, 600, "Tarnel", 0, 0, 0));
        started.LoadRenderer("Vexlor.dll");
        started.LoadInputPlugin("Kettor.dll");
        BackEndLog::Instance().calls.clear();
        return started;
    }

    std::unique_ptr<TestApp> app_;
};
