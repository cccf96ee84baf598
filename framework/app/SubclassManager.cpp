/*
 * Keeps the handlers newest first and runs each message down that list: CallHandlers starts at the
 * front, each CallNext finds the calling handler by name and moves one place on, and
 * DefWindowProcA ends the chain. A stack of current handler names, one per nested dispatch, tells
 * CallNext where it stands. Removals asked while any handler runs wait until the outermost handler
 * call returns, so the names on that stack can still be found.
 */
#include "framework/app/SubclassManager.h"

#include "Common/services/DebugLog.h"
#include "win32/user32.h"

#include <algorithm>

bool SubclassManager::AddHandler(const std::string& name, const Handler& handler)
{
    // Adding a name again also withdraws a removal of it still waiting for the
    // dispatch to end, so the handler added last stays.
    pendingRemovals_.erase(std::remove(pendingRemovals_.begin(), pendingRemovals_.end(), name), pendingRemovals_.end());
    for (NamedHandler& entry : handlers_) {
        if (entry.name == name) {
            entry.handler = handler;
            return true;
        }
    }
    // A new name goes to the front, so it sees each message before every older handler.
    handlers_.insert(handlers_.begin(), NamedHandler{handler, name});
    return true;
}

bool SubclassManager::RemoveHandler(const std::string& name)
{
    const auto found = std::find_if(handlers_.begin(), handlers_.end(),
                                    [&name](const NamedHandler& entry) { return entry.name == name; });
    if (found == handlers_.end()) {
        return true;
    }
    if (depth_ == 0) {
        handlers_.erase(found);
    } else {
        pendingRemovals_.push_back(name);
    }
    return true;
}

bool SubclassManager::IsEmpty() const { return handlers_.empty(); }

LRESULT SubclassManager::CallHandlers(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (handlers_.empty()) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // Dispatches nest when a handler sends the window another message; each pushes its own entry,
    // so its CallNext calls move only their own position.
    const size_t stackSize = currentHandlers_.size();
    currentHandlers_.push_back(handlers_.front().name);
    const LRESULT result = Call(handlers_.front().handler, window, message, wParam, lParam);
    currentHandlers_.pop_back();
    // After the pop the stack must be back at the size it had on entry; a mismatch is logged and
    // the result is still returned.
    if (currentHandlers_.size() != stackSize) {
        DebugLogError("SubclassManager: Handler list size corrupted!");
    }
    return result;
}

LRESULT SubclassManager::CallNext(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (currentHandlers_.empty()) {
        DebugLogError("SubclassManager: Ran out of current handlers! This should never happen!");
        return 0;
    }
    for (size_t i = 0; i < handlers_.size(); ++i) {
        if (handlers_[i].name != currentHandlers_.back()) {
            continue;
        }
        if (i + 1 == handlers_.size()) {
            return DefWindowProcA(window, message, wParam, lParam);
        }
        const NamedHandler next = handlers_[i + 1];
        // The top entry is overwritten, not pushed, so a CallNext from the next handler starts
        // from that handler's place.
        currentHandlers_.back() = next.name;
        return Call(next.handler, window, message, wParam, lParam);
    }
    DebugLogError("SubclassManager: Callnext - List is empty! This should never happen!");
    return 0;
}

LRESULT SubclassManager::Call(Handler handler, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ++depth_;
    const LRESULT result = handler.Invoke(window, message, wParam, lParam);
    if (--depth_ == 0) {
        std::vector<std::string> removals;
        // Swapping empties the pending list before the removals run; at depth 0 each RemoveHandler
        // erases at once, and a name listed twice is ignored the second time.
        removals.swap(pendingRemovals_);
        for (const std::string& name : removals) {
            RemoveHandler(name);
        }
    }
    return result;
}
