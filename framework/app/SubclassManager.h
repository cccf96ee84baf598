// The subclass manager of the application window (see ISubclassManager). The
// application owns one, serves it as "SubclassManager" and adds the oldest
// handler, "MainApp", which calls the application's window procedure.
#pragma once

#include "framework/app/ISubclassManager.h"

#include <string>
#include <vector>

class SubclassManager : public ISubclassManager {
public:
    bool AddHandler(const std::string& name, const Handler& handler) override;
    bool RemoveHandler(const std::string& name) override;
    bool IsEmpty() const override;
    LRESULT CallHandlers(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT CallNext(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct NamedHandler {
        Handler handler;
        std::string name;
    };

    // Runs one handler with the depth counted; when the outermost handler call
    // returns, the removals asked meanwhile are carried out. The handler is a
    // copy, since the entry may be given a new delegate while it runs.
    LRESULT Call(Handler handler, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::vector<NamedHandler> handlers_;        // the newest first
    std::vector<std::string> currentHandlers_;  // per running dispatch, the handler it is in
    std::vector<std::string> pendingRemovals_;  // in the order asked
    int depth_ = 0;
};
