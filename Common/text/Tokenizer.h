// Splits a line or a text into tokens: words, integer and real numbers,
// string constants, comments, line ends and registered symbols. A symbol is
// an operator or a keyword registered with a numeric id; a token that
// matches one carries the id as its type. A new tokenizer knows the twenty
// one-character operators "(" 8 ... "!" 27; keywords added later get the
// next free ids.
//
// Token types: 1 word, 2 integer, 3 real (digits with a "."), 4 string
// constant (text after escapes, without quotes), 5 unknown character or a
// string constant broken by a line end, 6 line end ("\n"), 7 comment (with
// its "//" or "/*" and "*/"), 8 and above a symbol.
#pragma once

#include "Common/text/Token.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Osk {

class CTokenizer {
public:
    class CSymbol {
    public:
        // Implicit, so that registering reads AddSymbol("set"); the set
        // gives the id and the count.
        CSymbol(const std::string& text_) : text(text_) {}
        CSymbol(const char* text_) : text(text_) {}
        CSymbol(const std::string& text_, int32_t id_) : text(text_), id(id_) {}
        CSymbol(const CSymbol&) = default;
        CSymbol& operator=(const CSymbol&) = default;
        virtual ~CSymbol() = default;

        // Byte-wise by unsigned value; a text before every longer text it
        // begins.
        bool operator<(const CSymbol& other) const { return text < other.text; }

        std::string text;
        int32_t id = 0;
        int32_t count = 0;  // how often the text was registered
    };

    CTokenizer();
    CTokenizer(const CTokenizer& other);
    // Replaces the symbols; the escape switch stays.
    CTokenizer& operator=(const CTokenizer& other);
    virtual ~CTokenizer() = default;

    // The id of the text: a known text keeps its id (its count grows), a new
    // one gets one more than the largest id in the set.
    virtual int32_t AddSymbol(const CSymbol& symbol);
    virtual std::vector<CToken> Tokenize(const std::string& text) const;
    virtual void RemoveLineEnds(std::vector<CToken>& tokens) const;
    virtual void RemoveComments(std::vector<CToken>& tokens) const;
    // As AddSymbol, but a new text gets `id`.
    virtual int32_t AddSymbolWithId(int32_t id, const CSymbol& symbol);
    // The twenty default operators, only into an empty set.
    virtual void InitDefaultSymbols();

    const std::set<CSymbol>& Symbols() const { return symbols_; }

    // With escapes on (the default) a backslash in a string constant takes
    // the next character ("\n", "\r", "\t", "\"", "\\", others as they are).
    void SetEscapes(bool on) { escapes_ = on; }

    bool IsSingleToken(const std::string& text, int32_t type) const;
    // Every token of [first, end) with the type and text of `find` becomes a
    // copy of `replacement`; true when at least one did.
    static bool ReplaceToken(std::vector<CToken>::iterator first, std::vector<CToken>::iterator end, const CToken& find,
                             const CToken& replacement);

private:
    std::set<CSymbol> symbols_;
    bool escapes_ = true;
};

// Leading or trailing blanks and tabs removed in place.
std::string& TrimLeft(std::string& text);
std::string& TrimRight(std::string& text);

bool IsDigitChar(char c);
// "_", digits, ASCII letters and the Latin-1 letters ä ö ü Ä Ö Ü ß.
bool IsIdentifierChar(char c);

}  // namespace Osk
