/*
 * Copies a token's type and text and only the value its type reads, since IntValue and RealValue
 * ignore the other one.
 */
#include "Common/text/Token.h"

namespace Osk {

CToken::CToken(const CToken& other) : type(other.type), text(other.text)
{
    if (type == kInteger) {
        integerValue_ = other.integerValue_;
    } else if (type == kReal) {
        realValue_ = other.realValue_;
    }
}

CToken& CToken::operator=(const CToken& other)
{
    if (this != &other) {
        type = other.type;
        text = other.text;
        // The unread value is reset to zero.
        integerValue_ = type == kInteger ? other.integerValue_ : 0;
        realValue_ = type == kReal ? other.realValue_ : 0.0;
    }
    return *this;
}

}  // namespace Osk
