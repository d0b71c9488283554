#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The remote configuration: the game's one remote value and its default. Readers take the value in
// force at that moment. No remote service is reachable from this build, so no fetch ever
// activates other values and the defaults hold.
class FireBaseRemoteConfig {
public:
    FireBaseRemoteConfig();

    // The value as a 64-bit integer; 0 for a key that was never declared.
    int64_t GetLong(std::string_view key) const;
    // Puts `value` in force for `key` at once, as an activated fetch would: for tests.
    void SetLong(std::string_view key, int64_t value);

private:
    std::map<std::string, int64_t, std::less<>> values_;
};
