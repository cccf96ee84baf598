// The input script of a test run, read from its text: keys pressed and
// released, screenshots asked for, waits for another program's message and
// the quit, each due at a drawn frame or at a time since the script started. A line that cannot be read is left out
// and reported by its number, so one typing slip does not void a script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win32layer {

struct ScriptStep {
    enum class Action { Key, Screenshot, WaitMessage, Quit };

    Action action = Action::Key;
    // Due at the frame `when`, or `when` milliseconds after the script started.
    bool atTime = false;
    uint32_t when = 0;
    // The line of the script, from 1.
    int line = 0;
    // Key: SDL's scan code, and whether it goes down or up.
    int sdlScancode = 0;
    bool down = false;
    // Screenshot: the name the script gives it.
    std::string name;
};

class InputScript {
public:
    // Lines, each "<when> <what>", words apart by spaces or tabs:
    //   <when>  a frame number ("120") or milliseconds ("2000ms"), at most 9 digits;
    //   <what>  "<key> down", "<key> up", "screenshot <name>", "wait message"
    //           or "quit".
    // <key> is SDL's name of a key ("Space", "Left Shift", "Return") or of
    // what it types ("a"). A screenshot name is letters, digits, '_', '-'
    // and '.', at most 64 of them, not starting with '.'. Empty lines and
    // lines starting with '#' are comments.
    static InputScript Read(std::string_view text);

    // The steps read, in the order of the lines.
    const std::vector<ScriptStep>& Steps() const { return steps_; }
    // One text for each line left out: "line <n>: <why>".
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    std::vector<ScriptStep> steps_;
    std::vector<std::string> problems_;
};

}  // namespace win32layer
