/*
 * Turns the text of a state request into a class name and parameters, and reads a state address
 * stored as decimal digits in a parameter. Parsing starts from the event's parameters and lets the
 * bracketed list overwrite them. The address reader returns 0 for anything it cannot read as a
 * whole number.
 */
#include "framework/states/StateRequest.h"

#include <limits>

namespace {

// Strips only spaces, not tabs or other white space. An empty or all-space piece gives the empty
// string, so find_last_not_of is only reached when it will find a character.
std::string TrimBlanks(const std::string& piece)
{
    const size_t first = piece.find_first_not_of(' ');
    if (first == std::string::npos) {
        return std::string();
    }
    const size_t last = piece.find_last_not_of(' ');
    return piece.substr(first, last - first + 1);
}

}  // namespace

StateRequest StateRequest::Parse(const std::string& text, const StateParameters& eventParameters)
{
    StateRequest request{text, eventParameters};
    const size_t open = text.find('(');
    if (open == std::string::npos) {
        return request;
    }
    const size_t close = text.find(')', open + 1);
    if (close != std::string::npos) {
        const std::string list = text.substr(open + 1, close - open - 1);
        size_t start = 0;
        // The <= also visits the empty piece after a trailing comma. Example: "a=1, b = 2" trims
        // to "a=1" and "b = 2", giving "a" -> "1" and "b " -> " 2", so blanks inside a piece stay.
        while (start <= list.size()) {
            size_t comma = list.find(',', start);
            if (comma == std::string::npos) {
                comma = list.size();
            }
            const std::string piece = TrimBlanks(list.substr(start, comma - start));
            const size_t equals = piece.find('=');
            if (equals != std::string::npos) {
                // A later duplicate key wins, and a piece splits at its first '=', so "a=b=c" maps
                // "a" to "b=c".
                request.parameters[piece.substr(0, equals)] = piece.substr(equals + 1);
            }
            start = comma + 1;
        }
    }
    // Any text after the ')' is dropped.
    request.name = text.substr(0, open);
    return request;
}

uintptr_t StateRequest::AddressParameter(const StateParameters& parameters, const std::string& key)
{
    const auto found = parameters.find(key);
    if (found == parameters.end() || found->second.empty()) {
        return 0;
    }
    uintptr_t address = 0;
    for (const char digit : found->second) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        const uintptr_t value = static_cast<uintptr_t>(digit - '0');
        // Checked before multiplying so the value never wraps. With a maximum of 255, address 25
        // and digit 6 give (255-6)/10 = 24, so 256 is refused, while 255 passes because (255-5)/10
        // = 25.
        if (address > (std::numeric_limits<uintptr_t>::max() - value) / 10) {
            return 0;
        }
        address = address * 10 + value;
    }
    return address;
}
