/*
 * Keeps a process-wide list of hook procedures, newest at the front, and calls along it on demand.
 * Add prepends an entry with a fresh handle. CallFirst and CallNext reach the procedures through
 * CallFrom, which pushes the running hook's handle onto running_ for the length of the call.
 * Remove only marks an entry. ForgetRemoved erases marked entries only when running_ is empty, so
 * the list never shrinks under a call in progress.
 */
#include "HookChain.h"

#include <algorithm>

namespace win32layer {

HookChain& HookChain::Instance()
{
    // Leaked on purpose: hooks are installed and removed by static objects.
    static HookChain* chain = new HookChain;
    return *chain;
}

HHOOK HookChain::Add(HOOKPROC procedure)
{
    // Handles start at 0x30010 and step by 2, so each Add yields a new value and a removed handle
    // is never matched again.
    const HHOOK handle = reinterpret_cast<HHOOK>(nextHandle_);
    nextHandle_ += 2;
    // Inserted at the front so the newest hook is called first.
    hooks_.insert(hooks_.begin(), Hook{handle, procedure, false});
    return handle;
}

bool HookChain::Remove(HHOOK hook)
{
    for (Hook& entry : hooks_) {
        if (entry.handle == hook && !entry.removed) {
            entry.removed = true;
            ForgetRemoved();
            return true;
        }
    }
    return false;
}

LRESULT HookChain::CallFirst(int code, WPARAM wParam, LPARAM lParam) { return CallFrom(0, code, wParam, lParam); }

LRESULT HookChain::CallNext(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    // When the handle is not in the list, the second pass retries with the innermost running hook,
    // so the call continues after that one.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < hooks_.size(); ++i) {
            if (hooks_[i].handle == hook) {
                return CallFrom(i + 1, code, wParam, lParam);
            }
        }
        if (running_.empty()) {
            break;
        }
        hook = running_.back();
    }
    return 0;
}

LRESULT HookChain::CallFrom(size_t index, int code, WPARAM wParam, LPARAM lParam)
{
    // Entries marked removed during an ongoing call are skipped, not called.
    while (index < hooks_.size() && hooks_[index].removed) {
        ++index;
    }
    if (index >= hooks_.size()) {
        return 0;
    }
    const HOOKPROC procedure = hooks_[index].procedure;
    running_.push_back(hooks_[index].handle);
    // The procedure may add or remove hooks; erasure waits for running_ to empty, and index is not
    // used after the call.
    const LRESULT result = procedure(code, wParam, lParam);
    running_.pop_back();
    ForgetRemoved();
    return result;
}

void HookChain::ForgetRemoved()
{
    if (running_.empty()) {
        hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return h.removed; }),
                     hooks_.end());
    }
}

}  // namespace win32layer
