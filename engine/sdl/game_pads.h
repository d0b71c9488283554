#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

class Input;

// The game controllers plugged in: each is opened as it comes (SDL_CONTROLLERDEVICEADDED, also
// sent for those present at start) and closed as it goes, and its buttons and axes reach the input
// by SDL's names. A controller pulled out lets go of whatever it held, so a stick leaning at that
// moment does not keep the focus moving.
class GamePads {
public:
    // Opens and closes controllers: SDL's game controller calls, or a test's stand-in.
    class Driver {
    public:
        virtual ~Driver() = default;
        // Opens the controller at `deviceIndex`; the id its events carry, or none when it cannot
        // be opened (it is no game controller SDL knows, or went away already).
        virtual std::optional<SDL_JoystickID> Open(int deviceIndex) = 0;
        virtual void Close(SDL_JoystickID id) = 0;
    };
    // SDL's own, for a run with a window.
    static std::unique_ptr<Driver> SdlDriver();

    explicit GamePads(std::unique_ptr<Driver> driver);
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    // Takes a controller event to the input; false for any other kind of event.
    bool Handle(const SDL_Event& e, Input& input);
    size_t open() const { return pads_.size(); }

private:
    struct Pad {
        std::set<std::string> held;
        std::map<std::string, float> axes;
    };
    void Remove(SDL_JoystickID id, Input& input);
    bool HeldByAnother(SDL_JoystickID id, const std::string& button) const;

    std::unique_ptr<Driver> driver_;
    std::map<SDL_JoystickID, Pad> pads_;
};
