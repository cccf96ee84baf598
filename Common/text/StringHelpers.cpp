/*
 * Byte-string helpers: substring extraction that reports suspect offsets and lengths to the debug
 * log but still returns a clamped result, trimming, ASCII-only case-insensitive search and
 * replacement, and the five predefined XML entity references. The table kReferences drives
 * escaping, unescaping and the check KeepsEscapedForm. kHasReference is a per-byte lookup built
 * from that table at compile time. Case folding touches only a-z, so bytes above 127 match only
 * themselves.
 */
#include "Common/text/StringHelpers.h"

#include "Common/services/DebugLog.h"

#include <array>
#include <cstdint>

namespace Osk::Strings {

namespace {

// Counts above this are logged but never refused.
constexpr size_t kLargestPlausibleCount = 999999;

void ReportOffset(std::string_view text, size_t offset)
{
    // An offset equal to the size is reported too, although SubView then returns an empty view.
    if (offset >= text.size()) {
        DebugLog("SubStr Offset zu gross!");
    }
}

struct Reference {
    const char* text;
    size_t length;
    char character;
};

// The five predefined references. No reference is the start of another, so
// the order in which they are tried does not matter.
constexpr Reference kReferences[] = {
    {"&lt;", 4, '<'}, {"&amp;", 5, '&'}, {"&gt;", 4, '>'}, {"&apos;", 6, '\''}, {"&quot;", 6, '"'},
};

// The five characters that have a reference, by byte.
constexpr std::array<bool, 256> kHasReference = [] {
    std::array<bool, 256> has{};
    for (const Reference& reference : kReferences) {
        has[static_cast<unsigned char>(reference.character)] = true;
    }
    return has;
}();

// The cast makes bytes above 127 index 128-255 instead of negative slots.
bool HasReference(char ch) { return kHasReference[static_cast<unsigned char>(ch)]; }

bool MatchesNoCase(const std::string& text, size_t position, const char* pattern, size_t length)
{
    // Needs position <= size, or the unsigned difference wraps. FindNoCase and UnescapeEntities
    // only pass such positions.
    if (text.size() - position < length) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        if (ToUpperChar(text[position + i]) != ToUpperChar(pattern[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string SubStr(const std::string& text, size_t offset, size_t count)
{
    return std::string(SubView(text, offset, count));
}

std::string_view SubView(std::string_view text, size_t offset, size_t count)
{
    ReportOffset(text, offset);
    if (count > kLargestPlausibleCount) {
        DebugLog("L\xE4nge zu gross");
    }
    // The sum is taken in 32 bits: a count of all ones, which asks for the
    // rest of the text, wraps round there from any offset past 0 and is not
    // reported as running past the text.
    if (text.size() < static_cast<uint32_t>(offset + count)) {
        DebugLog("L\xE4nge \xFC"
                 "ber den Originalstring raus!");
    }
    // An offset equal to the size gives an empty view through substr. Only an offset beyond it
    // would make substr throw, so that case is returned early.
    if (offset > text.size()) {
        return std::string_view();
    }
    return text.substr(offset, count);
}

std::string SubStrFrom(const std::string& text, size_t offset)
{
    ReportOffset(text, offset);
    if (offset > text.size()) {
        return std::string();
    }
    return text.substr(offset);
}

bool StartsWith(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && text.substr(0, start.size()) == start;
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string RepeatChar(char ch, size_t count) { return std::string(count, ch); }

std::string TrimRightChar(const std::string& text, char ch)
{
    size_t end = text.size();
    while (end > 0 && text[end - 1] == ch) {
        --end;
    }
    return text.substr(0, end);
}

std::string TrimChar(const std::string& text, char ch)
{
    size_t begin = 0;
    while (begin < text.size() && text[begin] == ch) {
        ++begin;
    }
    // Trims the left end, then the right. A text made only of ch becomes empty.
    return TrimRightChar(text.substr(begin), ch);
}

std::string RemoveTrailing(const std::string& text, const std::string& tail)
{
    if (tail.empty()) {
        return text;
    }
    size_t end = text.size();
    // Strips repeated tails: "x.txt.txt" with ".txt" gives "x".
    while (end >= tail.size() && text.compare(end - tail.size(), tail.size(), tail) == 0) {
        end -= tail.size();
    }
    return text.substr(0, end);
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to)
{
    // An empty pattern would match at every position without end.
    if (from.empty()) {
        return text;
    }
    std::string result;
    size_t start = 0;
    // The search resumes after the replaced match, so matches never overlap and text inserted by
    // `to` is never searched. Replacing "aa" with "b" turns "aaa" into "ba".
    for (size_t found = text.find(from); found != std::string::npos; found = text.find(from, start)) {
        result.append(text, start, found - start);
        result += to;
        start = found + from.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}

std::string ReplaceAllNoCase(const std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty()) {
        return text;
    }
    std::string result;
    size_t start = 0;
    // Outside the matches, the result keeps the text's own case.
    for (size_t found = FindNoCase(text, from, 0); found != std::string::npos; found = FindNoCase(text, from, start)) {
        result.append(text, start, found - start);
        result += to;
        start = found + from.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}

size_t FindNoCase(const std::string& text, const std::string& pattern, size_t start)
{
    if (start > text.size()) {
        return std::string::npos;
    }
    // Stops once fewer characters remain than the pattern holds. An empty pattern matches at
    // start, even when start equals the size.
    for (size_t position = start; text.size() - position >= pattern.size(); ++position) {
        if (MatchesNoCase(text, position, pattern.data(), pattern.size())) {
            return position;
        }
    }
    return std::string::npos;
}

char ToUpperChar(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

size_t StringLength(const std::string& text) { return text.size(); }

// Takes char16_t so that callers of either text width can pass their characters; any non-hex
// character gives -1.
int HexDigitValue(char16_t ch)
{
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    return -1;
}

std::string EscapeEntities(const std::string& text)
{
    std::string result;
    AppendEscapedEntities(result, text);
    return result;
}

// One pass gives what replacing "&" first and then the other four gives: no
// reference written here contains a character that a later one replaces.
// Runs without a reference are appended whole.
void AppendEscapedEntities(std::string& out, const std::string& text)
{
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (!HasReference(ch)) {
            continue;
        }
        out.append(text, start, i - start);
        // kHasReference is built from this same table, so every character that reaches this loop
        // finds its reference.
        for (const Reference& reference : kReferences) {
            if (reference.character == ch) {
                out.append(reference.text, reference.length);
                break;
            }
        }
        start = i + 1;
    }
    out.append(text, start, std::string::npos);
}

std::string UnescapeEntities(const std::string& text)
{
    // A text without '&' cannot hold a reference and is returned as it is.
    if (text.find('&') == std::string::npos) {
        return text;
    }
    std::string result;
    result.reserve(text.size());
    size_t position = 0;
    while (position < text.size()) {
        const Reference* match = nullptr;
        if (text[position] == '&') {
            for (const Reference& reference : kReferences) {
                // The match ignores case, so "&AMP;" also gives "&".
                if (MatchesNoCase(text, position, reference.text, reference.length)) {
                    match = &reference;
                    break;
                }
            }
        }
        if (match != nullptr) {
            result += match->character;
            position += match->length;
        } else {
            // An '&' that starts no known reference is kept as it stands.
            result += text[position];
            ++position;
        }
    }
    return result;
}

std::string DecodeEntityReferences(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    bool insideReference = false;
    size_t referenceStart = 0;
    // The text from the first '&' to the next ';' is unescaped as one piece. A later '&' inside it
    // does not restart the piece: "&x&amp;" gives "&x&". Characters of a reference that is never
    // closed are dropped: "a&b" gives "a".
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '&') {
            if (!insideReference) {
                insideReference = true;
                referenceStart = i;
            }
        } else if (ch == ';' && insideReference) {
            result += UnescapeEntities(text.substr(referenceStart, i + 1 - referenceStart));
            insideReference = false;
        } else if (!insideReference) {
            result += ch;
        }
    }
    return result;
}

// True when every one of the five characters present is an '&' that starts a reference. Unlike
// UnescapeEntities, the match here is case-sensitive.
bool KeepsEscapedForm(std::string_view text)
{
    // Most values hold none of the five characters: one pass without
    // branches tells.
    bool anyReferenced = false;
    for (const char ch : text) {
        anyReferenced |= HasReference(ch);
    }
    if (!anyReferenced) {
        return true;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (!HasReference(ch)) {
            continue;
        }
        if (ch != '&') {
            return false;
        }
        bool known = false;
        for (const Reference& reference : kReferences) {
            // substr is clamped at the end of the text, so a cut reference such as a closing "&am"
            // fails the comparison.
            if (text.substr(i, reference.length) == std::string_view(reference.text, reference.length)) {
                known = true;
                // Skips the rest of the reference; the loop's increment takes the last step.
                i += reference.length - 1;
                break;
            }
        }
        if (!known) {
            return false;
        }
    }
    return true;
}

}  // namespace Osk::Strings
