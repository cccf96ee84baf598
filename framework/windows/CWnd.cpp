/*
 * Wraps one Win32 window handle in an object and routes that window's messages to it. The object
 * gets a window in one of two ways. It can create one, after publishing itself in the
 * creating-window slot that the creation hook reads. It can also attach to an existing window,
 * which installs the helper's procedure and registers the handle. Messages reach WindowProc, which
 * passes them to the saved or default procedure, and on WM_NCDESTROY OnPostMessage unbinds the
 * object. Detach, ReleaseWindow and the destructor undo the binding. The many remaining members
 * forward to the Win32 call of the same name on the held handle.
 */
#include "framework/windows/CWnd.h"

#include "framework/windows/CWndHelper.h"
#include "framework/windows/StringResources.h"

#include <vector>

// Starts with no handle, not attached, not modal, not a dialog, and no saved procedure to restore.
CWnd::CWnd()
    : hwnd_(nullptr), parentOverride_(nullptr), attached_(false), modal_(false), dialog_(false), currentMessage_{},
      modalResult_(0), previousProc_(nullptr)
{}

// The slot is cleared first, so no later creation on the thread binds a window to an object being
// destroyed.
CWnd::~CWnd()
{
    Unpublish();
    // Only a window this object created is destroyed; an attached window is handed back by Detach
    // below.
    if (!attached_ && hwnd_ != nullptr) {
        // Its WM_NCDESTROY unbinds the object on the way.
        ::DestroyWindow(hwnd_);
    }
    // Detach returns a handle only for an attached window, after putting its former procedure
    // back.
    if (HWND former = Detach()) {
        CWndHelper::Unregister(former);
    }
    // A window that outlived the object (its destruction refused) must not
    // lead back to it.
    ReleaseWindow();
}

LONG CWnd::GetStyle() const { return ::GetWindowLongA(hwnd_, GWL_STYLE); }

LONG CWnd::GetExStyle() const { return ::GetWindowLongA(hwnd_, GWL_EXSTYLE); }

// The remove bits are cleared before the add bits are set, so a bit in both ends up set: style
// 0x30 with remove 0x10 and add 0x01 gives 0x21. A nonzero swpFlags, such as SWP_FRAMECHANGED,
// refreshes the frame while size, position, z-order and activation stay.
bool CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags)
{
    ::SetWindowLongA(hwnd_, GWL_STYLE, LONG((DWORD(GetStyle()) & ~remove) | add));
    if (swpFlags != 0) {
        ::SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return true;
}

bool CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags)
{
    ::SetWindowLongA(hwnd_, GWL_EXSTYLE, LONG((DWORD(GetExStyle()) & ~remove) | add));
    if (swpFlags != 0) {
        ::SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return true;
}

// An explicit parent from SetParentWindow or CreateEx wins over the real one. It only records the
// handle and never reparents the window, unlike SetParent.
HWND CWnd::GetParentWindow() const { return parentOverride_ != nullptr ? parentOverride_ : ::GetParent(hwnd_); }

void CWnd::SetParentWindow(HWND parent) { parentOverride_ = parent; }

bool CWnd::PreTranslateMessage(HWND, UINT, WPARAM, LPARAM, LRESULT*) { return false; }

// Returns true in every case. A handle that is not a window, or that already leads to an object,
// is still stored but not subclassed, and attached_ stays false.
bool CWnd::Attach(HWND window)
{
    // The object leaves whatever window it was bound to, attached or
    // created, so that window no longer leads to it.
    ReleaseWindow();
    attached_ = false;
    hwnd_ = window;
    if (!::IsWindow(window) || CWndHelper::Lookup(window) != nullptr) {
        return true;
    }
    // The former procedure is saved before the helper's is installed, so that Detach and
    // WM_NCDESTROY can put it back and WindowProc can forward to it.
    previousProc_ = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC));
    ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CWndHelper::WndProc));
    CWndHelper::Register(window, this);
    attached_ = true;
    OnAttached();
    return true;
}

void CWnd::OnAttached() {}

// Returns null and changes nothing for a created window or an empty object, so a created window
// stays bound.
HWND CWnd::Detach()
{
    if (hwnd_ == nullptr || !attached_) {
        return nullptr;
    }
    // The former procedure is restored only while the window still exists.
    if (::IsWindow(hwnd_) && previousProc_ != nullptr) {
        ::SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
    }
    CWndHelper::Unregister(hwnd_);
    HWND former = hwnd_;
    hwnd_ = nullptr;
    attached_ = false;
    return former;
}

bool CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, HWND parent, HMENU menu,
                  LPVOID createParam)
{
    return CreateEx(0, className, windowName, style, rect, parent, menu, createParam);
}

bool CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, HWND parent,
                    HMENU menu, LPVOID createParam)
{
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent, menu, createParam);
}

bool CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, LPVOID createParam)
{
    // Publish must come before CreateWindowExA, because the window's first messages are sent
    // during that call, before any handle is returned.
    Publish();
    HWND window = ::CreateWindowExA(exStyle, className, windowName, style, x, y, width, height, parent, menu,
                                    GetModuleHandleA(nullptr), createParam);
    // A creation that failed before any window existed never reached the
    // hook: no object may wait in the slot for the next window of the thread.
    *CWndHelper::CreatingWndSlot() = nullptr;
    if (window == nullptr) {
        return false;
    }
    hwnd_ = window;
    // A given parent is also recorded as the override, so GetParentWindow keeps reporting it.
    if (parent != nullptr) {
        parentOverride_ = parent;
    }
    return true;
}

bool CWnd::CreateDialogIndirect(const void* dialogTemplate, HWND parent, HINSTANCE instance)
{
    Publish();
    // Set before creation, so it already holds during the messages sent while the dialog is being
    // created.
    dialog_ = true;
    HWND window = ::CreateDialogIndirectParamA(instance, dialogTemplate, parent, CWndHelper::DlgProc, 0);
    *CWndHelper::CreatingWndSlot() = nullptr;
    if (window == nullptr) {
        return false;
    }
    hwnd_ = window;
    return true;
}

// hwnd_ is cleared whatever the Win32 call returns, and true is returned in every case.
bool CWnd::DestroyWindow()
{
    if (hwnd_ != nullptr) {
        ::DestroyWindow(hwnd_);
    }
    hwnd_ = nullptr;
    return true;
}

void CWnd::Hook13(WPARAM, LPARAM) {}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageA(hwnd_, message, wParam, lParam);
}

BOOL CWnd::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return ::SetWindowPos(hwnd_, insertAfter, x, y, cx, cy, flags);
}

void CWnd::Hook16(WPARAM, LPARAM) {}

bool CWnd::Hook17() { return true; }

// Does nothing unless modal_ is set. The posted WM_NULL has no effect of its own; it only puts a
// message in the queue, so a thread waiting for messages wakes up.
void CWnd::EndModal(int result)
{
    if (!modal_) {
        return;
    }
    modalResult_ = result;
    modal_ = false;
    ::PostMessageA(hwnd_, WM_NULL, 0, 0);
}

BOOL CWnd::OnInitDialog() { return FALSE; }

void CWnd::Hook20() {}

void CWnd::Hook21() {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The handle comes from currentMessage_ rather than hwnd_, which stays null until CreateEx has
    // returned.
    const HWND window = currentMessage_.hwnd;
    LRESULT result;
    // Forwards to the saved procedure only when it is neither the helper's procedure nor
    // DefWindowProcA; otherwise the default procedure runs directly.
    if (previousProc_ != nullptr && previousProc_ != CWndHelper::WndProc && previousProc_ != DefWindowProcA) {
        result = ::CallWindowProcA(previousProc_, window, message, wParam, lParam);
    } else {
        result = ::DefWindowProcA(window, message, wParam, lParam);
    }
    OnPostMessage(window, message, wParam, lParam, &result);
    // Cleared only after OnPostMessage, which acts only when the window still equals hwnd_.
    if (message == WM_NCDESTROY) {
        hwnd_ = nullptr;
    }
    return result;
}

bool CWnd::Hook23(UINT, WPARAM, LPARAM) { return false; }

void CWnd::Hook24() {}

bool CWnd::Hook25(HWND, UINT, WPARAM, LPARAM) { return true; }

bool CWnd::Hook27() { return true; }

void CWnd::Hook28(UINT, WPARAM, LPARAM) {}

void CWnd::Hook29(UINT, WPARAM, LPARAM) {}

void CWnd::Hook30(UINT, WPARAM, LPARAM) {}

void CWnd::Hook31(WPARAM) {}

void CWnd::Hook32(UINT, WPARAM, LPARAM) {}

void CWnd::Hook33(UINT, WPARAM, LPARAM) {}

void CWnd::Hook34(UINT, WPARAM, LPARAM) {}

void CWnd::Hook35(UINT, WPARAM, LPARAM) {}

void CWnd::Hook36(UINT, WPARAM, LPARAM) {}

void CWnd::Hook37(WPARAM) {}

void CWnd::Hook38() {}

void CWnd::Hook39() {}

void CWnd::Hook40(WPARAM) {}

CWnd* CWnd::FromHandle(HWND window) { return CWndHelper::Lookup(window); }

// Acts only on the WM_NCDESTROY of the window the object holds. For an attached window, Detach
// restores the procedure and clears hwnd_. For a created window, Detach does nothing, so the
// handle is unregistered here and any saved procedure is put back.
LRESULT CWnd::OnPostMessage(HWND window, UINT message, WPARAM, LPARAM, LRESULT*)
{
    if (message != WM_NCDESTROY || window == nullptr || window != hwnd_) {
        return 0;
    }
    Detach();
    CWndHelper::Unregister(window);
    if (previousProc_ != nullptr) {
        ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
        previousProc_ = nullptr;
    }
    return 0;
}

// Passes the current message on like WindowProc, with two differences. It calls OnPostMessage only
// when a saved procedure handled the message, and it never clears hwnd_.
LRESULT CWnd::DefaultProc()
{
    const Message& m = currentMessage_;
    if (previousProc_ != nullptr && previousProc_ != CWndHelper::WndProc) {
        LRESULT result = ::CallWindowProcA(previousProc_, m.hwnd, m.message, m.wParam, m.lParam);
        OnPostMessage(m.hwnd, m.message, m.wParam, m.lParam, &result);
        return result;
    }
    return ::DefWindowProcA(m.hwnd, m.message, m.wParam, m.lParam);
}

// Centres over other if it is given, else over a live parent, else over the screen. Example: a
// 200x100 window over a parent at (100,100)-(500,400) moves to (200,200), since (400-200)/2 = 100
// and (300-100)/2 = 100.
void CWnd::CenterWindow(HWND other)
{
    RECT target{};
    if (other != nullptr) {
        ::GetWindowRect(other, &target);
    } else if (HWND parent = ::GetParent(hwnd_); parent != nullptr && ::IsWindow(parent)) {
        ::GetWindowRect(parent, &target);
    } else {
        // This fallback covers the primary screen only.
        target = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    RECT own{};
    ::GetWindowRect(hwnd_, &own);
    const int x = target.left + ((target.right - target.left) - (own.right - own.left)) / 2;
    const int y = target.top + ((target.bottom - target.top) - (own.bottom - own.top)) / 2;
    MoveTo(x, y, true);
}

void CWnd::CenterOnScreen()
{
    RECT own{};
    ::GetWindowRect(hwnd_, &own);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - (own.right - own.left)) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - (own.bottom - own.top)) / 2;
    MoveTo(x, y, true);
}

// Keeps the present size and changes only the corner.
void CWnd::MoveTo(int x, int y, bool repaint)
{
    RECT own{};
    ::GetWindowRect(hwnd_, &own);
    ::MoveWindow(hwnd_, x, y, own.right - own.left, own.bottom - own.top, repaint ? TRUE : FALSE);
}

// The length is read first; a length of 0 or less returns the empty string without reading the
// text. The result is cut to the count actually copied, so text that shrank in between is not
// padded with zeros.
std::string CWnd::GetWindowText() const
{
    const LRESULT length = ::SendMessageA(hwnd_, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) {
        return std::string();
    }
    std::vector<char> buffer(static_cast<size_t>(length) + 3, '\0');
    const int copied = ::GetWindowTextA(hwnd_, buffer.data(), static_cast<int>(length) + 1);
    return std::string(buffer.data(), copied > 0 ? static_cast<size_t>(copied) : 0);
}

void CWnd::SetWindowText(const std::string& text) { ::SetWindowTextA(hwnd_, text.c_str()); }

void CWnd::ClientToScreen(RECT& rect) const
{
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::ClientToScreen(hwnd_, &corners[0]);
    ::ClientToScreen(hwnd_, &corners[1]);
    rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void CWnd::ScreenToClient(RECT& rect) const
{
    // Both corners are converted, so the size is kept and only the origin moves.
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::ScreenToClient(hwnd_, &corners[0]);
    ::ScreenToClient(hwnd_, &corners[1]);
    rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void CWnd::LocalizeText(UINT id)
{
    // An id of 0 means the window's own control id, so a control loads the string that shares its
    // id.
    if (id == 0) {
        id = static_cast<UINT>(::GetDlgCtrlID(hwnd_));
    }
    SetWindowText(LoadStringUserLanguage(id));
}

void CWnd::LocalizeTexts()
{
    // Walks only the direct children. A child with id -1, the usual id of static text, is skipped.
    // Every other child, id 0 included, gets the string loaded for its id.
    for (HWND child = ::GetWindow(hwnd_, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const int id = ::GetDlgCtrlID(child);
        if (id != -1) {
            ::SetWindowTextA(child, LoadStringUserLanguage(static_cast<UINT>(id)).c_str());
        }
    }
}

bool CWnd::IsWindow() const { return ::IsWindow(hwnd_) != FALSE; }

HWND CWnd::GetParentHandle() const { return ::GetParent(hwnd_); }

void CWnd::GetClientRect(RECT& rect) const { ::GetClientRect(hwnd_, &rect); }

void CWnd::GetWindowRect(RECT& rect) const { ::GetWindowRect(hwnd_, &rect); }

BOOL CWnd::PostMessageA(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessageA(hwnd_, message, wParam, lParam);
}

BOOL CWnd::InvalidateRect(BOOL erase) { return ::InvalidateRect(hwnd_, nullptr, erase); }

BOOL CWnd::InvalidateRect(const RECT& rect, BOOL erase) { return ::InvalidateRect(hwnd_, &rect, erase); }

BOOL CWnd::ValidateRect(const RECT* rect) { return ::ValidateRect(hwnd_, rect); }

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(hwnd_, command); }

BOOL CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    return ::MoveWindow(hwnd_, x, y, width, height, repaint);
}

BOOL CWnd::MoveWindow(const RECT& rect, BOOL repaint)
{
    return ::MoveWindow(hwnd_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

BOOL CWnd::SetWindowTextA(LPCSTR text) { return ::SetWindowTextA(hwnd_, text); }

int CWnd::GetWindowTextA(LPSTR text, int maxCount) const { return ::GetWindowTextA(hwnd_, text, maxCount); }

int CWnd::GetWindowTextLengthA() const { return ::GetWindowTextLengthA(hwnd_); }

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(hwnd_); }

BOOL CWnd::UpdateWindow() { return ::UpdateWindow(hwnd_); }

BOOL CWnd::ScreenToClient(POINT& point) const { return ::ScreenToClient(hwnd_, &point); }

BOOL CWnd::ClientToScreen(POINT& point) const { return ::ClientToScreen(hwnd_, &point); }

BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(hwnd_); }

// The Win32 CloseWindow minimizes the window rather than closing or destroying it. Without a
// handle FALSE is returned and nothing is called.
BOOL CWnd::CloseWindow() { return hwnd_ != nullptr ? ::CloseWindow(hwnd_) : FALSE; }

BOOL CWnd::GetUpdateRect(RECT& rect, BOOL erase) const { return ::GetUpdateRect(hwnd_, &rect, erase); }

HWND CWnd::GetDlgItem(int id) const { return ::GetDlgItem(hwnd_, id); }

int CWnd::MessageBoxA(LPCSTR text, LPCSTR caption, UINT type) { return ::MessageBoxA(hwnd_, text, caption, type); }

HDC CWnd::GetDC() { return ::GetDC(hwnd_); }

int CWnd::ReleaseDC(HDC dc) { return ::ReleaseDC(hwnd_, dc); }

LONG CWnd::SetWindowLongA(int index, LONG value) { return ::SetWindowLongA(hwnd_, index, value); }

LONG CWnd::GetWindowLongA(int index) const { return ::GetWindowLongA(hwnd_, index); }

HMENU CWnd::GetMenu() const { return ::GetMenu(hwnd_); }

HWND CWnd::GetWindow(UINT command) const { return ::GetWindow(hwnd_, command); }

void CWnd::SetFont(HFONT font, bool redraw)
{
    ::SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw ? TRUE : FALSE, 0));
}

HFONT CWnd::GetFont() const { return reinterpret_cast<HFONT>(::SendMessageA(hwnd_, WM_GETFONT, 0, 0)); }

HICON CWnd::SetIcon(HICON icon, bool big)
{
    return reinterpret_cast<HICON>(
        ::SendMessageA(hwnd_, WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(hwnd_, enable); }

BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(hwnd_); }

HWND CWnd::SetActiveWindow() { return ::SetActiveWindow(hwnd_); }

BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(hwnd_); }

BOOL CWnd::BringWindowToTop() { return ::BringWindowToTop(hwnd_); }

// Passing null releases the lock, and only one window at a time can be locked.
BOOL CWnd::LockWindowUpdate(bool lock) { return ::LockWindowUpdate(lock ? hwnd_ : nullptr); }

LRESULT CWnd::SendDlgItemMessageA(int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendDlgItemMessageA(hwnd_, id, message, wParam, lParam);
}

BOOL CWnd::SetDlgItemTextA(int id, LPCSTR text) { return ::SetDlgItemTextA(hwnd_, id, text); }

BOOL CWnd::SetDlgItemTextA(int id, const std::string& text) { return ::SetDlgItemTextA(hwnd_, id, text.c_str()); }

HWND CWnd::GetActiveWindow() { return ::GetActiveWindow(); }

HWND CWnd::GetForegroundWindow() { return ::GetForegroundWindow(); }

HWND CWnd::GetFocus() { return ::GetFocus(); }

HWND CWnd::SetFocus() { return ::SetFocus(hwnd_); }

HWND CWnd::SetCapture() { return ::SetCapture(hwnd_); }

HWND CWnd::GetCapture() { return ::GetCapture(); }

BOOL CWnd::IsIconic() const { return ::IsIconic(hwnd_); }

BOOL CWnd::IsZoomed() const { return ::IsZoomed(hwnd_); }

HWND CWnd::SetParent(HWND parent) { return ::SetParent(hwnd_, parent); }

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure)
{
    return ::SetTimer(hwnd_, id, elapse, procedure);
}

BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(hwnd_, id); }

// The held window is the starting control inside the given dialog.
HWND CWnd::GetNextDlgTabItem(HWND dialog, BOOL previous) const { return ::GetNextDlgTabItem(dialog, hwnd_, previous); }

int CWnd::SetWindowRgn(HRGN region, BOOL redraw) { return ::SetWindowRgn(hwnd_, region, redraw); }

int CWnd::GetWindowRgn(HRGN region) const { return ::GetWindowRgn(hwnd_, region); }

BOOL CWnd::GetScrollRange(int bar, int& minimum, int& maximum) const
{
    return ::GetScrollRange(hwnd_, bar, &minimum, &maximum);
}

int CWnd::SetScrollPos(int bar, int position, BOOL redraw) { return ::SetScrollPos(hwnd_, bar, position, redraw); }

BOOL CWnd::SetScrollRange(int bar, int minimum, int maximum, BOOL redraw)
{
    return ::SetScrollRange(hwnd_, bar, minimum, maximum, redraw);
}

BOOL CWnd::EnableScrollBar(UINT bars, UINT arrows) { return ::EnableScrollBar(hwnd_, bars, arrows); }

BOOL CWnd::ShowScrollBar(int bar, BOOL show) { return ::ShowScrollBar(hwnd_, bar, show); }

BOOL CWnd::CreateCaret(int width, int height) { return ::CreateCaret(hwnd_, nullptr, width, height); }

BOOL CWnd::HideCaret() { return ::HideCaret(hwnd_); }

BOOL CWnd::ShowCaret() { return ::ShowCaret(hwnd_); }

BOOL CWnd::SetCaretPos(int x, int y) { return ::SetCaretPos(x, y); }

BOOL CWnd::OpenClipboard() { return ::OpenClipboard(hwnd_); }

void CWnd::DragAcceptFiles(BOOL accept) { ::DragAcceptFiles(hwnd_, accept); }

// Overwrites the slot, so only the latest publisher waits there.
void CWnd::Publish() { *CWndHelper::CreatingWndSlot() = this; }

// Clears the slot only when it still names this object, so another object's pending creation is
// left alone.
void CWnd::Unpublish()
{
    CWnd** slot = CWndHelper::CreatingWndSlot();
    if (*slot == this) {
        *slot = nullptr;
    }
}

// Undoes this object's binding without destroying the window, and leaves hwnd_ as it is. The
// former procedure is put back only while the helper's procedure is still installed, so a
// procedure installed later by other code stays in place.
void CWnd::ReleaseWindow()
{
    // A window that another object holds is that object's to release.
    if (hwnd_ == nullptr || CWndHelper::Lookup(hwnd_) != this) {
        return;
    }
    if (::IsWindow(hwnd_) && previousProc_ != nullptr &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hwnd_, GWLP_WNDPROC)) == CWndHelper::WndProc) {
        ::SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
    }
    CWndHelper::Unregister(hwnd_);
}
