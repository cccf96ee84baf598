#include "Common/text/Tokenizer.h"

#include "Common/services/DebugLog.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace Osk {
namespace {

const char* const kDefaultSymbols[] = {"(", ")", "[", "]", "{", "}", ":", ".", "+", "-",
                                       ";", ",", "*", "/", "|", "#", "=", "<", ">", "!"};
// Equal to CToken::kFirstSymbol, so "(" gets 8 and "!" gets 27.
constexpr int32_t kFirstDefaultId = 8;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

char Unescaped(char c)
{
    switch (c) {
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return c;  // '"', '\\' and every other character stand for themselves
    }
}

// A string constant from the character after the opening quote; `pos` ends
// after what the token used.
CToken ReadStringConstant(const std::string& text, size_t& pos, bool escapes)
{
    CToken token(CToken::kString, "");
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '"') {
            ++pos;
            return token;
        }
        // A line break ends the constant as an unknown token and is consumed with it, so after
        // "\r\n" only the "\n" still becomes a line end token.
        if (IsLineBreak(c)) {
            DebugLog("Tokenizer: Fehler! Zeilenumbruch innerhalb einer Konstanten!");
            DebugLog("\"%s\"...", token.text.c_str());
            token.type = CToken::kUnknown;
            ++pos;
            return token;
        }
        if (c == '\\' && escapes) {
            // A backslash as the last character ends the text and leaves a string token without
            // the backslash.
            if (pos + 1 >= text.size()) {
                pos = text.size();
                return token;
            }
            token.text += Unescaped(text[pos + 1]);
            pos += 2;
            continue;
        }
        token.text += c;
        ++pos;
    }
    return token;
}

CToken ReadNumber(const std::string& text, size_t& pos)
{
    const size_t start = pos;
    bool real = false;
    // Digits and dots are taken together and one dot makes the token real; ".5" never reaches here
    // and becomes the symbol "." followed by the integer 5.
    while (pos < text.size() && (IsDigitChar(text[pos]) || text[pos] == '.')) {
        real = real || text[pos] == '.';
        ++pos;
    }
    CToken token(real ? CToken::kReal : CToken::kInteger, text.substr(start, pos - start));
    if (real) {
        // The conversion stops at a second ".".
        token.SetRealValue(std::strtod(token.text.c_str(), nullptr));
    } else {
        // strtoll saturates on overflow and the clamp then limits to the int32 range:
        // "99999999999" keeps its text but has the value INT32_MAX.
        const long long value = std::strtoll(token.text.c_str(), nullptr, 10);
        token.SetIntValue(static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX)));
    }
    return token;
}

}  // namespace

CTokenizer::CTokenizer() { InitDefaultSymbols(); }

CTokenizer::CTokenizer(const CTokenizer& other) : symbols_(other.symbols_), escapes_(other.escapes_) {}

CTokenizer& CTokenizer::operator=(const CTokenizer& other)
{
    symbols_ = other.symbols_;
    return *this;
}

int32_t CTokenizer::AddSymbol(const CSymbol& symbol)
{
    // A linear scan for the largest id; with the default operators present, the first keyword
    // added gets 28.
    int32_t largest = 0;
    for (const CSymbol& known : symbols_) {
        largest = std::max(largest, known.id);
    }
    return AddSymbolWithId(largest + 1, symbol);
}

int32_t CTokenizer::AddSymbolWithId(int32_t id, const CSymbol& symbol)
{
    const auto known = symbols_.find(symbol);
    if (known != symbols_.end()) {
        // Set elements are const, so the node is taken out to raise its count and put back;
        // ordering uses only the text, so it returns to the same place.
        auto node = symbols_.extract(known);
        ++node.value().count;
        const int32_t knownId = node.value().id;
        symbols_.insert(std::move(node));
        // A known text keeps its first id; the id argument is then ignored.
        return knownId;
    }
    CSymbol added(symbol.text, id);
    added.count = 1;
    symbols_.insert(added);
    return id;
}

void CTokenizer::InitDefaultSymbols()
{
    // Only into an empty set, so a second call does not raise the counts of the defaults.
    if (!symbols_.empty()) {
        return;
    }
    int32_t id = kFirstDefaultId;
    for (const char* text : kDefaultSymbols) {
        AddSymbolWithId(id++, CSymbol(text));
    }
}

std::vector<CToken> CTokenizer::Tokenize(const std::string& text) const
{
    std::vector<CToken> tokens;
    size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        const char next = pos + 1 < text.size() ? text[pos + 1] : '\0';
        if (IsBlank(c)) {
            ++pos;
        } else if (c == '"') {
            ++pos;
            tokens.push_back(ReadStringConstant(text, pos, escapes_));
        } else if (c == '/' && next == '/') {
            size_t end = pos;
            while (end < text.size() && !IsLineBreak(text[end])) {
                ++end;
            }
            tokens.emplace_back(CToken::kComment, text.substr(pos, end - pos));
            pos = end;
        } else if (c == '/' && next == '*') {
            // The search starts at the opening "*", so "/*/" is a whole comment.
            const size_t close = text.find("*/", pos + 1);
            const size_t end = close == std::string::npos ? text.size() : close;
            tokens.emplace_back(CToken::kComment, text.substr(pos, end - pos) + "*/");
            pos = close == std::string::npos ? text.size() : close + 2;
        } else if (IsLineBreak(c)) {
            // "\r\n" counts as one line end; a lone "\r" or "\n" is one too.
            pos += (c == '\r' && next == '\n') ? 2 : 1;
            tokens.emplace_back(CToken::kLineEnd, "\n");
        } else if (IsDigitChar(c)) {
            tokens.push_back(ReadNumber(text, pos));
        } else if (IsIdentifierChar(c)) {
            const size_t start = pos;
            while (pos < text.size() && IsIdentifierChar(text[pos])) {
                ++pos;
            }
            std::string word = text.substr(start, pos - start);
            // A word becomes a symbol only when its whole text is registered, as a keyword is.
            const auto symbol = symbols_.find(CSymbol(word));
            const int32_t type = symbol != symbols_.end() ? symbol->id : CToken::kWord;
            tokens.emplace_back(type, std::move(word));
        } else {
            // In text order a symbol comes before every longer one it begins,
            // so the shortest match wins.
            const CSymbol* match = nullptr;
            for (const CSymbol& symbol : symbols_) {
                // A compare whose length reaches past the text's end compares the shorter rest and
                // cannot equal a longer symbol; empty symbol texts are skipped, as they would
                // match everywhere.
                if (!symbol.text.empty() && text.compare(pos, symbol.text.size(), symbol.text) == 0) {
                    match = &symbol;
                    break;
                }
            }
            if (match != nullptr) {
                tokens.emplace_back(match->id, match->text);
                pos += match->text.size();
            } else {
                tokens.emplace_back(CToken::kUnknown, std::string(1, c));
                ++pos;
            }
        }
    }
    return tokens;
}

void CTokenizer::RemoveLineEnds(std::vector<CToken>& tokens) const
{
    std::erase_if(tokens, [](const CToken& token) { return token.type == CToken::kLineEnd; });
}

void CTokenizer::RemoveComments(std::vector<CToken>& tokens) const
{
    std::erase_if(tokens, [](const CToken& token) { return token.type == CToken::kComment; });
}

bool CTokenizer::IsSingleToken(const std::string& text, int32_t type) const
{
    // Tokenize skips the blanks around a token, so " 42 " is a single integer but "4 2" is not.
    const std::vector<CToken> tokens = Tokenize(text);
    return tokens.size() == 1 && tokens[0].type == type;
}

bool CTokenizer::ReplaceToken(std::vector<CToken>::iterator first, std::vector<CToken>::iterator end,
                              const CToken& find, const CToken& replacement)
{
    bool replaced = false;
    for (auto it = first; it != end; ++it) {
        if (it->type == find.type && it->text == find.text) {
            *it = replacement;
            replaced = true;
        }
    }
    return replaced;
}

std::string& TrimLeft(std::string& text)
{
    size_t count = 0;
    while (count < text.size() && IsBlank(text[count])) {
        ++count;
    }
    text.erase(0, count);
    return text;
}

std::string& TrimRight(std::string& text)
{
    while (!text.empty() && IsBlank(text.back())) {
        text.pop_back();
    }
    return text;
}

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

bool IsIdentifierChar(char c)
{
    // The cast makes the Latin-1 byte values match even where char is signed.
    switch (static_cast<unsigned char>(c)) {
    case 0xE4:  // ä
    case 0xF6:  // ö
    case 0xFC:  // ü
    case 0xC4:  // Ä
    case 0xD6:  // Ö
    case 0xDC:  // Ü
    case 0xDF:  // ß
    case '_': return true;
    default: return IsDigitChar(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
}

}  // namespace Osk
