// The service through which parts of the system, back-ends included, hook the
// messages of the application window without replacing its window procedure:
// each adds a named handler, every message runs through the handlers from the
// newest to the oldest, and each handler passes a message on with CallNext or
// keeps it.
#pragma once

#include "Common/services/Service.h"
#include "Common/events/Delegate.h"
#include "win32/types.h"

#include <string>

class ISubclassManager : public Osk::Service::Service {
public:
    using Handler = Delegate<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

    // A name already added keeps its place and takes the new delegate. True.
    virtual bool AddHandler(const std::string& name, const Handler& handler) = 0;
    // An unknown name is ignored; during a dispatch the removal waits until
    // the outermost dispatch returns. True.
    virtual bool RemoveHandler(const std::string& name) = 0;
    virtual bool IsEmpty() const = 0;
    // Gives the message to the newest handler; with none, to DefWindowProcA.
    virtual LRESULT CallHandlers(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Called by a handler to give the message to the handler after itself;
    // after the last one the message goes to DefWindowProcA.
    virtual LRESULT CallNext(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};
