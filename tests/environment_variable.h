// An environment variable set (or removed) for one test and put back afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace z62::testing {

class EnvironmentVariable {
public:
    // `value` empty (std::nullopt) removes the variable while the object lives.
    EnvironmentVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~EnvironmentVariable() { Set(old_); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
#ifdef _WIN32
        ::_putenv_s(name_, value ? value->c_str() : "");  // an empty value removes it
#else
        value ? ::setenv(name_, value->c_str(), 1) : ::unsetenv(name_);
#endif
    }

    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace z62::testing
