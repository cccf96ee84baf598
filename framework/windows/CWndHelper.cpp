/*
 * Keeps the window layer's process-wide state and routes window creation and messages to window
 * objects. Instance finds the helper another module published in a named file mapping, or builds
 * this module's own helper and publishes its address there; CreatingWndSlot shares the
 * creating-window slot the same way through an environment variable. On each window creation, the
 * WH_CBT hook reads that slot, binds the waiting object to the new handle, registers it and
 * subclasses the window to WndProc, which looks the object up and calls its WindowProc.
 * PumpMessage lets bound objects of a window and its parents consume a queued message before it is
 * translated and dispatched.
 */
#include "framework/windows/CWndHelper.h"

#include "Common/services/DebugLog.h"
#include "framework/windows/CWnd.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char kCreatingWndVariable[] = "OskCWnd-CreatingWnd";
const char kHelperVariable[] = "OskCWnd-WNDHELPER";

// What this module keeps of the layer's shared state.
struct ModuleState {
    HHOOK hook = nullptr;
    // Becomes the process's creating-window slot only when this module is the first to publish
    // one.
    CWnd* creatingWnd = nullptr;
    CWndHelper* cachedHelper = nullptr;
    HANDLE mapping = INVALID_HANDLE_VALUE;  // read or write handle, open only during Instance
    HANDLE creatorMapping = INVALID_HANDLE_VALUE;
    bool helperShutDown = false;  // set once the helper is gone at exit
};

ModuleState& State()
{
    // A function-local static, so the state exists when hookInstaller's constructor first needs
    // it, whatever the static initialisation order.
    static ModuleState state;
    return state;
}

// A variable inherited from the process that started this one names an
// address of that process. Whatever the environment held when this module
// first looks is therefore dropped, before anything reads it.
void ForgetInheritedVariables()
{
    // The lambda runs once per module, so a slot this module publishes later is not erased by a
    // second call.
    static const bool forgotten = [] {
        SetEnvironmentVariableA(kCreatingWndVariable, nullptr);
        SetEnvironmentVariableA(kHelperVariable, nullptr);
        return true;
    }();
    (void)forgotten;
}

void MappingName(char (&name)[260])
{
    // The name depends only on the process id, so every module of one process computes the same
    // name; process id 0x1a2c gives the suffix 1a2c.
    std::snprintf(name, sizeof name, "OSK_CWND_HELPER_%0x", static_cast<unsigned>(GetCurrentProcessId()));
}

CWndHelper* ReadPublishedHelper(HANDLE mapping)
{
    CWndHelper* helper = nullptr;
    // Only a pointer-sized view is mapped; if mapping fails, the helper stays null.
    if (void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof helper)) {
        std::memcpy(&helper, view, sizeof helper);
        UnmapViewOfFile(view);
    }
    return helper;
}

// The one static object of the module: the hook is installed before the
// program's own statics are built and removed after they are gone.
struct HookInstaller {
    HookInstaller() { CWndHelper::InstallHook(); }
    ~HookInstaller() { CWndHelper::RemoveHook(); }
} hookInstaller;

}  // namespace

CWndHelper& ConstructModuleHelper()
{
    // Built on the first call from Instance and destroyed at exit, where its destructor marks the
    // helper as shut down.
    static CWndHelper helper;
    return helper;
}

CWndHelper* CWndHelper::Instance()
{
    ModuleState& state = State();
    // After shutdown cachedHelper is null, so Lookup, Register and the resource calls do nothing
    // instead of rebuilding the helper.
    if (state.cachedHelper != nullptr || state.helperShutDown) {
        return state.cachedHelper;
    }
    char name[260];
    MappingName(name);
    if (state.mapping == INVALID_HANDLE_VALUE) {
        // Another module has already published its helper: read its address once, cache it and
        // close the handle.
        HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name);
        if (mapping != nullptr) {
            state.cachedHelper = ReadPublishedHelper(mapping);
            CloseHandle(mapping);
            return state.cachedHelper;
        }
    }
    // This module has already created a mapping without getting a helper from it, so it does not
    // try a second time.
    if (state.creatorMapping != INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    // Sized for an address of this process, whatever its width.
    state.creatorMapping =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(CWndHelper*), name);
    // If another module created the mapping first, this call returns null; the next call opens
    // that mapping at the top and reads its helper.
    if (state.creatorMapping == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) {
        return nullptr;
    }
    CWndHelper* helper = &ConstructModuleHelper();
    // The creator handle stays open, which keeps the named mapping alive while this module writes
    // the address through a second, write-only handle.
    state.mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, name);
    if (state.mapping != nullptr) {
        if (void* view = MapViewOfFile(state.mapping, FILE_MAP_WRITE, 0, 0, sizeof helper)) {
            std::memcpy(view, &helper, sizeof helper);
            UnmapViewOfFile(view);
        }
        CloseHandle(state.mapping);
    }
    state.mapping = INVALID_HANDLE_VALUE;
    // The second pass opens the mapping that the creator handle keeps alive, reads back the
    // address just written and caches it.
    return Instance();
}

CWndHelper::~CWndHelper()
{
    ModuleState& state = State();
    if (state.mapping != INVALID_HANDLE_VALUE && state.mapping != nullptr) {
        CloseHandle(state.mapping);
    }
    if (state.creatorMapping != INVALID_HANDLE_VALUE && state.creatorMapping != nullptr) {
        if (!CloseHandle(state.creatorMapping)) {
            DebugLog("Close FileMapping Handle -failed!");
        }
    }
    state.mapping = INVALID_HANDLE_VALUE;
    state.creatorMapping = INVALID_HANDLE_VALUE;
    state.cachedHelper = nullptr;
    // From here on Instance returns null and never builds a new helper.
    state.helperShutDown = true;
    resourceModules_.Clear();
    windows_.Clear();
}

CWnd** CWndHelper::CreatingWndSlot()
{
    ForgetInheritedVariables();
    char text[260];
    // The result is 0 when the variable is unset, and the size required when the buffer is too
    // small; both cases publish this module's slot.
    const DWORD length = GetEnvironmentVariableA(kCreatingWndVariable, text, sizeof text);
    if (length > 0 && length < sizeof text) {
        // The variable holds the slot's address in decimal, so the text 140701234 becomes the
        // pointer with that value.
        return reinterpret_cast<CWnd**>(static_cast<intptr_t>(std::strtoll(text, nullptr, 10)));
    }
    // No slot has been published yet, so this module's own creatingWnd becomes the slot for the
    // whole process.
    CWnd** slot = &State().creatingWnd;
    std::snprintf(text, sizeof text, "%" PRIdPTR, reinterpret_cast<intptr_t>(slot));
    SetEnvironmentVariableA(kCreatingWndVariable, text);
    return slot;
}

CWnd* CWndHelper::Lookup(HWND window)
{
    CWndHelper* helper = Instance();
    if (helper == nullptr) {
        return nullptr;
    }
    // The key is the handle value and the value is the object's address.
    const HandleList::Node* node = helper->windows_.Find(reinterpret_cast<uintptr_t>(window));
    return node != nullptr ? reinterpret_cast<CWnd*>(node->value) : nullptr;
}

void CWndHelper::Register(HWND window, CWnd* wnd)
{
    if (CWndHelper* helper = Instance()) {
        helper->windows_.Set(reinterpret_cast<uintptr_t>(window), reinterpret_cast<uintptr_t>(wnd));
    }
}

void CWndHelper::Unregister(HWND window)
{
    if (CWndHelper* helper = Instance()) {
        helper->windows_.Remove(helper->windows_.Find(reinterpret_cast<uintptr_t>(window)));
    }
}

HMODULE CWndHelper::LoadResourceModule(const char* fileName)
{
    HMODULE module = LoadLibraryA(fileName);
    if (module != nullptr) {
        if (CWndHelper* helper = Instance()) {
            // The module handle is both key and value; only the order and presence of entries are
            // used.
            helper->resourceModules_.Set(reinterpret_cast<uintptr_t>(module), reinterpret_cast<uintptr_t>(module));
        }
    }
    return module;
}

BOOL CWndHelper::FreeResourceModule(HMODULE module)
{
    if (CWndHelper* helper = Instance()) {
        helper->resourceModules_.Remove(helper->resourceModules_.Find(reinterpret_cast<uintptr_t>(module)));
    }
    return FreeLibrary(module);
}

HMODULE CWndHelper::FindResourceModule(LPCSTR name, LPCSTR type)
{
    if (CWndHelper* helper = Instance()) {
        // The walk goes from the tail backwards, so the module added last is searched first.
        for (const HandleList::Node* node = helper->resourceModules_.Tail(); node != nullptr; node = node->previous) {
            HMODULE module = reinterpret_cast<HMODULE>(node->key);
            if (FindResourceA(module, name, type) != nullptr) {
                return module;
            }
        }
    }
    HMODULE program = GetModuleHandleA(nullptr);
    return FindResourceA(program, name, type) != nullptr ? program : nullptr;
}

int CWndHelper::PumpMessage()
{
    MSG msg{};
    const BOOL result = GetMessageA(&msg, nullptr, 0, 0);
    if (result == 0) {
        return 0;
    }
    if (result == -1) {
        return -1;
    }
    // If an object consumes the message, it is neither translated nor dispatched.
    if (!PreTranslate(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return result;
}

bool CWndHelper::PreTranslate(MSG* msg)
{
    // Each object up the parent chain receives the original target's handle; the first one that
    // returns true stops the walk.
    for (HWND window = msg->hwnd; window != nullptr; window = GetParent(window)) {
        if (CWnd* wnd = Lookup(window)) {
            LRESULT result = 0;
            if (wnd->PreTranslateMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam, &result)) {
                return true;
            }
        }
    }
    return false;
}

void CWndHelper::InstallHook()
{
    ForgetInheritedVariables();
    SetEnvironmentVariableA(kCreatingWndVariable, nullptr);
    SetEnvironmentVariableA(kHelperVariable, nullptr);
    // A thread hook: only windows created on the thread that builds the statics are seen.
    State().hook = SetWindowsHookExA(WH_CBT, CbtHookProc, GetModuleHandleA(nullptr), GetCurrentThreadId());
}

void CWndHelper::RemoveHook()
{
    ModuleState& state = State();
    if (state.hook != nullptr) {
        UnhookWindowsHookEx(state.hook);
        state.hook = nullptr;
    }
}

LRESULT CALLBACK CWndHelper::CbtHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    HHOOK hook = State().hook;
    if (code != HCBT_CREATEWND) {
        return CallNextHookEx(hook, code, wParam, lParam);
    }
    CWnd** slot = CreatingWndSlot();
    CWnd* wnd = *slot;
    // No object is waiting, so the window is created unbound.
    if (wnd == nullptr) {
        return CallNextHookEx(hook, code, wParam, lParam);
    }
    // Only the first window created afterwards is bound: a dialog's controls
    // stay unbound.
    *slot = nullptr;
    if (wnd->hwnd_ != nullptr) {
        DebugLog("OVERRIDE HWND!!!!\n");
        wnd->ReleaseWindow();
    }
    HWND window = reinterpret_cast<HWND>(wParam);
    wnd->hwnd_ = window;
    Register(window, wnd);
    const WNDPROC current = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    // Saving WndProc as the previous procedure would make DefaultProc call back into itself.
    if (current != WndProc) {
        wnd->previousProc_ = current;
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WndProc));
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

LRESULT CALLBACK CWndHelper::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = Lookup(window);
    // Windows that are unbound, or whose helper is gone, get default handling.
    if (wnd == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // The object is now bound to another handle, so this window's message is dropped with 0.
    if (wnd->hwnd_ != window) {
        return 0;
    }
    // Stored so that DefaultProc can forward exactly this message.
    wnd->currentMessage_ = CWnd::Message{window, message, wParam, lParam};
    return wnd->WindowProc(message, wParam, lParam);
}

INT_PTR CALLBACK CWndHelper::DlgProc(HWND window, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG) {
        if (CWnd* wnd = Lookup(window)) {
            return wnd->OnInitDialog();
        }
    }
    // Every other message returns FALSE, which leaves its handling to the dialog manager.
    return FALSE;
}
