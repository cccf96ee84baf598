// The renderer-independent part of the GUI's root: the root container of the
// top-level components and their per-frame update, which runs every
// component's hook, delivers the queued component events and then frees the
// components deleted meanwhile. ComponentType is the component class that the
// displayer builds.
#pragma once

#include "gui/components/Component.h"
#include "gui/components/ComponentContainer.h"

#include <cstddef>

namespace GUI {

template <typename ComponentType>
class AbstractComponentDisplayer : public ComponentContainer {
public:
    // Once per frame. Components deleted during the update are freed at its
    // end, after all of them were updated.
    void Update(float seconds)
    {
        {
            DispatchScope scope;
            elapsedSeconds_ = seconds;
            UpdateChildren(*this, seconds);
            ProcessComponentQueue();
        }
        FlushDeleted(true);
    }

    void UpdateComponent(Component* component, float seconds)
    {
        if (component == nullptr) {
            return;
        }
        DispatchScope scope;
        component->Update(seconds);
        UpdateChildren(*component, seconds);
        component->EventListener<ComponentEvent>::ProcessQueuedEvents();
        component->ProcessComponentQueue();
    }

    float ElapsedSeconds() const { return elapsedSeconds_; }

protected:
    float elapsedSeconds_ = 0.0f;

private:
    // A child added or removed by an update changes the count: the same index
    // is then visited again, so removing a child skips none of the others.
    void UpdateChildren(const ComponentContainer& parent, float seconds)
    {
        size_t index = 0;
        while (index < parent.Children().size()) {
            const size_t count = parent.Children().size();
            UpdateComponent(parent.Children()[index], seconds);
            if (parent.Children().size() == count) {
                ++index;
            }
        }
    }
};

}  // namespace GUI
