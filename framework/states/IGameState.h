// A screen of the game as the state stack sees it: hooks for being pushed,
// updated, drawn, paused, resumed and removed, its parameters and the three
// flags that decide how it shares the elapsed time with the states below it.
// States are made by class name through the clone factory, so every concrete
// state is copyable through Clone.
#pragma once

#include "Common/core/ICloneAble.h"
#include "Common/events/EventListener.h"
#include "framework/states/StateParameters.h"
#include "gui/OutputEvent.h"

template <typename Renderer>
class GUIGameStateManager;

template <typename Renderer>
class IGameState : public ICloneAble, public EventListener<GUI::OutputEvent> {
public:
    IGameState() = default;
    IGameState(const IGameState&) = default;
    IGameState& operator=(const IGameState&) = default;
    ~IGameState() override = default;

    ICloneAble* Clone() const override = 0;
    virtual void Init() {}
    virtual void Exit() {}
    virtual void Display(Renderer* renderer) = 0;
    virtual void Update(float elapsedSeconds) {}
    virtual void UpdateFixed() {}
    virtual void Pause() {}
    virtual void ResumeWithParams(const StateParameters& resumeParameters) { Resume(); }
    virtual void Resume() {}
    virtual void WindowDeactivated() {}
    virtual void WindowActivated() {}
    bool ProcessEvent(const GUI::OutputEvent& event) override { return false; }

    // The stack the state was last pushed on; null until its first push.
    GUIGameStateManager<Renderer>* stack = nullptr;
    StateParameters parameters;
    // While this state is updated, the states below it get no elapsed time
    // unless they are background states or updated while covered.
    bool blocking = true;
    // Never the current state; keeps its elapsed time under a blocking state.
    bool background = false;
    bool updateWhileCovered = true;
};
