/*
 * Keeps the console's printed lines and registers its command keywords with the tokenizer; a
 * command line is tokenised and passed to ProcessCommand, which does nothing here.
 */
#include "framework/app/Console.h"

#include <cstdarg>
#include <cstdio>

Console::Console()
{
    static const char* const kKeywords[kKeywordCount] = {"set",  "inc",   "dec",  "erase", "toggle", "quit",
                                                         "help", "sound", "play", "stop",  "loop",   "info"};
    for (int i = 0; i < kKeywordCount; ++i) {
        // keywordIds_ is indexed by the Keyword enum, so these names must stay in that enum's
        // order.
        keywordIds_[i] = AddKeyword(kKeywords[i]);
    }
}

void Console::ProcessCommandLine(const char* text)
{
    if (text == nullptr) {
        return;
    }
    ProcessCommand(tokenizer_.Tokenize(text), text);
}

void Console::ProcessCommand(const std::vector<Osk::CToken>&, const char*) {}

void Console::Print(const char* format, ...)
{
    char buffer[kPrintBufferSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    lines_.emplace_back(buffer);
    if (lines_.size() >= kLineLimit) {
        lines_.pop_front();
    }
}

int32_t Console::AddKeyword(const std::string& name) { return tokenizer_.AddSymbol(name); }
