// Builds a text from a format with numbered placeholders and a list of
// arguments: "Unit.Blood.%1%", "%01:2%" (pad "0", argument 1, width 2),
// "%x1:4%" (hexadecimal), "%1:-2%" (negative width: cut to the last two
// characters), "%1:0:2%" (two digits after the point for a number argument),
// "%%" for a "%". A placeholder that names no argument vanishes; nothing
// fails or logs.
//
// The formatter is a value: every Arg step returns a copy with one more
// argument, so that a call site is one expression:
//   TextFormatter::Begin("%01:2%.%02:2%").Arg(day).Arg(month).Result()
// TextFormatterW is the same for 16-bit text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

template <typename Text>
struct BasicFormatArg {
    enum Kind : int32_t { kText = 0, kNumber = 1 };

    Text text;           // the text of a text argument
    double value = 0.0;  // the value of a number argument
    int32_t kind = kText;
};

template <typename Text>
class BasicTextFormatter {
public:
    using Char = typename Text::value_type;

    BasicTextFormatter() = default;

    static BasicTextFormatter Begin(const Text& format);

    // Texts as they are; integers and truth values ("1", "0") as decimal
    // text; a double as a number argument.
    BasicTextFormatter Arg(const Text& value) const;
    BasicTextFormatter Arg(const Char* value) const;
    BasicTextFormatter Arg(int32_t value) const;
    BasicTextFormatter Arg(uint32_t value) const;
    BasicTextFormatter Arg(int64_t value) const;
    BasicTextFormatter Arg(uint64_t value) const;
    BasicTextFormatter Arg(bool value) const;
    BasicTextFormatter Arg(double value) const;

    Text Result() const { return Format(); }
    Text Format() const;

    // Replaces the format and drops the arguments.
    void SetFormat(const Text& format);

private:
    BasicTextFormatter WithArg(BasicFormatArg<Text> arg) const;

    Text format_;
    std::vector<BasicFormatArg<Text>> args_;
};

using FormatArg = BasicFormatArg<std::string>;
using FormatArgW = BasicFormatArg<std::u16string>;
using TextFormatter = BasicTextFormatter<std::string>;
using TextFormatterW = BasicTextFormatter<std::u16string>;

extern template class BasicTextFormatter<std::string>;
extern template class BasicTextFormatter<std::u16string>;
