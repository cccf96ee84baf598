// Sets the locale variables (LC_ALL, LC_MESSAGES, LANG) for as long as it
// lives and puts back what they held. An empty value leaves a variable unset.
#pragma once

#include "EnvironmentVariable.h"

#include <string>

namespace testsupport {

class LocaleEnvironment {
public:
    LocaleEnvironment(const std::string& all, const std::string& messages, const std::string& lang)
        : all_("LC_ALL", ValueOrUnset(all)), messages_("LC_MESSAGES", ValueOrUnset(messages)),
          lang_("LANG", ValueOrUnset(lang))
    {}

private:
    static const char* ValueOrUnset(const std::string& value) { return value.empty() ? nullptr : value.c_str(); }

    EnvironmentVariable all_;
    EnvironmentVariable messages_;
    EnvironmentVariable lang_;
};

}  // namespace testsupport
