#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mw::testing {

// Remembers the named environment variables and puts them back as they were
// (set to their old values, or unset) when the object goes away.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(std::vector<std::string> names)
    {
        for (std::string& name : names) {
            const char* value = std::getenv(name.c_str());
            _saved.emplace_back(std::move(name), value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvironmentGuard()
    {
        for (const auto& [name, value] : _saved) {
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        }
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

    // Sets the variable, or unsets it for a null value.
    static void set(const std::string& name, const char* value)
    {
        value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

} // namespace mw::testing
