// A Win32 window wrapped in an object. The object is bound to its window
// when the window is created (by the window layer's WH_CBT hook, before the
// first message) or later by Attach, and from then on the window's messages
// reach the object's virtual WindowProc. Derived windows override WindowProc
// and pass what they do not handle to the base. The virtual operations keep
// their slot order; the numbered hooks do nothing and exist for derived
// windows.
#pragma once

#include "win32/win32.h"

#include <string>

class CWndHelper;

class CWnd {
public:
    // The message being handled, as the common window procedure received it.
    struct Message {
        HWND hwnd;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    virtual LONG GetStyle() const;
    virtual LONG GetExStyle() const;
    virtual bool ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    virtual bool ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);
    virtual HWND GetParentWindow() const;
    virtual void SetParentWindow(HWND parent);
    virtual bool PreTranslateMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual bool Attach(HWND window);
    virtual void OnAttached();
    virtual HWND Detach();
    virtual bool Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, HWND parent, HMENU menu,
                        LPVOID createParam);
    virtual bool DestroyWindow();
    virtual void Hook13(WPARAM wParam, LPARAM lParam);
    virtual LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    virtual void Hook16(WPARAM wParam, LPARAM lParam);
    virtual bool Hook17();
    virtual void EndModal(int result);
    virtual BOOL OnInitDialog();
    virtual void Hook20();
    virtual void Hook21();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual bool Hook23(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void Hook24();
    virtual bool Hook25(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Destroys a window the object created itself; an attached window stays.
    virtual ~CWnd();
    virtual bool Hook27();
    virtual void Hook28(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void Hook29(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void Hook30(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void Hook31(WPARAM wParam);
    virtual void Hook32(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void Hook33(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void Hook34(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void Hook35(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void Hook36(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void Hook37(WPARAM wParam);
    virtual void Hook38();
    virtual void Hook39();
    virtual void Hook40(WPARAM wParam);

    static CWnd* FromHandle(HWND window);

    // Runs after every message the object passes on; unbinds the object on
    // WM_NCDESTROY of its own window. Always 0.
    LRESULT OnPostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Passes the current message to the procedure the window had before.
    LRESULT DefaultProc();

    bool CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, LPVOID createParam);
    bool CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, HWND parent,
                  HMENU menu, LPVOID createParam);
    bool CreateDialogIndirect(const void* dialogTemplate, HWND parent, HINSTANCE instance);

    void CenterWindow(HWND other = nullptr);
    void CenterOnScreen();
    void MoveTo(int x, int y, bool repaint);
    std::string GetWindowText() const;
    void SetWindowText(const std::string& text);
    void ClientToScreen(RECT& rect) const;
    void ScreenToClient(RECT& rect) const;
    void LocalizeText(UINT id = 0);
    void LocalizeTexts();

    bool IsWindow() const;
    HWND GetParentHandle() const;
    void GetClientRect(RECT& rect) const;
    void GetWindowRect(RECT& rect) const;

    // Thin operations: the Win32 call of the same name on the own window.
    BOOL PostMessageA(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL InvalidateRect(BOOL erase = TRUE);
    BOOL InvalidateRect(const RECT& rect, BOOL erase = TRUE);
    BOOL ValidateRect(const RECT* rect = nullptr);
    BOOL ShowWindow(int command);
    BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    BOOL MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    BOOL SetWindowTextA(LPCSTR text);
    int GetWindowTextA(LPSTR text, int maxCount) const;
    int GetWindowTextLengthA() const;
    int GetDlgCtrlID() const;
    BOOL UpdateWindow();
    BOOL ScreenToClient(POINT& point) const;
    BOOL ClientToScreen(POINT& point) const;
    BOOL IsWindowVisible() const;
    BOOL CloseWindow();
    BOOL GetUpdateRect(RECT& rect, BOOL erase = FALSE) const;
    HWND GetDlgItem(int id) const;
    int MessageBoxA(LPCSTR text, LPCSTR caption, UINT type = MB_OK);
    HDC GetDC();
    int ReleaseDC(HDC dc);
    LONG SetWindowLongA(int index, LONG value);
    LONG GetWindowLongA(int index) const;
    HMENU GetMenu() const;
    HWND GetWindow(UINT command) const;
    void SetFont(HFONT font, bool redraw = true);
    HFONT GetFont() const;
    HICON SetIcon(HICON icon, bool big);
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    HWND SetActiveWindow();
    BOOL SetForegroundWindow();
    BOOL BringWindowToTop();
    // Locks the own window, or with false releases the lock (NULL).
    BOOL LockWindowUpdate(bool lock = true);
    LRESULT SendDlgItemMessageA(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL SetDlgItemTextA(int id, LPCSTR text);
    BOOL SetDlgItemTextA(int id, const std::string& text);
    static HWND GetActiveWindow();
    static HWND GetForegroundWindow();
    static HWND GetFocus();

    // Thin operations on timers, focus, capture, window state, parents, the
    // dialog tab order and the window region.
    HWND SetFocus();
    HWND SetCapture();
    static HWND GetCapture();
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    HWND SetParent(HWND parent);
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure = nullptr);
    BOOL KillTimer(UINT_PTR id);
    // The own window is the control the search starts from.
    HWND GetNextDlgTabItem(HWND dialog, BOOL previous = FALSE) const;
    int SetWindowRgn(HRGN region, BOOL redraw = TRUE);
    int GetWindowRgn(HRGN region) const;

    // Thin operations on scroll bars, the caret, the clipboard and dropped
    // files.
    BOOL GetScrollRange(int bar, int& minimum, int& maximum) const;
    int SetScrollPos(int bar, int position, BOOL redraw = TRUE);
    BOOL SetScrollRange(int bar, int minimum, int maximum, BOOL redraw = TRUE);
    BOOL EnableScrollBar(UINT bars, UINT arrows = ESB_ENABLE_BOTH);
    BOOL ShowScrollBar(int bar, BOOL show = TRUE);
    // A solid caret of that size; the object's window owns it.
    BOOL CreateCaret(int width, int height);
    BOOL HideCaret();
    BOOL ShowCaret();
    static BOOL SetCaretPos(int x, int y);
    BOOL OpenClipboard();
    void DragAcceptFiles(BOOL accept = TRUE);

    HWND Handle() const { return hwnd_; }
    bool IsAttached() const { return attached_; }
    bool IsDialog() const { return dialog_; }
    int ModalResult() const { return modalResult_; }
    WNDPROC PreviousProc() const { return previousProc_; }
    const Message& CurrentMessage() const { return currentMessage_; }

protected:
    // The creating-window slot holds the object while its window is made.
    void Publish();
    // Takes the object out of the creating-window slot when it is still there.
    void Unpublish();
    // Unbinds the object from its window when it is bound to it: the window
    // gets its former procedure back and leaves the window list. The handle
    // stays.
    void ReleaseWindow();

    HWND hwnd_;
    HWND parentOverride_;
    bool attached_;
    bool modal_;
    bool dialog_;
    Message currentMessage_;
    int modalResult_;
    WNDPROC previousProc_;

    friend class CWndHelper;
};
