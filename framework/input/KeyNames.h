// The names shown for key numbers: the letter the keyboard layout puts on a
// key where it has one (an AZERTY keyboard shows "A" on the key a QWERTY
// keyboard shows as "Q"), else the fixed name of the key number. Latin-1.
#pragma once

#include <cstdint>
#include <string>

namespace Vantor {

class KeyNames {
public:
    // Keys 1 to 292; "No Key" for 0 and "na" for a number without a name.
    static std::string Name(int keyNumber);
    // The fixed name, whatever the layout.
    static std::string FixedName(int keyNumber);
    // The Windows scan code of a keyboard key number: numbers from 0x80 are
    // the extended keys, scan codes with the 0xE0 prefix.
    static uint32_t ScanCode(int keyNumber)
    {
        return keyNumber < 0x80 ? static_cast<uint32_t>(keyNumber) : 0xE000u | static_cast<uint32_t>(keyNumber & 0x7F);
    }
};

}  // namespace Vantor
