// The text readers of the foundation library on arbitrary input: number
// conversion, the placeholder formatter, the tokenizer, date parsing, the path
// helpers and both wildcard matchers. The input is used whole and split at
// its first zero byte into two texts for the two-argument operations.
#include "Common/text/Convert.h"
#include "Common/text/DateTime.h"
#include "Common/io/FileUtil.h"
#include "Common/io/Path.h"
#include "Common/text/TextFormatter.h"
#include "Common/text/Tokenizer.h"

#include "win32/layer.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string first = input.substr(0, split);
    const std::string second = split == std::string::npos ? std::string() : input.substr(split + 1);
    const std::u16string wide = Convert::ToUTF16(input);

    Convert::ToI64(input, 10);
    Convert::ToU64(input, 16);
    Convert::ToF64(input);
    Convert::ToI64(wide, 16);
    Convert::ToF64(wide);
    Convert::F64ToString(Convert::ToF64(input));

    TextFormatter::Begin(input).Arg(-12).Arg("-5").Arg(3.25).Arg(-1e300).Result();
    TextFormatterW::Begin(wide).Arg(7u).Arg(u"x").Arg(-0.5).Result();

    const Osk::CTokenizer tokenizer;
    tokenizer.Tokenize(input);

    DateTime date;
    if (date.Parse(input, (size & 1) != 0)) {
        date.Format("<DD>.<MM>.<YYYY> <HH>:<mm>:<ss>");
        date.ToTimeT();
    }

    const std::string separators = "\\/";
    Path::Normalize(first, true, separators);
    Path::Normalize(second, false, separators);
    Path::CommonPrefix(first, second, separators);
    Path::RelativePath(first, true, second, false, separators);
    Path::RelativePath(Convert::ToUTF16(first), false, Convert::ToUTF16(second), true, u"\\/");
    Path::ParentDir(first, separators);
    Path::FileNameWithoutExtension(second, separators);

    Win::Util::WildcardMatch(first.c_str(), second.c_str());
    if (first.size() <= 255 && second.size() <= 255) {
        win32layer::MatchesFindPattern(first, second);
    }
    return 0;
}
