// What a drag and drop passes around by pointer (the drag query to the source,
// the drag and drop output events): who started the drag, what follows the
// mouse and where it sits relative to the mouse. Valid only during the call
// that carries it.
#pragma once

namespace GUI {
class Component;
}

struct DragRecord {
    GUI::Component* source = nullptr;         // the component the drag started from
    GUI::Component* dragComponent = nullptr;  // the drag image; null until someone supplies one
    int reserved = 0;
    int offsetX = 0;  // the drag component's place relative to the mouse
    int offsetY = 0;
};
