// The wildcard rules of FindFirstFile. The pattern is first read into
// elements the way Windows reads it: "*" before a "." waits for the name's
// last dot, "?" may match nothing before a dot or at the end, and a "." before
// a wildcard or at the end may match the end of the name.
#include "win32/layer.h"

#include <vector>

namespace win32layer {
namespace {

enum class Element { Literal, Star, StarBeforeDot, AnyOne, Dot };

struct PatternElement {
    Element kind;
    char c;  // the folded character of a literal
};

std::vector<PatternElement> ReadPattern(std::string_view pattern)
{
    std::vector<PatternElement> elements;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const bool atEnd = i + 1 == pattern.size();
        switch (pattern[i]) {
        case '*': elements.push_back({next == '.' ? Element::StarBeforeDot : Element::Star, 0}); break;
        case '?': elements.push_back({Element::AnyOne, 0}); break;
        case '.':
            elements.push_back({(atEnd || next == '*' || next == '?') ? Element::Dot : Element::Literal, '.'});
            break;
        default: elements.push_back({Element::Literal, FoldCase(pattern[i])}); break;
        }
    }
    return elements;
}

class Matcher {
public:
    Matcher(std::vector<PatternElement> pattern, std::string_view name)
        : pattern_(std::move(pattern)), name_(name), lastDot_(name.find_last_of('.')),
          known_((pattern_.size() + 1) * (name.size() + 1), kUnknown)
    {}

    // Whether pattern elements from p on match the name from n on; every
    // pair is worked out once.
    bool Matches(size_t p, size_t n)
    {
        char& known = known_[p * (name_.size() + 1) + n];
        if (known == kUnknown) {
            known = Compute(p, n) ? kYes : kNo;
        }
        return known == kYes;
    }

private:
    static constexpr char kUnknown = 0;
    static constexpr char kYes = 1;
    static constexpr char kNo = 2;

    bool Compute(size_t p, size_t n)
    {
        const bool nameEnds = n == name_.size();
        if (p == pattern_.size()) {
            return nameEnds;
        }
        const PatternElement& element = pattern_[p];
        switch (element.kind) {
        case Element::Star: return Matches(p + 1, n) || (!nameEnds && Matches(p, n + 1));
        case Element::StarBeforeDot: {
            const bool mayTake = !nameEnds && (lastDot_ == std::string_view::npos || n < lastDot_);
            return Matches(p + 1, n) || (mayTake && Matches(p, n + 1));
        }
        case Element::AnyOne:
            if (nameEnds || name_[n] == '.') {
                size_t after = p;
                while (after < pattern_.size() && pattern_[after].kind == Element::AnyOne) {
                    ++after;
                }
                return Matches(after, n);
            }
            return Matches(p + 1, n + 1);
        case Element::Dot:
            if (nameEnds) {
                return Matches(p + 1, n);
            }
            return name_[n] == '.' && Matches(p + 1, n + 1);
        case Element::Literal: return !nameEnds && FoldCase(name_[n]) == element.c && Matches(p + 1, n + 1);
        }
        return false;
    }

    std::vector<PatternElement> pattern_;
    std::string_view name_;
    size_t lastDot_;
    std::vector<char> known_;
};

}  // namespace

bool MatchesFindPattern(std::string_view pattern, std::string_view name)
{
    Matcher matcher(ReadPattern(pattern), name);
    return matcher.Matches(0, 0);
}

}  // namespace win32layer
