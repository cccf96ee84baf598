/*
 * Keeps the process's window classes in a vector searched by name or atom, and its windows in an
 * ordered map keyed by handle number. Handle numbers only grow, so iterating the map visits
 * windows oldest first. Find sees local windows and proxies alike, while FindLocal refuses proxies
 * and sets the last error. The parent chain is followed through Find one step at a time, so a
 * removed parent ends the walk.
 */
#include "WindowTable.h"

#include "win32/kernel32.h"
#include "win32/layer.h"

namespace win32layer {

WindowTable& WindowTable::Instance()
{
    // Leaked on purpose: windows may still be destroyed by other statics'
    // destructors at exit, after a function-local static would be gone.
    static WindowTable* table = new WindowTable;
    return *table;
}

namespace {

bool Names(const WindowClass& entry, const char* name)
{
    // A pointer value small enough for IS_INTRESOURCE carries an atom, not a string, and is
    // compared with the entry's atom.
    if (IS_INTRESOURCE(name)) {
        return entry.atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
    }
    return EqualsIgnoreCase(entry.name, name);
}

}  // namespace

ATOM WindowTable::AddClass(const WNDCLASSEXA& description)
{
    // A class cannot be registered by atom, and a name already taken (in any letter case) is
    // refused with 0.
    if (description.lpszClassName == nullptr || IS_INTRESOURCE(description.lpszClassName) ||
        FindClass(description.lpszClassName) != nullptr) {
        return 0;
    }
    WindowClass entry;
    entry.name = description.lpszClassName;
    // Atoms are handed out in sequence and are not reused after RemoveClass.
    entry.atom = nextAtom_++;
    entry.description = description;
    // The name is copied into entry.name, so the caller's string pointers are not kept.
    entry.description.lpszClassName = nullptr;
    entry.description.lpszMenuName = nullptr;
    classes_.push_back(entry);
    return entry.atom;
}

bool WindowTable::RemoveClass(const char* name)
{
    for (auto it = classes_.begin(); it != classes_.end(); ++it) {
        if (name != nullptr && Names(*it, name)) {
            // The function returns right after the erase because the iterator is no longer valid.
            classes_.erase(it);
            return true;
        }
    }
    return false;
}

const WindowClass* WindowTable::FindClass(const char* name) const
{
    if (name == nullptr) {
        return nullptr;
    }
    for (const WindowClass& entry : classes_) {
        if (Names(entry, name)) {
            // The pointer points into classes_ and is no longer valid after a later AddClass or
            // RemoveClass.
            return &entry;
        }
    }
    return nullptr;
}

Window& WindowTable::Add(std::unique_ptr<Window> window)
{
    const uintptr_t key = nextHandle_;
    // Handle numbers are never reused, so a handle to a removed window fails the lookup instead of
    // reaching a newer window.
    nextHandle_ += 2;
    window->handle = reinterpret_cast<HWND>(key);
    // The reference is taken before the move. The Window lives on the heap, so its address stays
    // the same while it is in the map.
    Window& added = *window;
    windows_[key] = std::move(window);
    return added;
}

Window* WindowTable::Find(HWND handle)
{
    auto it = windows_.find(reinterpret_cast<uintptr_t>(handle));
    return it == windows_.end() ? nullptr : it->second.get();
}

Window* WindowTable::FindLocal(HWND handle)
{
    Window* window = Find(handle);
    if (window == nullptr || window->remote) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return window;
}

// The Window object is destroyed here, so pointers returned earlier by Find must not be used
// afterwards.
void WindowTable::Remove(HWND handle) { windows_.erase(reinterpret_cast<uintptr_t>(handle)); }

std::vector<HWND> WindowTable::Handles() const
{
    std::vector<HWND> result;
    for (const auto& [key, window] : windows_) {
        if (!window->remote) {
            result.push_back(window->handle);
        }
    }
    return result;
}

std::vector<Window*> WindowTable::TopLevelWindows()
{
    std::vector<Window*> result;
    for (auto& [key, window] : windows_) {
        if (!window->remote && window->parent == nullptr) {
            result.push_back(window.get());
        }
    }
    return result;
}

std::vector<HWND> WindowTable::Children(HWND parent)
{
    std::vector<HWND> result;
    for (auto& [key, window] : windows_) {
        if (!window->remote && window->parent == parent) {
            result.push_back(window->handle);
        }
    }
    return result;
}

HWND WindowTable::TopLevelOf(HWND handle)
{
    Window* window = Find(handle);
    // If a parent in the chain is missing, the walk ends at null and the result is NULL.
    while (window != nullptr && window->parent != nullptr) {
        window = Find(window->parent);
    }
    return window != nullptr ? window->handle : nullptr;
}

bool WindowTable::IsSelfOrAncestor(HWND ancestor, HWND handle)
{
    // The walk starts at handle itself, so a window counts as its own ancestor. This is what stops
    // SetParent from making a cycle.
    for (Window* window = Find(handle); window != nullptr; window = Find(window->parent)) {
        if (window->handle == ancestor) {
            return true;
        }
    }
    return false;
}

HWND WindowTable::ProxyFor(int process, uint64_t remoteHandle)
{
    for (auto& [key, window] : windows_) {
        // An existing proxy is found by a linear search over every window, proxies and local ones
        // alike.
        if (window->remote && window->remoteProcess == process && window->remoteHandle == remoteHandle) {
            return window->handle;
        }
    }
    auto proxy = std::make_unique<Window>();
    proxy->remote = true;
    proxy->remoteProcess = process;
    proxy->remoteHandle = remoteHandle;
    return Add(std::move(proxy)).handle;
}

}  // namespace win32layer
