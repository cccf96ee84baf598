// Reads a content script line by line for the generators: blank lines and
// "#" comment lines are skipped, each command line is handed out as its first
// word and a stream of the words after it, and errors name the line.
#pragma once

#include <sstream>
#include <string>

class ScriptLines {
public:
    explicit ScriptLines(const std::string& text) : lines_(text) {}

    // The next command line's first word; false when no line is left.
    bool Next(std::string& command)
    {
        std::string line;
        while (std::getline(lines_, line)) {
            ++number_;
            words_.clear();
            words_.str(line);
            if ((words_ >> command) && command[0] != '#') {
                return true;
            }
        }
        return false;
    }
    // The words of the current line after its first.
    std::istringstream& Words() { return words_; }
    // "line N: what" for the current line.
    std::string Error(const std::string& what) const { return "line " + std::to_string(number_) + ": " + what; }

private:
    std::istringstream lines_;
    std::istringstream words_;
    int number_ = 0;
};
