// The developer console's text half, the first base of the application
// object: the printed lines (the newest last, at most 49 kept) and a command
// tokenizer with the console's twelve keywords registered.
#pragma once

#include "Common/services/DebugLog.h"
#include "Common/text/Tokenizer.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class Console {
public:
    // Text longer than the buffer is cut.
    static constexpr size_t kPrintBufferSize = 3000;
    // Printing the line that makes this many removes the oldest.
    static constexpr size_t kLineLimit = 50;

    Console();
    virtual ~Console() = default;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Tokenises the text and hands it to ProcessCommand; a null text does nothing.
    virtual void ProcessCommandLine(const char* text);
    // The hook for keyword commands; none exist.
    virtual void ProcessCommand(const std::vector<Osk::CToken>& tokens, const char* text);

    void Print(const char* format, ...) TARNEL_PRINTF(2, 3);
    int32_t AddKeyword(const std::string& name);

    const std::deque<std::string>& Lines() const { return lines_; }

protected:
    enum Keyword { kSet, kInc, kDec, kErase, kToggle, kQuit, kHelp, kSound, kPlay, kStop, kLoop, kInfo, kKeywordCount };

    std::deque<std::string> lines_;
    int32_t keywordIds_[kKeywordCount] = {};
    Osk::CTokenizer tokenizer_;
};
