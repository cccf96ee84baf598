// The application's stack of game states. It owns its states, hands them the
// per-frame and fixed-step time, gives GUI output events to the current state
// and tells its state-event handlers when a state comes and goes. The state
// requests of the global queue ("App.ChangeState", "App.PushState",
// "App.PopState", "App.PopAnyState") are carried out by the *Request
// operations, which create states by class name through the clone factory.
//
// A state may leave the stack from inside one of its own hooks (or from a
// handler): a state removed inside another stack operation is only deleted
// when the outermost one returns, and walks over the stack pass over
// states that have left meanwhile.
#pragma once

#include "Common/core/CloneFactory.h"
#include "Common/services/DebugLog.h"
#include "Common/services/Environment.h"
#include "Common/services/EventQueue.h"
#include "Common/services/GlobalEvent.h"
#include "framework/render/RenderFrame.h"
#include "framework/states/GUIGameState.h"
#include "framework/states/IGameStateManager.h"
#include "framework/states/StateRequest.h"

#include "gui/display/GUIComponentDisplayer.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

template <typename Renderer>
class GUIGameStateManager : public IGameStateManager<Renderer> {
public:
    using State = IGameState<Renderer>;
    using StateHandler = typename IGameStateManager<Renderer>::StateHandler;

    // Gives every state pushed a screen: a "Screen" component of the GUI
    // covering the window, which draws the state in the state's turn.
    GUIGameStateManager() { AddStateHandler(ScreenBinding()); }
    ~GUIGameStateManager() override
    {
        while (!this->states_.empty()) {
            PopAnyState(StateParameters());
        }
        RemoveStateHandler(ScreenBinding());
    }

    // The screen of a state: made before the push, bound to the state's
    // Display once it is initialised, deleted when the state has left.
    void OnStateEvent(const tStateEvent<Renderer>& event)
    {
        auto* const state = dynamic_cast<GUIGameState<Renderer>*>(event.state);
        if (state == nullptr) {
            return;
        }
        auto* const displayer =
            dynamic_cast<GUIComponentDisplayer*>(Osk::Service::Environment::Instance().GetService("GUI"));
        if (displayer == nullptr) {
            return;
        }
        switch (event.kind) {
        case STATE_ABOUT_TO_BE_PUSHED: {
            if (state->screen != nullptr) {
                return;
            }
            GUI::Component* const screen = MakeScreen(*displayer, *state);
            if (screen == nullptr) {
                return;
            }
            screens_[state] = screen;
            if (WindowFrame() != nullptr) {
                displayer->Add(screen);
            }
            break;
        }
        case STATE_PUSHED: {
            bool exchanged = false;
            const auto made = screens_.find(state);
            if (made != screens_.end()) {
                if (made->second != state->screen) {
                    displayer->Remove(made->second);
                    delete made->second;
                    exchanged = true;
                }
                screens_.erase(made);
            }
            if (state->screen == nullptr && MakeScreen(*displayer, *state) == nullptr) {
                return;
            }
            GUI::Component* const screen = state->screen;
            screen->ModifyFlags(GUI::Component::kCustomDisplay, 0);
            screen->AddHandler(GUI::OutputEvent::kCustomDisplay, DisplayBinding(state));
            if (exchanged) {
                displayer->Add(screen);
            }
            if (GUI::Component* const focused = screen->FocusedComponent()) {
                displayer->SetFocus(focused);
            }
            break;
        }
        case STATE_HAS_LEFT:
            screens_.erase(state);
            if (state->screen != nullptr) {
                // The screen is only marked: it must not call the state,
                // which is deleted right afterwards.
                state->screen->RemoveHandler(GUI::OutputEvent::kCustomDisplay, DisplayBinding(state));
                if (displayer->IsChild(state->screen)) {
                    displayer->Delete(state->screen);
                } else {
                    // Never added (no render frame): no container frees it.
                    delete state->screen;
                }
            }
            state->screen = nullptr;
            break;
        default: break;
        }
    }

    // A null state is ignored.
    void PushState(State* state)
    {
        if (state == nullptr) {
            return;
        }
        const OperationScope scope(*this);
        // A state that left and comes back within one operation must not be deleted.
        leftStates_.erase(std::remove(leftStates_.begin(), leftStates_.end(), state), leftStates_.end());
        SendEvent({STATE_ABOUT_TO_BE_PUSHED, state});
        if (State* const current = CurrentState()) {
            current->Pause();
        }
        this->states_.push_back(state);
        state->stack = this;
        const std::string className = state->ClassName();
        state->Init();
        // A state that left again inside its own Init is not announced as pushed.
        if (IsOnStack(state)) {
            SendEvent({STATE_PUSHED, state});
        }
        EventQueue::Instance().PostEvent("App.StateInitialized", className, 0, 0, 0, 0);
    }

    // Removes `state`, or the current state (the top one when all are
    // background states). A state that is not on this stack is left alone.
    void RemoveTopState(State* state)
    {
        const OperationScope scope(*this);
        if (state == nullptr) {
            state = DefaultVictim();
        }
        if (state == nullptr || !IsOnStack(state)) {
            return;
        }
        Remove(state);
        ResumeCurrent();
    }

    void PopAllStates()
    {
        while (!this->states_.empty()) {
            RemoveTopState(nullptr);
        }
    }

    // Removes `state`, else the state the "State" parameter names, else the
    // current one; the new current state is resumed with `parameters`.
    void PopState(const StateParameters& parameters, State* state)
    {
        const OperationScope scope(*this);
        if (state == nullptr && !NamedState(parameters, &state)) {
            return;
        }
        if (state == nullptr) {
            state = DefaultVictim();
        }
        if (state == nullptr || !IsOnStack(state)) {
            return;
        }
        Remove(state);
        if (State* const current = CurrentState(); current != nullptr && this->changeDepth_ == 0) {
            current->ResumeWithParams(parameters);
        }
    }

    // Removes the state the "State" parameter names, else the top state,
    // background or not; then resumes the new current state.
    void PopAnyState(const StateParameters& parameters)
    {
        if (this->states_.empty()) {
            return;
        }
        const OperationScope scope(*this);
        State* state = nullptr;
        if (!NamedState(parameters, &state)) {
            return;
        }
        if (state == nullptr) {
            state = this->states_.back();
        }
        Remove(state);
        ResumeCurrent();
    }

    // Removes `oldState` (or the current state) and pushes `newState`; the
    // state uncovered in between is not resumed.
    void ChangeState(State* newState, State* oldState)
    {
        ++this->changeDepth_;
        RemoveTopState(oldState);
        PushState(newState);
        --this->changeDepth_;
    }

    // From the bottom (the first pushed) to the top.
    const std::vector<State*>& States() const { return this->states_; }

    // From the top down, the first state that is not a background state.
    State* CurrentState() const
    {
        for (auto it = this->states_.rbegin(); it != this->states_.rend(); ++it) {
            if (!(*it)->background) {
                return *it;
            }
        }
        return nullptr;
    }

    void Update(float elapsedSeconds)
    {
        const OperationScope scope(*this);
        bool blocked = false;
        for (State* const state : TopDown()) {
            if (!IsOnStack(state)) {
                continue;
            }
            if (!blocked) {
                state->Update(elapsedSeconds);
                blocked = state->blocking;
            } else {
                const bool keepsTime = state->background || state->updateWhileCovered;
                state->Update(keepsTime ? elapsedSeconds : 0.0f);
            }
        }
    }

    void UpdateFixed()
    {
        const OperationScope scope(*this);
        if (State* const current = CurrentState()) {
            current->UpdateFixed();
        }
    }

    // The current state handles the event; the stack always reports it handled.
    bool ProcessEvent(const GUI::OutputEvent& event) override
    {
        const OperationScope scope(*this);
        if (State* const current = CurrentState()) {
            current->ProcessEvent(event);
        }
        return true;
    }

    void Deactivate()
    {
        const OperationScope scope(*this);
        for (State* const state : TopDown()) {
            if (IsOnStack(state)) {
                state->WindowDeactivated();
            }
        }
    }

    void Activate()
    {
        const OperationScope scope(*this);
        for (State* const state : TopDown()) {
            if (IsOnStack(state)) {
                state->WindowActivated();
            }
        }
    }

    void AddStateHandler(const StateHandler& handler) { this->stateHandlers_.push_back(handler); }

    void RemoveStateHandler(const StateHandler& handler)
    {
        auto& handlers = this->stateHandlers_;
        handlers.erase(std::remove(handlers.begin(), handlers.end(), handler), handlers.end());
    }

    // Handlers may add or remove handlers while they are called: the ones
    // present when the event was sent are called, except those removed since.
    void SendEvent(const tStateEvent<Renderer>& event)
    {
        const std::vector<StateHandler> handlers = this->stateHandlers_;
        for (const StateHandler& handler : handlers) {
            const auto& live = this->stateHandlers_;
            if (std::find(live.begin(), live.end(), handler) != live.end()) {
                handler.Invoke(event);
            }
        }
    }

    // "App.ChangeState": param1 a state object (or an empty text), else the
    // text names the class of the new state; "OldState" names the state to
    // replace.
    void ChangeStateRequest(const GlobalEvent& event)
    {
        if (IsByObject(event)) {
            State* const state = reinterpret_cast<State*>(event.param1);
            if (state == nullptr) {
                DebugLogError("XFrameApp: ChangeState event without set state encountered!");
                return;
            }
            state->parameters = event.parameters;
            ChangeState(state, nullptr);
            return;
        }
        const StateRequest request = StateRequest::Parse(event.text, event.parameters);
        State* const state = Create(request.name);
        if (state == nullptr) {
            DebugLogWarning("XFrameApp: Trying to change to unregistered state %s", event.text.c_str());
            return;
        }
        State* oldState = nullptr;
        const uintptr_t oldAddress = StateRequest::AddressParameter(event.parameters, "OldState");
        if (oldAddress != 0) {
            oldState = StateAt(oldAddress);
            if (oldState == nullptr) {
                // The state to replace has already gone: the new one is only pushed.
                DebugLogWarning("GUIGameStateManager: OldState %s is not on the stack",
                                event.parameters.at("OldState").c_str());
                state->parameters = request.parameters;
                PushState(state);
                return;
            }
        }
        state->parameters = request.parameters;
        ChangeState(state, oldState);
    }

    // "App.PushState": a state object gets the event's parameters where it has
    // none of its own; a named state gets the parsed parameters.
    void PushStateRequest(const GlobalEvent& event)
    {
        if (IsByObject(event)) {
            State* const state = reinterpret_cast<State*>(event.param1);
            if (state == nullptr) {
                return;
            }
            state->parameters.insert(event.parameters.begin(), event.parameters.end());
            PushState(state);
            return;
        }
        const StateRequest request = StateRequest::Parse(event.text, event.parameters);
        State* const state = Create(request.name);
        if (state == nullptr) {
            DebugLogWarning("XFrameApp: Trying to push unregistered state %s", request.name.c_str());
            return;
        }
        state->parameters = request.parameters;
        PushState(state);
    }

    void PopStateRequest(const GlobalEvent& event)
    {
        if (IsByObject(event)) {
            PopState(event.parameters, reinterpret_cast<State*>(event.param1));
            return;
        }
        PopState(StateRequest::Parse(event.text, event.parameters).parameters, nullptr);
    }

    void PopAnyStateRequest(const GlobalEvent& event)
    {
        if (IsByObject(event)) {
            PopAnyState(event.parameters);
            return;
        }
        PopAnyState(StateRequest::Parse(event.text, event.parameters).parameters);
    }

private:
    StateHandler ScreenBinding() { return StateHandler::Bind(this, &GUIGameStateManager::OnStateEvent); }

    static GUI::Component::Handler DisplayBinding(GUIGameState<Renderer>* state)
    {
        return GUI::Component::Handler::Bind(state, &GUIGameState<Renderer>::DisplayState);
    }

    static Osk::RenderFrame* WindowFrame()
    {
        return dynamic_cast<Osk::RenderFrame*>(Osk::Service::Environment::Instance().GetService("WindowFrame"));
    }

    // The state's new screen, of the render frame's display size; null, with
    // a log line, when the GUI knows no class "Screen".
    static GUI::Component* MakeScreen(GUIComponentDisplayer& displayer, GUIGameState<Renderer>& state)
    {
        ICloneAble* const made = displayer.Create("Screen");
        auto* const screen = dynamic_cast<GUI::Component*>(made);
        if (screen == nullptr) {
            delete made;
            DebugLogError("Screen is not a registered GUI class (add GUIScreen to project!)");
            return nullptr;
        }
        if (const Osk::RenderFrame* const frame = WindowFrame()) {
            const POINT size = displayer.PointToVirtual(
                POINT{static_cast<LONG>(frame->displayMode.width), static_cast<LONG>(frame->displayMode.height)});
            screen->SetSize(size.x, size.y);
        }
        state.screen = screen;
        return screen;
    }

    // Counts the stack operations in progress; the outermost one deletes the
    // states that left meanwhile.
    class OperationScope {
    public:
        explicit OperationScope(GUIGameStateManager& stack) : stack_(stack) { ++stack_.operationDepth_; }
        ~OperationScope()
        {
            if (--stack_.operationDepth_ == 0) {
                stack_.DeleteLeftStates();
            }
        }
        OperationScope(const OperationScope&) = delete;
        OperationScope& operator=(const OperationScope&) = delete;

    private:
        GUIGameStateManager& stack_;
    };

    static bool IsByObject(const GlobalEvent& event) { return event.param1 != 0 || event.text.empty(); }

    static State* Create(const std::string& className)
    {
        ICloneAble* const made = CCloneFactory::Instance().Create(className);
        State* const state = dynamic_cast<State*>(made);
        if (state == nullptr) {
            delete made;
        }
        return state;
    }

    bool IsOnStack(const State* state) const
    {
        return std::find(this->states_.begin(), this->states_.end(), state) != this->states_.end();
    }

    State* StateAt(uintptr_t address) const
    {
        for (State* const state : this->states_) {
            if (reinterpret_cast<uintptr_t>(state) == address) {
                return state;
            }
        }
        return nullptr;
    }

    // Reads the "State" parameter into `state` (null when there is none).
    // False when it names a state that is not on this stack.
    bool NamedState(const StateParameters& parameters, State** state) const
    {
        const auto found = parameters.find("State");
        if (found == parameters.end()) {
            return true;
        }
        *state = StateAt(StateRequest::AddressParameter(parameters, "State"));
        if (*state == nullptr) {
            DebugLogWarning("GUIGameStateManager: State %s is not on the stack", found->second.c_str());
            return false;
        }
        return true;
    }

    State* DefaultVictim() const
    {
        State* const current = CurrentState();
        if (current == nullptr && !this->states_.empty()) {
            return this->states_.back();
        }
        return current;
    }

    std::vector<State*> TopDown() const { return std::vector<State*>(this->states_.rbegin(), this->states_.rend()); }

    void Remove(State* state)
    {
        SendEvent({STATE_ABOUT_TO_LEAVE, state});
        auto& states = this->states_;
        states.erase(std::remove(states.begin(), states.end(), state), states.end());
        const std::string className = state->ClassName();
        state->Exit();
        EventQueue::Instance().PostEvent("App.StateExited", className, 0, 0, 0, 0);
        SendEvent({STATE_HAS_LEFT, state});
        if (operationDepth_ == 1) {
            delete state;
        } else {
            leftStates_.push_back(state);
        }
    }

    void ResumeCurrent()
    {
        if (State* const current = CurrentState(); current != nullptr && this->changeDepth_ == 0) {
            current->Resume();
        }
    }

    void DeleteLeftStates()
    {
        while (!leftStates_.empty()) {
            State* const state = leftStates_.back();
            leftStates_.pop_back();
            delete state;
        }
    }

    int operationDepth_ = 0;
    std::vector<State*> leftStates_;
    // Between the events 1 and 2 of a push: the screen made for the state.
    std::map<State*, GUI::Component*> screens_;
};
