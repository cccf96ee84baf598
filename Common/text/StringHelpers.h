// Small 8-bit text helpers shared by the XML code: range-checked substrings,
// trimming, replacing, case-blind search and the entity escaping through which
// attribute values and element content pass. Texts are ISO 8859-1. Also the
// hexadecimal digits that the conversions and byte buffers read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Osk::Strings {

// The substring of `count` bytes from `offset`, cut at the end of `text`.
// Suspicious ranges are reported on the debug output; an offset past the end
// gives the empty text.
std::string SubStr(const std::string& text, size_t offset, size_t count);
// SubStr as a view into `text`, with the same reports.
std::string_view SubView(std::string_view text, size_t offset, size_t count);
// The rest of `text` from `offset`, with the same offset report.
std::string SubStrFrom(const std::string& text, size_t offset);

bool StartsWith(std::string_view text, std::string_view start);
bool EndsWith(std::string_view text, std::string_view end);
std::string RepeatChar(char ch, size_t count);

// Without the trailing run of `ch`.
std::string TrimRightChar(const std::string& text, char ch);
// Without the leading and trailing runs of `ch`.
std::string TrimChar(const std::string& text, char ch);
// Trailing copies of `tail` removed one after the other.
std::string RemoveTrailing(const std::string& text, const std::string& tail);

// Every occurrence of `from`, left to right without overlap; the replacements
// are never searched again. An empty `from` leaves the text as it is.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);
std::string ReplaceAllNoCase(const std::string& text, const std::string& from, const std::string& to);
// First position at or after `start` where `pattern` matches without regard to
// ASCII letter case; std::string::npos when there is none.
size_t FindNoCase(const std::string& text, const std::string& pattern, size_t start);
// Upper case in the classic "C" locale: ASCII letters only.
char ToUpperChar(char ch);
size_t StringLength(const std::string& text);
// The value of a hexadecimal digit in either letter case, or -1; wide so that
// 8-bit and UTF-16 readers share it.
int HexDigitValue(char16_t ch);

// & < > ' and the double quote as their five predefined references.
std::string EscapeEntities(const std::string& text);
// The same, appended to `out`.
void AppendEscapedEntities(std::string& out, const std::string& text);
// The five predefined references (letter case ignored) back to their
// characters in one pass, so that UnescapeEntities(EscapeEntities(t)) == t.
// Other references stay as written.
std::string UnescapeEntities(const std::string& text);
// Whether escaping the unescaped text gives `text` back: every "&" starts one
// of the five references as EscapeEntities writes them, and none of the five
// characters stands bare.
bool KeepsEscapedForm(std::string_view text);
// Character data as the reader decodes it: each reference from "&" to its ";"
// is unescaped on its own; an "&" with no ";" after it cuts the text there.
std::string DecodeEntityReferences(const std::string& text);

}  // namespace Osk::Strings
