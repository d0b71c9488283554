/*
 * Writes feed arguments as JSON and turns recorded calls back into calls on an Input.
 * DecodeInputFeed finds the name in kInputFeeds, then Decode reads the arguments by that method's
 * parameter types and returns a function that makes the call. No Input is touched until that
 * function runs, so an ill-formed call changes none.
 */
#include "engine/core/input_feeds.h"

#include <cmath>
#include <limits>

namespace input_feed {
namespace {
// A finite number that stays finite as a float.
bool TakeFloat(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    // The range is tested before the cast, because a double beyond a float's range has no defined
    // float value.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}
}  // namespace

void Put(nlohmann::json& call, Vec3 screen) {
    call.push_back(screen.x);
    call.push_back(screen.y);
}

void Put(nlohmann::json& call, const std::string& text) {
    call.push_back(text);
}

bool Take(const nlohmann::json& call, size_t& at, Vec3& screen) {
    if (at + 2 > call.size()) return false;
    // Clears z, which the JSON does not carry.
    screen = {};
    if (!TakeFloat(call[at], screen.x) || !TakeFloat(call[at + 1], screen.y)) return false;
    at += 2;
    return true;
}

void Put(nlohmann::json& call, float value) {
    call.push_back(value);
}

bool Take(const nlohmann::json& call, size_t& at, float& value) {
    if (at >= call.size() || !TakeFloat(call[at], value)) return false;
    ++at;
    return true;
}

bool Take(const nlohmann::json& call, size_t& at, std::string& text) {
    if (at >= call.size() || !call[at].is_string()) return false;
    text = call[at].get<std::string>();
    ++at;
    return true;
}
}  // namespace input_feed

namespace {
template <auto Method>
std::function<void(Input&)> Decode(const nlohmann::json& call, std::string& problem) {
    typename input_feed::Arguments<decltype(Method)>::Values values;
    // Element 0 is the name, so the arguments start at 1.
    size_t at = 1;
    // The fold reads from left to right and stops at the first failure; with no parameters it is
    // simply true.
    const bool read = std::apply(
        [&call, &at](auto&... value) { return (input_feed::Take(call, at, value) && ...); },
        values);
    // An index short of the size means extra arguments: ["up", 5] ends at 1 of 2 and is refused.
    if (!read || at != call.size()) {
        problem = "the arguments of \"" + std::string(input_feed::NameOf<Method>()) +
                  "\" are not what it takes";
        return {};
    }
    // The values are captured by copy, so the function does not depend on the JSON and can run
    // repeatedly.
    return [values](Input& input) {
        std::apply([&input](const auto&... value) { (input.*Method)(value...); }, values);
    };
}
}  // namespace

std::function<void(Input&)> DecodeInputFeed(const nlohmann::json& call, std::string& problem) {
    if (!call.is_array() || call.empty() || !call[0].is_string()) {
        problem = "an input call is [name, arguments...]";
        return {};
    }
    const std::string& name = call[0].get_ref<const std::string&>();
    std::function<void(Input&)> made;
    bool known = false;
    std::apply(
        [&](const auto&... feed) {
            auto one = [&]<auto Method>(const InputFeed<Method>& f) {
                if (known || name != f.name) return;
                known = true;
                made = Decode<Method>(call, problem);
            };
            (one(feed), ...);
        },
        kInputFeeds);
    // Tested by `known`, not by an empty `made`: bad arguments leave that empty too, and Decode's
    // own message must stand.
    if (!known) problem = "\"" + name + "\" is no kind of input this game knows";
    return made;
}
