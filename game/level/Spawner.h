// A unit generator of the level: every `interval` ticks it places a unit of
// `kind` on the ground of a random cell of its inclusive rectangle.
#pragma once

#include <string>

struct Spawner {
    Spawner() = default;
    // The values in the order the level file gives them.
    Spawner(const std::string& kind_, int xmin_, int xmax_, int ymin_, int ymax_, int interval_)
        : kind(kind_), xmin(xmin_), ymin(ymin_), xmax(xmax_), ymax(ymax_), interval(interval_)
    {}

    std::string kind;
    int xmin = 0;
    int ymin = 0;
    int xmax = 0;
    int ymax = 0;
    int interval = 0;  // 50 Hz ticks between spawns
    int counter = 0;   // ticks since the last spawn
};
