// The text of a by-name state request ("GSOptions( Menu=1 )"): the state's
// class name and the parameters it is to get, and the reading of a state's
// address from a parameter ("State", "OldState").
#pragma once

#include "framework/states/StateParameters.h"

#include <cstdint>
#include <string>

struct StateRequest {
    std::string name;
    StateParameters parameters;

    // Starts from the event's parameters; "key=value" pieces of the list
    // between the first "(" and the ")" after it overwrite them. Without a ")"
    // the list is ignored; the name is the text before the "(" either way.
    static StateRequest Parse(const std::string& text, const StateParameters& eventParameters);

    // The address written as unsigned decimal digits under `key`, or 0 when the
    // key is missing or its value is not such a number (or does not fit).
    static uintptr_t AddressParameter(const StateParameters& parameters, const std::string& key);
};
