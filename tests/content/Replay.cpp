/*
 * Replay reads a script of tick-stamped key presses and releases, then plays it against a Level by
 * pressing and releasing TestHost keys at their ticks and stepping the level one tick at a time.
 * Parse must run before Run: it fills events_ in non-decreasing tick order and sets end_, and Run
 * relies on that order to walk the events with a single cursor. Run stops early when the player is
 * gone or the goal is reached, and otherwise after tick end_.
 */
#include "Replay.h"

#include "../../tools/ScriptLines.h"
#include "../game/TestHost.h"
#include "game/level/Level.h"
#include "game/objects/Player.h"

#include <cstdio>
#include <sstream>

bool Replay::Parse(const std::string& text, std::string& error)
{
    static const char* const kActions[] = {"left", "right", "up", "down", "jump"};
    ScriptLines lines(text);
    // Starting at 0 makes any negative tick fail the order check, including a first word that is
    // not a number, which becomes -1 below; for example "x right press" is refused.
    int last = 0;
    std::string first;
    while (lines.Next(first)) {
        std::istringstream& words = lines.Words();
        if (first == "end") {
            // An end line may stand anywhere, and a later one overwrites end_; "end" with no
            // number fails here.
            if (!(words >> end_)) {
                error = lines.Error("end <tick>");
                return false;
            }
            continue;
        }
        Event event{};
        std::string action, change;
        try {
            event.tick = std::stoi(first);
        } catch (...) {
            event.tick = -1;
        }
        if (event.tick < last || !(words >> action >> change) || (change != "press" && change != "release")) {
            error = lines.Error("<tick, not decreasing> <action> press|release");
            return false;
        }
        event.action = -1;
        // The action's index in kActions is what Run passes to TestHost::Key, so this order
        // decides which key each word presses.
        for (int i = 0; i < 5; ++i) {
            event.action = action == kActions[i] ? i : event.action;
        }
        if (event.action < 0) {
            error = lines.Error("unknown action " + action);
            return false;
        }
        event.press = change == "press";
        last = event.tick;
        events_.push_back(event);
    }
    return true;
}

Replay::Outcome Replay::Run(Level& level, TestHost& host, bool trace) const
{
    Outcome outcome;
    size_t next = 0;
    for (int tick = 0; tick <= end_; ++tick) {
        // All events stamped with the current tick are applied before that tick's update, in file
        // order, so a press and release on the same tick leave the key released; events after end_
        // are never applied.
        for (; next < events_.size() && events_[next].tick == tick; ++next) {
            const int key = TestHost::Key(static_cast<uint32_t>(events_[next].action));
            if (events_[next].press) {
                host.input.Press(key);
            } else {
                host.input.Release(key);
            }
        }
        // One 50 Hz step, as a frame of exactly one tick.
        level.Update(Level::kTickSeconds);
        outcome.ticks = tick;
        outcome.picked = level.picked;
        if (level.player != nullptr) {
            outcome.x = level.player->position.x;
            outcome.y = level.player->position.y;
            outcome.z = level.player->position.z;
        }
        if (trace) {
            std::printf("tick %d: x %d y %d z %d (cell %d, %d) picked %d, %zu objects\n", tick, outcome.x, outcome.y,
                        outcome.z, outcome.x / 32, outcome.y / 32, level.picked, level.objects.size());
        }
        // Death is checked before the goal, so a player gone on the tick the goal is met counts as
        // died.
        if (level.player == nullptr) {
            outcome.playerDied = true;
            return outcome;
        }
        if (level.IsGoalReached()) {
            outcome.goalReached = true;
            return outcome;
        }
    }
    return outcome;
}
