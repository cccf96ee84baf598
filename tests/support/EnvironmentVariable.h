// Sets one environment variable for as long as it lives and puts back what it
// held, or unsets it again, also when a test ends early at a failed ASSERT.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

class EnvironmentVariable {
public:
    // A null value unsets the variable.
    EnvironmentVariable(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            saved_ = old;
        }
        Put(value);
    }
    ~EnvironmentVariable() { Put(saved_ ? saved_->c_str() : nullptr); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    void Put(const char* value) const
    {
        if (value != nullptr) {
            setenv(name_.c_str(), value, 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

    std::string name_;
    std::optional<std::string> saved_;
};

}  // namespace testsupport
