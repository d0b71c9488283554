#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/core/input.h"

// Every way of feeding the Input, each under the name a recording gives its calls: a recording
// writes a feed call as [name, arguments...] and a replay makes the same call again. A new kind of
// input is one more line here, for its feed method on Input, which starts by telling of its call
// (Tell<&Input::Method>(arguments...), engine/core/input.cpp). A method that tells but is missing
// here stops the build.
template <auto Method>
struct InputFeed {
    const char* name;
};

inline constexpr std::tuple kInputFeeds{
    InputFeed<&Input::PointerDown>{"down"},       InputFeed<&Input::PointerMove>{"move"},
    InputFeed<&Input::PointerUp>{"up"},           InputFeed<&Input::KeyDown>{"key"},
    InputFeed<&Input::PadButtonDown>{"pad down"}, InputFeed<&Input::PadButtonUp>{"pad up"},
    InputFeed<&Input::PadAxis>{"pad axis"},
};

// The arguments of a feed call as JSON: a screen point as its two numbers x y (its z is never
// read), a text as a string, a number as itself. Take reads one at `at` and moves past it; false
// when what is there is not of its kind.
namespace input_feed {
void Put(nlohmann::json& call, Vec3 screen);
void Put(nlohmann::json& call, const std::string& text);
void Put(nlohmann::json& call, float value);
bool Take(const nlohmann::json& call, size_t& at, Vec3& screen);
bool Take(const nlohmann::json& call, size_t& at, std::string& text);
bool Take(const nlohmann::json& call, size_t& at, float& value);

template <class Method>
struct Arguments;
template <class... A>
struct Arguments<void (Input::*)(A...)> {
    using Values = std::tuple<std::decay_t<A>...>;
};

template <auto Method, size_t I = 0>
constexpr const char* NameOf() {
    using Feeds = std::remove_cv_t<decltype(kInputFeeds)>;
    if constexpr (I == std::tuple_size_v<Feeds>) {
        static_assert(I != I, "a feed method of Input is missing from kInputFeeds");
        return nullptr;
    } else if constexpr (std::is_same_v<std::tuple_element_t<I, Feeds>, InputFeed<Method>>) {
        return std::get<I>(kInputFeeds).name;
    } else {
        return NameOf<Method, I + 1>();
    }
}
}  // namespace input_feed

// A feed call as a recording writes it.
template <auto Method, class... A>
nlohmann::json EncodeInputFeed(const A&... args) {
    nlohmann::json call = nlohmann::json::array({input_feed::NameOf<Method>()});
    (input_feed::Put(call, args), ...);
    return call;
}

// What makes a recorded call again on an Input; empty, with `problem` saying why, when `call` is
// no feed call of this build (an unknown name, missing, extra or ill-formed arguments).
std::function<void(Input&)> DecodeInputFeed(const nlohmann::json& call, std::string& problem);

template <auto Feed, class... A>
void Input::Tell(const A&... args) {
    if (listener_) listener_(EncodeInputFeed<Feed>(args...));
}
