// The data of the state stack: the global events it registers, its states from
// the bottom (first pushed) to the top, which it owns, the change depth and
// the state-event handlers. GUIGameStateManager runs the stack.
#pragma once

#include "Common/services/EventQueue.h"
#include "Common/events/Delegate.h"
#include "Common/events/EventListener.h"
#include "framework/states/IGameState.h"
#include "framework/states/StateEvent.h"
#include "gui/OutputEvent.h"

#include <cstdint>
#include <vector>

template <typename Renderer>
class IGameStateManager : public EventListener<GUI::OutputEvent> {
public:
    using State = IGameState<Renderer>;
    using StateHandler = Delegate<void(const tStateEvent<Renderer>&)>;

    IGameStateManager()
    {
        for (int i = 0; i < EVENT_COUNT; ++i) {
            eventIds_[i] = EventQueue::Instance().RegisterEvent(EventNames()[i]);
        }
    }
    ~IGameStateManager() override
    {
        for (const int32_t id : eventIds_) {
            EventQueue::Instance().UnregisterEvent(id);
        }
    }
    IGameStateManager(const IGameStateManager&) = delete;
    IGameStateManager& operator=(const IGameStateManager&) = delete;

protected:
    static constexpr int EVENT_COUNT = 5;
    static const char* const* EventNames()
    {
        static const char* const names[EVENT_COUNT] = {"App.StateInitialized", "App.StateExited",
                                                       "App.StatePushedOnStack", "App.StateRemovedFromStack",
                                                       "App.SendStateParam"};
        return names;
    }

    int32_t eventIds_[EVENT_COUNT] = {};
    std::vector<State*> states_;
    int changeDepth_ = 0;
    std::vector<StateHandler> stateHandlers_;
};
