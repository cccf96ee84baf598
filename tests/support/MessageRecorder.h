// A window class whose procedure records every message it receives, in order,
// before passing it to DefWindowProcA, and whose windows the recorder destroys
// when it goes. CBT hook calls can be recorded into the same list, so a test
// sees hooks and messages as one sequence.
#pragma once

#include "win32/win32.h"

#include <vector>

namespace testsupport {

struct RecordedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Hook codes are recorded with message numbers of their own.
constexpr UINT kHookRecord = 0xC0DE0000;
constexpr UINT HookRecord(int code) { return kHookRecord + static_cast<UINT>(code); }

class MessageRecorder {
public:
    static constexpr const char* kClassName = "TestRecorderClass";

    explicit MessageRecorder(UINT classStyle = 0, int windowExtraBytes = 0);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    HWND Create(const char* title, DWORD style, HWND parent = nullptr, int x = 100, int y = 80, int width = 320,
                int height = 240, HMENU menuOrId = nullptr, void* createParam = nullptr);

    // Records the CBT hook calls until the recorder goes.
    void RecordHooks();

    const std::vector<RecordedMessage>& Received() const { return received_; }
    std::vector<UINT> Messages() const;
    std::vector<UINT> MessagesOf(HWND window) const;
    void Clear() { received_.clear(); }

    // Takes every waiting message (the SDL events among them) and dispatches it.
    static void PumpMessages();
    // Takes every waiting message but painting, undispatched. Painting stays
    // due until a window paints: taken and not dispatched, it would come
    // again and again.
    static std::vector<MSG> TakeWaiting();

    // What the procedure answers for a message instead of DefWindowProcA.
    void Answer(UINT message, LRESULT result);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK HookProcedure(int code, WPARAM wParam, LPARAM lParam);

    std::vector<RecordedMessage> received_;
    std::vector<HWND> windows_;
    std::vector<std::pair<UINT, LRESULT>> answers_;
    HHOOK hook_ = nullptr;
};

}  // namespace testsupport
