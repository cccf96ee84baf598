/*
 * The console's interactive half of the application. F11 toggles it, typed characters build an
 * input line, and Enter sends that line as a kConsoleLine frame event. ExecuteConsoleLine reads a
 * line as quit, a key=value setting, a renderer switch or a listing of the settings. Drawing uses
 * the renderer's cached default font when there is a renderer and GDI on the window otherwise;
 * both draw lines_ with the newest at the bottom, plus the input line.
 */
#include "framework/app/CXFrameApp.h"

#include "Common/services/Environment.h"
#include "framework/input/XInput.h"
#include "win32/gdi32.h"
#include "win32/user32.h"

namespace {

constexpr int kLineHeight = 14;
constexpr int kFirstLineAboveBottom = 30;
constexpr int kInputLineTop = 465;
constexpr uint32_t kWhite = 0xFFFFFFFF;

}  // namespace

void CXFrameApp::ToggleConsole()
{
    // Opening releases the input back-end and closing initialises it again with the environment
    // and window, so opening and closing must alternate. Without a renderer nothing draws per
    // frame, so the window asks for a repaint that draws the GDI console.
    consoleOpen_ = !consoleOpen_;
    if (consoleOpen_) {
        if (input_ != nullptr) {
            input_->Release();
        }
        if (renderer_ == nullptr) {
            Invalidate();
        }
    } else if (input_ != nullptr) {
        input_->Initialize(&Osk::Service::Environment::Instance(), WindowHandle());
    }
}

void CXFrameApp::ConsoleCharacter(unsigned char character)
{
    // Enter (13) sends the whole line and clears it. Backspace (8) removes one character and does
    // nothing on an empty line. Any other byte below 32 is dropped.
    if (character == 13) {
        SendEvent(FrameEvent(FrameEvent::kConsoleLine, consoleInput_, 0, 0));
        consoleInput_.clear();
    } else if (character == 8) {
        if (!consoleInput_.empty()) {
            consoleInput_.pop_back();
        }
    } else if (character >= 32) {
        consoleInput_ += static_cast<char>(character);
    }
}

// Commands are tried in this order: exact "quit"; then any '=', which splits at the first '=' so
// "a=b=c" sets a to "b=c"; then the "SwitchRenderer " prefix; then any line containing "set"
// anywhere, which lists every value.
void CXFrameApp::ExecuteConsoleLine(const std::string& line)
{
    if (line == "quit") {
        RequestShutdown(0);
        return;
    }
    const size_t equals = line.find('=');
    if (equals != std::string::npos) {
        // A line that starts with '=' has an empty key and is swallowed without setting anything.
        if (equals > 0) {
            const std::string key = line.substr(0, equals);
            const std::string value = line.substr(equals + 1);
            SetVar(key, value);
            Print("%s set to %s", key.c_str(), value.c_str());
        }
        return;
    }
    static const char kSwitchRenderer[] = "SwitchRenderer ";
    if (line.compare(0, sizeof kSwitchRenderer - 1, kSwitchRenderer) == 0) {
        SwitchRenderer(line.substr(sizeof kSwitchRenderer - 1));
        return;
    }
    if (line.find("set") != std::string::npos) {
        for (const auto& [key, value] : Values()) {
            Print("%s=%s", key.c_str(), value.c_str());
        }
    }
}

void CXFrameApp::CacheDefaultFont()
{
    if (renderer_ != nullptr && defaultFont_ == nullptr) {
        defaultFont_ = renderer_->DefaultFont();
    }
}

void CXFrameApp::PrintText(int x, int y, const char* text, uint32_t colour)
{
    if (renderer_ == nullptr) {
        return;
    }
    CacheDefaultFont();
    if (defaultFont_ != nullptr) {
        renderer_->PrintText(defaultFont_, x, y, text, colour, 0.0f);
    }
}

void CXFrameApp::DrawConsole()
{
    if (renderer_ == nullptr) {
        DrawConsoleGDI();
        return;
    }
    // The first frame after the font was cleared only fetches the font and draws no console; the
    // next frame draws it.
    if (defaultFont_ == nullptr) {
        CacheDefaultFont();
        return;
    }
    renderer_->SetRenderMode(3);
    RECT client = {};
    GetClientRect(WindowHandle(), &client);
    int y = client.bottom - kFirstLineAboveBottom;
    // Lines are walked newest first, from the bottom up, until one would start above -kLineHeight.
    // With a 480-pixel client the newest line is at y 450, the next at 436, and so on.
    for (auto line = lines_.rbegin(); line != lines_.rend() && y >= -kLineHeight; ++line) {
        renderer_->PrintText(defaultFont_, 4, y, line->c_str(), kWhite, 0.0f);
        y -= kLineHeight;
    }
    const std::string input = consoleInput_ + "_";
    renderer_->PrintText(defaultFont_, 4, kInputLineTop, input.c_str(), kWhite, 0.0f);
}

void CXFrameApp::DrawConsoleGDI()
{
    HWND const window = WindowHandle();
    // The DC is fetched on each call and released at the end. If GetDC fails, nothing is drawn.
    HDC const dc = GetDC(window);
    if (dc == nullptr) {
        return;
    }
    RECT client = {};
    GetClientRect(window, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    int y = client.bottom - kFirstLineAboveBottom;
    for (auto line = lines_.rbegin(); line != lines_.rend() && y >= -kLineHeight; ++line) {
        RECT rect = {client.left, y, client.right, y + kLineHeight};
        DrawTextA(dc, line->c_str(), static_cast<int>(line->size()), &rect, DT_SINGLELINE);
        y -= kLineHeight;
    }
    const std::string input = consoleInput_ + "_";
    RECT inputRect = {client.left, kInputLineTop, client.right, kInputLineTop + kLineHeight};
    DrawTextA(dc, input.c_str(), static_cast<int>(input.size()), &inputRect, DT_SINGLELINE);
    ReleaseDC(window, dc);
}
