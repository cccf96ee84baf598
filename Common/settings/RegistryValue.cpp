/*
 * Maps each operator onto three steps: read the key's text through the store, convert it, and
 * write the new text back. Nothing is cached: every compound operator calls GetVar again, so a
 * change made by another writer is seen, and each stored result is parsed again on the next call.
 * Postfix operators return a copy that shares the store and the key but carries the earlier text
 * as a fixed snapshot for its To* readers.
 */
#include "Common/settings/RegistryValue.h"

#include <cstdio>
#include <cstdlib>

namespace {

// atoi without its undefined results: out-of-range text keeps the low 32 bits
// of what strtol read.
int32_t TextToInt(const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); }

float TextToFloat(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }

// Turns a uint32_t result back into int32_t, e.g. 0x80000000u into INT32_MIN; the integer
// operators compute in uint32_t so that overflow wraps.
int32_t Wrapped(uint32_t n) { return static_cast<int32_t>(n); }

}  // namespace

// Overwrites any text the key held before.
RegistryValue::RegistryValue(LocalRegistry* store, const std::string& key, const std::string& initial)
    : key_(key), store_(store)
{
    store_->SetVar(key_, initial);
}

RegistryValue& RegistryValue::operator=(const std::string& text)
{
    store_->SetVar(key_, text);
    return *this;
}

RegistryValue& RegistryValue::operator+=(const std::string& text)
{
    store_->SetVar(key_, store_->GetVar(key_) + text);
    return *this;
}

RegistryValue& RegistryValue::operator=(float x)
{
    StoreFloat(x);
    return *this;
}

RegistryValue& RegistryValue::operator+=(float x)
{
    // Each float result passes through "%f" text before the next step, so 0.0000004f is stored as
    // "0.000000" and later arithmetic starts from zero.
    StoreFloat(CurrentFloat() + x);
    return *this;
}

RegistryValue& RegistryValue::operator-=(float x)
{
    StoreFloat(CurrentFloat() - x);
    return *this;
}

RegistryValue& RegistryValue::operator*=(float x)
{
    StoreFloat(CurrentFloat() * x);
    return *this;
}

RegistryValue& RegistryValue::operator/=(float x)
{
    StoreFloat(CurrentFloat() / x);
    return *this;
}

RegistryValue& RegistryValue::operator=(int32_t n)
{
    StoreInt(n);
    return *this;
}

RegistryValue& RegistryValue::operator+=(int32_t n)
{
    StoreInt(Wrapped(static_cast<uint32_t>(CurrentInt()) + static_cast<uint32_t>(n)));
    return *this;
}

RegistryValue& RegistryValue::operator-=(int32_t n)
{
    StoreInt(Wrapped(static_cast<uint32_t>(CurrentInt()) - static_cast<uint32_t>(n)));
    return *this;
}

RegistryValue& RegistryValue::operator*=(int32_t n)
{
    StoreInt(Wrapped(static_cast<uint32_t>(CurrentInt()) * static_cast<uint32_t>(n)));
    return *this;
}

RegistryValue& RegistryValue::operator/=(int32_t n)
{
    // Returns before any read or write, so the store sees no SetVar call.
    if (n == 0) {
        return *this;
    }
    // INT32_MIN /= -1 takes the negating branch: 0u - 0x80000000u is 0x80000000u, which wraps back
    // to INT32_MIN.
    const int32_t current = CurrentInt();
    // The one quotient that does not fit wraps, as the other operators do.
    StoreInt(n == -1 ? Wrapped(0u - static_cast<uint32_t>(current)) : current / n);
    return *this;
}

RegistryValue& RegistryValue::operator++()
{
    store_->SetVarI(key_, Wrapped(static_cast<uint32_t>(CurrentInt()) + 1u));
    return *this;
}

RegistryValue& RegistryValue::operator--()
{
    store_->SetVarI(key_, Wrapped(static_cast<uint32_t>(CurrentInt()) - 1u));
    return *this;
}

RegistryValue RegistryValue::operator++(int)
{
    // The copy shares store_ and key_, so operators applied to it still change the live key; the
    // snapshot is taken before the increment below.
    RegistryValue before = *this;
    before.hasSnapshot_ = true;
    before.snapshot_ = store_->GetVar(key_);
    ++*this;
    return before;
}

RegistryValue RegistryValue::operator--(int)
{
    RegistryValue before = *this;
    before.hasSnapshot_ = true;
    before.snapshot_ = store_->GetVar(key_);
    --*this;
    return before;
}

std::string RegistryValue::ToString() const { return hasSnapshot_ ? snapshot_ : store_->GetVar(key_); }

int32_t RegistryValue::ToInt() const { return TextToInt(ToString()); }

float RegistryValue::ToFloat() const { return TextToFloat(ToString()); }

int32_t RegistryValue::CurrentInt() const { return TextToInt(store_->GetVar(key_)); }

float RegistryValue::CurrentFloat() const { return TextToFloat(store_->GetVar(key_)); }

void RegistryValue::StoreInt(int32_t n) { store_->SetVar(key_, std::to_string(n)); }

// "%f" of any float, infinities included, fits well within 64 bytes.
void RegistryValue::StoreFloat(float x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(x));
    store_->SetVar(key_, text);
}
