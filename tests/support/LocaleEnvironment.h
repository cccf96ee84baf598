// Sets the locale variables (LC_ALL, LC_MESSAGES, LANG) for as long as it
// lives and puts back what they held. An empty value leaves a variable unset.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

class LocaleEnvironment {
public:
    LocaleEnvironment(const std::string& all, const std::string& messages, const std::string& lang)
    {
        Set(0, all);
        Set(1, messages);
        Set(2, lang);
    }
    ~LocaleEnvironment()
    {
        for (int i = 0; i < 3; ++i) {
            if (saved_[i]) {
                setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void Set(int i, const std::string& value)
    {
        if (const char* old = std::getenv(kNames[i])) {
            saved_[i] = old;
        }
        if (value.empty()) {
            unsetenv(kNames[i]);
        } else {
            setenv(kNames[i], value.c_str(), 1);
        }
    }

    std::optional<std::string> saved_[3];
};

}  // namespace testsupport
