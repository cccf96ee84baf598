// A window that lays out its child windows when its size changes: each child
// keeps its place relative to the initial client area according to its
// anchor flags. The children are applied together through one deferred
// window-position batch.
#pragma once

#include "framework/windows/CWnd.h"

#include <vector>

template <class TBase>
class CResizeWndImpl : public TBase {
public:
    // Anchor flags of a child.
    enum : UINT {
        kMoveWithRight = 0x4,     // moves right as the width grows
        kMoveWithBottom = 0x8,    // moves down as the height grows
        kScaleHorizontal = 0x10,  // left and width scale with the width
        kScaleVertical = 0x20,    // top and height scale with the height
        kStretchRight = 0x40,     // the right edge keeps its distance to the client's right
        kStretchBottom = 0x80,    // the bottom edge keeps its distance to the client's bottom
    };

    struct Child {
        HWND window;
        UINT anchors;
        RECT initial;  // client coordinates
    };

    // Adds a child with its present rectangle as the initial one, for derived
    // windows that lay out children.
    void AddChild(HWND window, UINT anchors)
    {
        RECT rect{};
        ::GetWindowRect(window, &rect);
        this->ScreenToClient(rect);
        children_.push_back(Child{window, anchors, rect});
    }

    const RECT& CurrentClientRect() const { return current_; }
    const RECT& InitialClientRect() const { return initial_; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CREATE) {
            ::GetClientRect(this->Handle(), &current_);
            initial_ = current_;
        } else if (message == WM_SIZE) {
            LayOut(LOWORD(lParam), HIWORD(lParam));
        }
        return TBase::WindowProc(message, wParam, lParam);
    }

protected:
    void LayOut(int width, int height)
    {
        const int previousWidth = current_.right - current_.left;
        const int previousHeight = current_.bottom - current_.top;
        const int initialWidth = initial_.right;
        const int initialHeight = initial_.bottom;
        HDWP batch = ::BeginDeferWindowPos(8);
        for (const Child& child : children_) {
            RECT r{};
            ::GetWindowRect(child.window, &r);
            this->ScreenToClient(r);
            const RECT& init = child.initial;
            // A window created with an empty client area has nothing to scale
            // from; its children then keep their place on that axis.
            if ((child.anchors & kScaleHorizontal) != 0 && initialWidth != 0) {
                r.left = width * init.left / initialWidth;
                r.right = width * (init.right - init.left) / initialWidth + r.left;
            }
            if ((child.anchors & kScaleVertical) != 0 && initialHeight != 0) {
                r.top = height * init.top / initialHeight;
                r.bottom = height * (init.bottom - init.top) / initialHeight + r.top;
            }
            if ((child.anchors & kStretchRight) != 0) {
                r.right = width + init.right - initialWidth;
            }
            if ((child.anchors & kStretchBottom) != 0) {
                r.bottom = height + init.bottom - initialHeight;
            }
            if ((child.anchors & kMoveWithRight) != 0) {
                r.left += width - previousWidth;
                r.right += width - previousWidth;
            }
            if ((child.anchors & kMoveWithBottom) != 0) {
                r.top += height - previousHeight;
                r.bottom += height - previousHeight;
            }
            if (batch != nullptr) {
                batch = ::DeferWindowPos(batch, child.window, this->Handle(), r.left, r.top, r.right - r.left,
                                         r.bottom - r.top, SWP_NOACTIVATE | SWP_NOZORDER);
            }
        }
        if (batch != nullptr) {
            ::EndDeferWindowPos(batch);
        }
        ::GetClientRect(this->Handle(), &current_);
    }

    std::vector<Child> children_;
    RECT current_{};
    RECT initial_{};
};
