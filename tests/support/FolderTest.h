// A test fixture with a fresh scratch folder that is also the current folder
// while the test runs, and short forms of the folder's file helpers.
#pragma once

#include "TempFolder.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

class FolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.Made());
        ASSERT_TRUE(current_.Entered());
    }

    std::string Windows(const std::string& relative) const { return folder_.WindowsPath(relative); }
    std::string Linux(const std::string& relative) const { return folder_.LinuxPath(relative); }
    void Write(const std::string& relative, const std::string& bytes) const { folder_.WriteFile(relative, bytes); }
    std::string Read(const std::string& relative) const { return folder_.ReadFile(relative); }
    bool Exists(const std::string& relative) const { return folder_.Exists(relative); }
    void MakeFolder(const std::string& relative) const { folder_.MakeFolder(relative); }

    TempFolder folder_;
    WorkingFolder current_{folder_.Path()};
};

}  // namespace testsupport
