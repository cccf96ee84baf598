/*
 * Reads an input script line by line: each line is split into words on spaces and tabs, its first
 * word read as a frame or a millisecond time and the rest as one action. A line that reads becomes
 * a ScriptStep, in order; one that does not becomes a numbered problem and reading goes on. Key
 * names go through SdlKeys::FromName, and a negative result counts as an unknown key.
 */
#include "InputScript.h"

#include "../sdl/SdlKeys.h"

namespace win32layer {
namespace {

// Nine digits stay below 4294967295, so the uint32_t built in ReadWhen cannot overflow.
constexpr size_t kMaxDigits = 9;
constexpr size_t kMaxNameLength = 64;
constexpr size_t kMaxQuoted = 40;

// Script text in a problem, cut so that a long line does not flood the log.
std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text.substr(0, kMaxQuoted)) + (text.size() > kMaxQuoted ? "...\"" : "\"");
}

// Runs of spaces and tabs count as one gap, so "  10\tquit " gives two words and a blank line
// gives none.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
            ++at;
        }
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') {
            ++at;
        }
        if (at > start) {
            words.push_back(line.substr(start, at - start));
        }
    }
    return words;
}

bool ReadWhen(std::string_view word, ScriptStep* step)
{
    // "ms" alone has size 2 and is read as digits, so it fails as a frame number instead of giving
    // an empty time.
    step->atTime = word.size() > 2 && word.substr(word.size() - 2) == "ms";
    const std::string_view digits = step->atTime ? word.substr(0, word.size() - 2) : word;
    if (digits.empty() || digits.size() > kMaxDigits) {
        return false;
    }
    uint32_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    step->when = value;
    return true;
}

// The name reaches the application as it stands, which may make a file of
// it: no folders, no hidden files.
bool IsScreenshotName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxNameLength || name[0] == '.') {
        return false;
    }
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.';
        if (!plain) {
            return false;
        }
    }
    return true;
}

// The reason a line cannot be read; empty when the step is filled in.
std::string ReadStep(const std::vector<std::string_view>& words, ScriptStep* step)
{
    // words is never empty here, because Read skips lines without words.
    if (!ReadWhen(words[0], step)) {
        return Quoted(words[0]) + " is neither a frame nor milliseconds";
    }
    if (words.size() < 2) {
        return "nothing to do";
    }
    if (words[1] == "quit") {
        step->action = ScriptStep::Action::Quit;
        return words.size() == 2 ? "" : "quit takes nothing more";
    }
    if (words[1] == "wait") {
        step->action = ScriptStep::Action::WaitMessage;
        return words.size() == 3 && words[2] == "message" ? "" : "wait takes \"message\"";
    }
    if (words[1] == "screenshot") {
        step->action = ScriptStep::Action::Screenshot;
        if (words.size() != 3 || !IsScreenshotName(words[2])) {
            return "screenshot needs one name of letters, digits, '_', '-' and '.'";
        }
        step->name = std::string(words[2]);
        return "";
    }
    // Any other second word starts a key: in "10 Left Shift down", words[1] is "Left", the last
    // word is "down", and the key joins to "Left Shift".
    const std::string_view last = words.back();
    if (words.size() < 3 || (last != "down" && last != "up")) {
        return "a key line ends in \"down\" or \"up\"";
    }
    // Key names may hold spaces ("Left Shift").
    std::string key(words[1]);
    // The words between the first and the last are joined by one space, whatever gap stood between
    // them in the line.
    for (size_t i = 2; i + 1 < words.size(); ++i) {
        key += ' ';
        key += words[i];
    }
    step->action = ScriptStep::Action::Key;
    step->down = last == "down";
    step->sdlScancode = SdlKeys::FromName(key);
    return step->sdlScancode >= 0 ? "" : "unknown key " + Quoted(key);
}

}  // namespace

InputScript InputScript::Read(std::string_view text)
{
    InputScript script;
    int number = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(at, end - at);
        // This steps past the newline; on a last line without one, at becomes text.size() + 1,
        // which ends the loop.
        at = end + 1;
        ++number;
        // CRLF lines lose the '\r' so that the last word compares equal to "down" or "quit".
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::vector<std::string_view> words = Words(line);
        // words[0] is never empty, so [0] is in range; the '#' must start the first word, though
        // spaces may come before it.
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        ScriptStep step;
        step.line = number;
        const std::string problem = ReadStep(words, &step);
        if (problem.empty()) {
            script.steps_.push_back(std::move(step));
        } else {
            script.problems_.push_back("line " + std::to_string(number) + ": " + problem);
        }
    }
    return script;
}

}  // namespace win32layer
