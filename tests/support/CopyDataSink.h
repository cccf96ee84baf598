// A top-level window of the test process that records what it receives by
// WM_COPYDATA: the text and the cbData each sender gave.
#pragma once

#include "win32/win32.h"

#include <string>
#include <vector>

namespace testsupport {

struct CopyDataRecord {
    std::string text;  // lpData up to its terminating zero
    DWORD cbData = 0;
    WPARAM wParam = 0;
};

class CopyDataSink {
public:
    explicit CopyDataSink(const char* title);
    ~CopyDataSink();
    CopyDataSink(const CopyDataSink&) = delete;
    CopyDataSink& operator=(const CopyDataSink&) = delete;

    HWND Window() const { return window_; }
    const std::vector<CopyDataRecord>& Received() const { return received_; }
    void Clear() { received_.clear(); }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::vector<CopyDataRecord> received_;
};

}  // namespace testsupport
