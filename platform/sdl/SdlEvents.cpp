/*
 * Turns SDL's queued events into the layer's VideoEvents, and feeds scripted keys and quits back
 * into that same queue. Next drains SDL_PollEvent until one event translates, dropping those with
 * no VideoEvent counterpart. PushKey keeps its own record of the modifiers it has pressed and
 * merges it with SDL's Num and Caps Lock state; it also adds the text event the key would type.
 * ForgetPushedKeys clears that record.
 */
#include "SdlEvents.h"

#include "SdlKeys.h"
#include "SdlVideo.h"

#include <SDL2/SDL.h>

namespace win32layer {
namespace {

// The modifiers of the keys pushed down and not yet released.
Uint16 pushedModifiers = KMOD_NONE;

// Only the eight left and right modifier keys map to a flag; any other key gives KMOD_NONE and
// leaves the pushed modifiers as they are.
Uint16 ModifierOf(int sdlScancode)
{
    switch (sdlScancode) {
    case SDL_SCANCODE_LSHIFT: return KMOD_LSHIFT;
    case SDL_SCANCODE_RSHIFT: return KMOD_RSHIFT;
    case SDL_SCANCODE_LCTRL: return KMOD_LCTRL;
    case SDL_SCANCODE_RCTRL: return KMOD_RCTRL;
    case SDL_SCANCODE_LALT: return KMOD_LALT;
    case SDL_SCANCODE_RALT: return KMOD_RALT;
    case SDL_SCANCODE_LGUI: return KMOD_LGUI;
    case SDL_SCANCODE_RGUI: return KMOD_RGUI;
    default: return KMOD_NONE;
    }
}

bool FromKey(const SDL_KeyboardEvent& key, VideoEvent* event)
{
    // A scan code that SdlKeys cannot map drops the event, and Next moves on to the one after it.
    if (!SdlKeys::ScanCode(key.keysym.scancode, &event->scanCode, &event->extended)) {
        return false;
    }
    event->kind = VideoEvent::Kind::Key;
    event->window = SdlVideo::HandleOf(key.windowID);
    event->down = key.type == SDL_KEYDOWN;
    event->repeat = key.repeat != 0;
    event->numLock = (key.keysym.mod & KMOD_NUM) != 0;
    event->alt = (key.keysym.mod & KMOD_ALT) != 0;
    event->control = (key.keysym.mod & KMOD_CTRL) != 0;
    return true;
}

bool FromButton(const SDL_MouseButtonEvent& button, VideoEvent* event)
{
    switch (button.button) {
    case SDL_BUTTON_LEFT: event->button = VK_LBUTTON; break;
    case SDL_BUTTON_RIGHT: event->button = VK_RBUTTON; break;
    case SDL_BUTTON_MIDDLE: event->button = VK_MBUTTON; break;
    // Buttons other than left, right and middle give no event.
    default: return false;
    }
    event->kind = VideoEvent::Kind::Button;
    event->window = SdlVideo::HandleOf(button.windowID);
    event->down = button.type == SDL_MOUSEBUTTONDOWN;
    event->clicks = button.clicks;
    event->x = button.x;
    event->y = button.y;
    return true;
}

bool FromWindowEvent(const SDL_WindowEvent& window, VideoEvent* event)
{
    switch (window.event) {
    case SDL_WINDOWEVENT_EXPOSED: event->kind = VideoEvent::Kind::Exposed; break;
    case SDL_WINDOWEVENT_MOVED: event->kind = VideoEvent::Kind::Moved; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: event->kind = VideoEvent::Kind::Resized; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: event->kind = VideoEvent::Kind::FocusGained; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: event->kind = VideoEvent::Kind::FocusLost; break;
    case SDL_WINDOWEVENT_CLOSE: event->kind = VideoEvent::Kind::Close; break;
    default: return false;
    }
    event->window = SdlVideo::HandleOf(window.windowID);
    // data1 and data2 hold the new position for a move and the new size for a resize; for the
    // other kinds they are stored as SDL gives them.
    event->x = window.data1;
    event->y = window.data2;
    return true;
}

// Takes the dropped file's name, which SDL hands over to be freed; dropped
// text is no file and is left out.
bool FromDrop(const SDL_DropEvent& drop, VideoEvent* event)
{
    event->window = SdlVideo::HandleOf(drop.windowID);
    if (drop.type == SDL_DROPFILE) {
        event->kind = VideoEvent::Kind::DropFile;
        // The name is copied into the event before SDL_free releases it.
        event->text = drop.file != nullptr ? drop.file : "";
        SDL_free(drop.file);
        return true;
    }
    event->kind = drop.type == SDL_DROPBEGIN ? VideoEvent::Kind::DropBegin : VideoEvent::Kind::DropComplete;
    return true;
}

bool Translate(const SDL_Event& sdl, VideoEvent* event)
{
    switch (sdl.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return FromKey(sdl.key, event);
    case SDL_TEXTINPUT:
        event->kind = VideoEvent::Kind::Text;
        event->window = SdlVideo::HandleOf(sdl.text.windowID);
        event->text = sdl.text.text;
        return true;
    case SDL_MOUSEMOTION:
        event->kind = VideoEvent::Kind::Motion;
        event->window = SdlVideo::HandleOf(sdl.motion.windowID);
        event->x = sdl.motion.x;
        event->y = sdl.motion.y;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return FromButton(sdl.button, event);
    case SDL_MOUSEWHEEL:
        event->kind = VideoEvent::Kind::Wheel;
        event->window = SdlVideo::HandleOf(sdl.wheel.windowID);
        // Flipped wheels report y reversed, so negating it gives the same sign for the same hand
        // motion; in SDL, positive y is away from the user.
        event->notches = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
        return true;
    case SDL_WINDOWEVENT: return FromWindowEvent(sdl.window, event);
    case SDL_DROPBEGIN:
    case SDL_DROPFILE:
    case SDL_DROPCOMPLETE: return FromDrop(sdl.drop, event);
    // Dropped text is still freed, since SDL hands it over either way.
    case SDL_DROPTEXT: SDL_free(sdl.drop.file); return false;
    case SDL_QUIT: event->kind = VideoEvent::Kind::Quit; return true;
    default: return false;
    }
}

// What a key types with the modifiers held, as SDL's default (US) layout
// gives it; 0 for a key that types nothing.
char TypedCharacter(SDL_Keycode key, Uint16 modifiers)
{
    // Only printable ASCII keycodes type anything, and any Ctrl makes the key type nothing.
    if (key < ' ' || key > '~' || (modifiers & KMOD_CTRL) != 0) {
        return 0;
    }
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    if (key >= 'a' && key <= 'z') {
        // Shift and Caps Lock cancel out: with both held, 'a' types 'a'.
        const bool upper = shift != ((modifiers & KMOD_CAPS) != 0);
        return static_cast<char>(upper ? key - 'a' + 'A' : key);
    }
    if (!shift) {
        return static_cast<char>(key);
    }
    // Both tables share each index: '2' sits at index 1 and gives '@'; keys missing from the table
    // type themselves even with Shift.
    static constexpr char kPlain[] = "1234567890-=[]\\;',./`";
    static constexpr char kShifted[] = "!@#$%^&*()_+{}|:\"<>?~";
    for (size_t i = 0; kPlain[i] != '\0'; ++i) {
        if (kPlain[i] == key) {
            return kShifted[i];
        }
    }
    return static_cast<char>(key);
}

}  // namespace

bool SdlEvents::Next(VideoEvent* event)
{
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl) != 0) {
        *event = VideoEvent{};
        if (Translate(sdl, event)) {
            return true;
        }
    }
    return false;
}

void SdlEvents::PushKey(const Window* window, int sdlScancode, bool down)
{
    // As SDL does for the keyboard, a modifier's own event already shows it
    // pressed or released.
    const Uint16 modifier = ModifierOf(sdlScancode);
    // A press sets the key's bit and a release clears only that bit, so releasing left shift
    // leaves right shift held.
    pushedModifiers = down ? (pushedModifiers | modifier) : (pushedModifiers & ~modifier);
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = window != nullptr && window->sdlWindow != nullptr ? SDL_GetWindowID(window->sdlWindow) : 0;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(sdlScancode);
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    // Num and Caps Lock come from SDL's own keyboard state; the other modifiers come only from
    // keys pushed here.
    event.key.keysym.mod = static_cast<Uint16>(pushedModifiers | (SDL_GetModState() & (KMOD_NUM | KMOD_CAPS)));
    SDL_PushEvent(&event);
    // The keyboard types while text input is on, which SDL starts with video.
    const char typed = down ? TypedCharacter(event.key.keysym.sym, event.key.keysym.mod) : 0;
    if (typed != 0 && SDL_IsTextInputActive()) {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        text.text.windowID = event.key.windowID;
        // One character fits, because text{} zero-fills the rest of the buffer and so ends the
        // string.
        text.text.text[0] = typed;
        SDL_PushEvent(&text);
    }
}

void SdlEvents::PushQuit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// Only the record of pushed modifiers is cleared; no key-up events are sent.
void SdlEvents::ForgetPushedKeys() { pushedModifiers = KMOD_NONE; }

}  // namespace win32layer
