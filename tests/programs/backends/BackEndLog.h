// What the test back-ends did and how they are to answer: one record in a
// shared library of its own, so that the test program and every test
// back-end it loads see the same one.
#pragma once

#include <set>
#include <string>
#include <vector>

struct BackEndLog {
    // "Renderer.Initialize 800 600 32", "Sound.Release", "Renderer.Present" ...
    std::vector<std::string> calls;

    // The recording renderer's answers.
    bool beginFrame = true;
    bool setMode = true;
    bool fullscreen = false;
    int width = 800;
    int height = 600;
    unsigned depth = 6;

    // Key numbers the input back-end reports once each by KeyReleasedPressed.
    std::multiset<int> pressedKeys;

    static BackEndLog& Instance();
    // Forgets the calls and restores the answers.
    void Reset();
    void Add(const std::string& call) { calls.push_back(call); }
    int Count(const std::string& call) const;
};
