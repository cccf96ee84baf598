// What the state stack tells its state-event handlers about one state.
#pragma once

template <typename Renderer>
class IGameState;

enum StateEventKind {
    STATE_ABOUT_TO_BE_PUSHED = 1,
    STATE_PUSHED = 2,
    STATE_ABOUT_TO_LEAVE = 3,
    STATE_HAS_LEFT = 4,
};

template <typename Renderer>
struct tStateEvent {
    int kind;
    IGameState<Renderer>* state;
};
