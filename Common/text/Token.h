// One token of the tokenizer: its type (see Osk::CTokenizer), its text and,
// for numbers, its value.
#pragma once

#include <cstdint>
#include <string>

namespace Osk {

class CToken {
public:
    enum Type : int32_t {
        kNone = 0,
        kWord = 1,
        kInteger = 2,
        kReal = 3,
        kString = 4,
        kUnknown = 5,
        kLineEnd = 6,
        kComment = 7,
        kFirstSymbol = 8,  // registered symbols carry their id as type
    };

    CToken() = default;
    CToken(int32_t type_, std::string text_) : type(type_), text(std::move(text_)) {}
    // A copy carries the value only for the number types.
    CToken(const CToken& other);
    CToken& operator=(const CToken& other);
    virtual ~CToken() = default;

    int32_t IntValue() const { return type == kInteger ? integerValue_ : 0; }
    double RealValue() const { return type == kReal ? realValue_ : 0.0; }
    void SetIntValue(int32_t value) { integerValue_ = value; }
    void SetRealValue(double value) { realValue_ = value; }

    int32_t type = kNone;
    std::string text;

private:
    int32_t integerValue_ = 0;
    double realValue_ = 0.0;
};

}  // namespace Osk
