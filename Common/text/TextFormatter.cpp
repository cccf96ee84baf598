/*
 * Fills the numbered placeholders of a format from arguments gathered by a chain of copies. Format
 * scans the format once, hands each text between two "%" to ParsePlaceholder, and sends the
 * indexed argument to RenderNumber when it is a double, otherwise to Pad. Integers and truth
 * values are stored as decimal text, so the hex flag acts on them and precision does not.
 */
#include "Common/text/TextFormatter.h"

#include "Common/text/Convert.h"

#include <algorithm>
#include <cmath>

namespace {

// Fields above this read as this: it keeps the digit count from overflowing
// and a stray long number in a format from asking for a giant padding.
constexpr int64_t kFieldLimit = 100000;

template <typename Text>
Text FromAscii(const std::string& ascii)
{
    return Text(ascii.begin(), ascii.end());
}

// One parsed placeholder; pad counts only when hasPad is set.
template <typename Text>
struct Placeholder {
    int64_t index = 0;
    int64_t width = 0;
    int64_t precision = 0;
    bool hasPad = false;
    typename Text::value_type pad = 0;
    bool hex = false;
};

// "[pad][x]index[:width[:precision]]", with "-" marking a field negative.
template <typename Text>
Placeholder<Text> ParsePlaceholder(const Text& inner)
{
    Placeholder<Text> result;
    // The colon-separated numbers fill index, width and precision in that order; store drops a
    // fourth and any later one.
    int64_t* const fields[] = {&result.index, &result.width, &result.precision};
    size_t field = 0;
    int64_t accumulator = 0;
    bool minus = false;
    const auto store = [&] {
        if (field < 3) {
            *fields[field] = minus ? -accumulator : accumulator;
        }
        accumulator = 0;
        minus = false;
        ++field;
    };
    for (size_t j = 0; j < inner.size(); ++j) {
        const auto c = inner[j];
        // A leading "0" is the pad, not a digit: "01:2" gives pad "0", index 1, width 2, while
        // "10" gives index 10.
        if ((c >= '1' && c <= '9') || (c == '0' && j != 0)) {
            accumulator = std::min(accumulator * 10 + (c - '0'), kFieldLimit);
        } else if (c == '-') {
            minus = true;
        } else if (c == ':') {
            store();
        } else if (c == 'x') {
            result.hex = true;
        } else if (j == 0) {
            result.hasPad = true;
            result.pad = c;
        }
    }
    store();
    return result;
}

// Padding to the width (pad characters in front, zeros after a leading "-",
// blanks behind without a pad character) and, for a negative width, cutting
// to the last characters.
template <typename Text>
Text Pad(Text text, const Placeholder<Text>& placeholder, bool hex)
{
    int64_t width = placeholder.width;
    const bool truncate = width < 0;
    if (truncate) {
        width = -width;
    }
    if (hex) {
        // The text is read as a decimal number and rewritten by Convert::ToHex, with the width as
        // its second argument, before any padding.
        const uint64_t value = static_cast<uint64_t>(Convert::ToI64(text, 10));
        text = FromAscii<Text>(Convert::ToHex(value, static_cast<uint32_t>(width)));
    }
    const size_t wanted = static_cast<size_t>(width);
    if (text.size() < wanted) {
        const size_t missing = wanted - text.size();
        if (!placeholder.hasPad) {
            text.append(missing, ' ');
        } else if (!text.empty() && text[0] == '-' && placeholder.pad == '0') {
            text.insert(1, missing, '0');
        } else {
            text.insert(0, missing, placeholder.pad);
        }
    }
    // Cutting keeps the end: "2024" at width -2 gives "24".
    if (truncate && text.size() > wanted) {
        text = text.substr(text.size() - wanted);
    }
    return text;
}

// The integer part with its sign, padded like a text, then `precision`
// digits of the fraction, cut and not rounded.
template <typename Text>
Text RenderNumber(double value, const Placeholder<Text>& placeholder)
{
    const int64_t integer = Convert::F64ToI64(value);
    // Negating as unsigned keeps the most negative integer from overflowing.
    const uint64_t magnitude = integer < 0 ? 0 - static_cast<uint64_t>(integer) : static_cast<uint64_t>(integer);
    std::string digits = std::to_string(magnitude);
    // The sign is taken from the value, not from the integer part.
    if (value < 0) {
        digits.insert(digits.begin(), '-');
    }
    // Width and pad cover the integer part only: "%01:3:1%" with 2.0 gives "002.0".
    Text text = Pad(FromAscii<Text>(digits), placeholder, false);
    if (placeholder.precision > 0) {
        text += '.';
        double rest = std::fabs(value);
        // Each pass moves one more decimal into the units place: 3.14159 gives 31.4 then 314.1, so
        // precision 2 writes ".14".
        for (int64_t i = 0; i < placeholder.precision; ++i) {
            rest *= 10.0;
            // A non-finite product writes 0 rather than converting infinity or NaN to int.
            const int digit = std::isfinite(rest) ? static_cast<int>(std::fmod(rest, 10.0)) : 0;
            text += static_cast<typename Text::value_type>('0' + digit);
        }
    }
    return text;
}

}  // namespace

template <typename Text>
BasicTextFormatter<Text> BasicTextFormatter<Text>::Begin(const Text& format)
{
    BasicTextFormatter formatter;
    formatter.format_ = format;
    return formatter;
}

template <typename Text>
BasicTextFormatter<Text> BasicTextFormatter<Text>::WithArg(BasicFormatArg<Text> arg) const
{
    // The formatter itself stays unchanged, so a partly built chain can be reused with other
    // further arguments.
    BasicTextFormatter copy = *this;
    copy.args_.push_back(std::move(arg));
    return copy;
}

template <typename Text>
BasicTextFormatter<Text> BasicTextFormatter<Text>::Arg(const Text& value) const
{
    return WithArg({value, 0.0, BasicFormatArg<Text>::kText});
}

template <typename Text>
BasicTextFormatter<Text> BasicTextFormatter<Text>::Arg(const Char* value) const
{
    // A null pointer is an empty text argument, so later indices do not shift.
    return Arg(value != nullptr ? Text(value) : Text());
}

template <typename Text>
BasicTextFormatter<Text> BasicTextFormatter<Text>::Arg(int32_t value) const
{
    return Arg(static_cast<int64_t>(value));
}

template <typename Text>
BasicTextFormatter<Text> BasicTextFormatter<Text>::Arg(uint32_t value) const
{
    return Arg(static_cast<int64_t>(value));
}

template <typename Text>
BasicTextFormatter<Text> BasicTextFormatter<Text>::Arg(int64_t value) const
{
    return Arg(FromAscii<Text>(Convert::I64ToString(value)));
}

template <typename Text>
BasicTextFormatter<Text> BasicTextFormatter<Text>::Arg(uint64_t value) const
{
    // std::to_string keeps the digits of values above the signed range.
    return Arg(FromAscii<Text>(std::to_string(value)));
}

template <typename Text>
BasicTextFormatter<Text> BasicTextFormatter<Text>::Arg(bool value) const
{
    return Arg(FromAscii<Text>(value ? "1" : "0"));
}

template <typename Text>
BasicTextFormatter<Text> BasicTextFormatter<Text>::Arg(double value) const
{
    return WithArg({Text(), value, BasicFormatArg<Text>::kNumber});
}

template <typename Text>
void BasicTextFormatter<Text>::SetFormat(const Text& format)
{
    format_ = format;
    args_.clear();
}

template <typename Text>
Text BasicTextFormatter<Text>::Format() const
{
    Text output;
    Text inner;
    // open holds between a "%" and its partner; a placeholder left open at the end of the format
    // vanishes with its text.
    bool open = false;
    for (const Char c : format_) {
        if (!open) {
            if (c == '%') {
                open = true;
                inner.clear();
            } else {
                output += c;
            }
            continue;
        }
        if (c != '%') {
            inner += c;
            continue;
        }
        open = false;
        if (inner.empty()) {
            output += '%';
            continue;
        }
        const Placeholder<Text> placeholder = ParsePlaceholder(inner);
        // Indices count from 1; zero, negative or too large ones write nothing.
        if (placeholder.index <= 0 || placeholder.index > static_cast<int64_t>(args_.size())) {
            continue;
        }
        const BasicFormatArg<Text>& arg = args_[static_cast<size_t>(placeholder.index - 1)];
        if (arg.kind == BasicFormatArg<Text>::kNumber) {
            output += RenderNumber(arg.value, placeholder);
        } else {
            output += Pad(arg.text, placeholder, placeholder.hex);
        }
    }
    return output;
}

// These match the header's extern declarations, so both character widths are compiled here.
template class BasicTextFormatter<std::string>;
template class BasicTextFormatter<std::u16string>;
