// The thread's CBT hooks, newest first. A hook handle is a number of the chain,
// so a stale handle is refused. A hook removed while the chain is being called
// is skipped from then on and forgotten once no call is running.
#pragma once

#include "win32/user32.h"

#include <vector>

namespace win32layer {

class HookChain {
public:
    static HookChain& Instance();

    HHOOK Add(HOOKPROC procedure);
    bool Remove(HHOOK hook);

    // Calls the newest hook; 0 when there is none.
    LRESULT CallFirst(int code, WPARAM wParam, LPARAM lParam);
    // Calls the hook after `hook`, or after the hook now running when the
    // handle is unknown (Windows ignores it); 0 when it is the last.
    LRESULT CallNext(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

private:
    struct Hook {
        HHOOK handle;
        HOOKPROC procedure;
        bool removed;
    };

    HookChain() = default;
    LRESULT CallFrom(size_t index, int code, WPARAM wParam, LPARAM lParam);
    void ForgetRemoved();

    std::vector<Hook> hooks_;  // the newest first
    uintptr_t nextHandle_ = 0x30010;
    std::vector<HHOOK> running_;  // the hooks being called, the innermost last
};

}  // namespace win32layer
