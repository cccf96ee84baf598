// A level's replay: timed presses and releases of the game actions on the
// 50 Hz clock, read from content/replays/<level>.replay, and played through
// the real level simulation with a scripted input service.
//
// Lines (blank lines and lines starting with '#' are skipped):
//   <tick> <action> press|release     action: left right up down jump
//   end <tick>                        the last tick the replay may take
#pragma once

#include <string>
#include <vector>

class Level;
class TestHost;

class Replay {
public:
    struct Event {
        int tick;
        int action;
        bool press;
    };
    struct Outcome {
        bool goalReached = false;
        bool playerDied = false;
        int ticks = 0;
        int picked = 0;
        int x = 0, y = 0, z = 0;  // the player's last position
    };

    // False with a message in `error` for a line it cannot read.
    bool Parse(const std::string& text, std::string& error);
    // Runs the loaded level tick by tick until its goal is reached, the
    // player dies or the end tick passes. With `trace` every tick's player
    // position is printed.
    Outcome Run(Level& level, TestHost& host, bool trace) const;

    const std::vector<Event>& Events() const { return events_; }
    int EndTick() const { return end_; }

private:
    std::vector<Event> events_;
    int end_ = 3000;
};
