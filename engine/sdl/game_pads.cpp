/*
 * Turns SDL's controller events into named button and axis calls on the input, for several
 * controllers at once. Handle opens a controller when it is announced and keeps what it holds in
 * pads_, under the instance id its later events carry; Remove reads that record to let go of what
 * was still pressed or tilted. Each entry in pads_ stands for one open reference, given back
 * through the driver on removal or in the destructor.
 */
#include "engine/sdl/game_pads.h"

#include <algorithm>
#include <utility>

#include "engine/core/input.h"

namespace {
class SdlPadDriver : public GamePads::Driver {
public:
    std::optional<SDL_JoystickID> Open(int deviceIndex) override {
        if (SDL_IsGameController(deviceIndex) == SDL_FALSE) return std::nullopt;
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (pad == nullptr) return std::nullopt;
        // A device index shifts as controllers come and go, so the instance id is what callers
        // keep.
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    }
    void Close(SDL_JoystickID id) override {
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id)) {
            SDL_GameControllerClose(pad);
        }
    }
};

float AxisValue(Sint16 raw) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back
    // to -1.
    return std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
}
}  // namespace

std::unique_ptr<GamePads::Driver> GamePads::SdlDriver() {
    return std::make_unique<SdlPadDriver>();
}

GamePads::GamePads(std::unique_ptr<Driver> driver) : driver_(std::move(driver)) {}

GamePads::~GamePads() {
    for (const auto& [id, pad] : pads_) driver_->Close(id);
}

// Leaves `id` itself out, so the answer is the same whether or not its own entry is already erased
// or updated.
bool GamePads::HeldByAnother(SDL_JoystickID id, const std::string& button) const {
    return std::any_of(pads_.begin(), pads_.end(), [id, &button](const auto& entry) {
        return entry.first != id && entry.second.held.contains(button);
    });
}

void GamePads::Remove(SDL_JoystickID id, Input& input) {
    const auto it = pads_.find(id);
    if (it == pads_.end()) return;
    // Moved out first, because the erase destroys the entry while the loops below still need its
    // buttons and axes.
    const Pad pad = std::move(it->second);
    pads_.erase(it);
    driver_->Close(id);
    for (const std::string& button : pad.held) {
        if (!HeldByAnother(id, button)) input.PadButtonUp(button);
    }
    for (const auto& [axis, value] : pad.axes) {
        if (value != 0) input.PadAxis(axis, 0);
    }
}

bool GamePads::Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // For this event `which` is a device index; for the others handled here it is an
            // instance id.
            const std::optional<SDL_JoystickID> id = driver_->Open(e.cdevice.which);
            if (!id) return true;
            // SDL may announce a controller twice at start; each open takes a reference of its
            // own, so the second is given back at once.
            if (!pads_.try_emplace(*id).second) driver_->Close(*id);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            Remove(e.cdevice.which, input);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto it = pads_.find(e.cbutton.which);
            const char* name = SDL_GameControllerGetStringForButton(
                static_cast<SDL_GameControllerButton>(e.cbutton.button));
            // Events from a controller that is not open, or for a button SDL has no name for, are
            // taken but change nothing.
            if (it == pads_.end() || name == nullptr) return true;
            if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                it->second.held.insert(name);
                input.PadButtonDown(name);
            } else {
                it->second.held.erase(name);
                // With "a" held on two controllers, the first release sends nothing and the second
                // sends the button up.
                if (!HeldByAnother(it->first, name)) input.PadButtonUp(name);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const auto it = pads_.find(e.caxis.which);
            const char* name = SDL_GameControllerGetStringForAxis(
                static_cast<SDL_GameControllerAxis>(e.caxis.axis));
            if (it == pads_.end() || name == nullptr) return true;
            const float value = AxisValue(e.caxis.value);
            it->second.axes[name] = value;
            input.PadAxis(name, value);
            return true;
        }
        default:
            return false;
    }
}
