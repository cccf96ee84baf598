// The framework's own announcements: back-ends set or changed, the window
// resized, a console line entered, a full-screen switch, shutdown. The
// framework part of the application sends each one at once to its listeners
// (the application object, the split large textures); none is queued.
#pragma once

#include <string>
#include <utility>

namespace Osk::Gamebase {

struct tXFrameEvent {
    enum Type : int {
        kRendererChanged = 1,
        kSoundLoaded = 2,
        kInputLoaded = 3,
        kWindowResized = 4,
        kConsoleLine = 6,  // text: the line entered
        kShutdown = 8,
        kMusicLoaded = 9,
        kBeforeFullscreenSwitch = 10,
        kAfterFullscreenSwitch = 11,
    };

    tXFrameEvent(int eventType, int first, int second) : type(eventType), number1(first), number2(second) {}
    tXFrameEvent(int eventType, std::string eventText, int first, int second)
        : type(eventType), number1(first), number2(second), text(std::move(eventText))
    {}

    int type;
    int number1;
    int number2;
    std::string text;
};

}  // namespace Osk::Gamebase
