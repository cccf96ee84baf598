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
