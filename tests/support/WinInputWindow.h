// An input window with the Win32 message input service started on it and an
// event log listening, for the tests that drive that service.
#pragma once

#include "InputEventLog.h"
#include "InputWindow.h"

#include "framework/input/CWinInput.h"

#include <gtest/gtest.h>

namespace inputtest {

class WinInputWindow : public InputWindow {
protected:
    void SetUp() override
    {
        InputWindow::SetUp();
        ASSERT_TRUE(input_.Initialize(&registry_, window_));
        input_.AddListener(&log_);
    }
    void TearDown() override
    {
        input_.RemoveAllListeners();
        input_.Release();
        InputWindow::TearDown();
    }

    Vantor::CWinInput input_;
    EventLog log_;
};

}  // namespace inputtest
