// The named texts a game state is given when it is pushed or resumed, sorted
// by key.
#pragma once

#include <map>
#include <string>

using StateParameters = std::map<std::string, std::string>;
