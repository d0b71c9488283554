// Game controllers coming and going: each is opened as it is plugged in and closed as it is pulled
// out, its buttons and axes reach the input by SDL's names, and one pulled out lets go of what it
// held. A stand-in driver plays the controllers, so no device is needed.
#include "engine/sdl/game_pads.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/input.h"

namespace {
// Devices by index, each with the instance id it opens as; what was opened and closed, in order.
struct PadLog {
    std::map<int, SDL_JoystickID> devices;
    std::vector<int> opened;
    std::vector<SDL_JoystickID> closed;
};

class StandInDriver : public GamePads::Driver {
public:
    explicit StandInDriver(PadLog& log) : log_(log) {}
    std::optional<SDL_JoystickID> Open(int deviceIndex) override {
        log_.opened.push_back(deviceIndex);
        const auto it = log_.devices.find(deviceIndex);
        if (it == log_.devices.end()) return std::nullopt;
        return it->second;
    }
    void Close(SDL_JoystickID id) override { log_.closed.push_back(id); }

private:
    PadLog& log_;
};

SDL_Event Device(Uint32 type, Sint32 which) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = which;
    return e;
}

SDL_Event Button(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

SDL_Event Axis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

class GamePadsTest : public ::testing::Test {
protected:
    GamePadsTest() { log.devices = {{0, 7}, {1, 9}}; }

    bool Handle(const SDL_Event& e) { return pads->Handle(e, input); }

    PadLog log;
    std::unique_ptr<GamePads> pads =
        std::make_unique<GamePads>(std::make_unique<StandInDriver>(log));
    Input input;
};

TEST_F(GamePadsTest, APadPluggedInIsOpenedAndItsButtonsAndStickReachTheInputByName) {
    EXPECT_TRUE(Handle(Device(SDL_CONTROLLERDEVICEADDED, 0)));
    EXPECT_EQ(log.opened, std::vector<int>{0});
    EXPECT_EQ(pads->open(), 1u);

    const std::pair<SDL_GameControllerButton, const char*> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, "a"},
        {SDL_CONTROLLER_BUTTON_B, "b"},
        {SDL_CONTROLLER_BUTTON_START, "start"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "dpup"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "dpleft"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "rightshoulder"}};
    for (const auto& [button, name] : buttons) {
        Handle(Button(SDL_CONTROLLERBUTTONDOWN, 7, button));
        EXPECT_TRUE(input.GetPadButtonDown(name)) << name;
        EXPECT_TRUE(input.GetPadButton(name)) << name;
        Handle(Button(SDL_CONTROLLERBUTTONUP, 7, button));
        EXPECT_FALSE(input.GetPadButton(name)) << name;
    }
    Handle(Axis(7, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    Handle(Axis(7, SDL_CONTROLLER_AXIS_LEFTY, -32768));
    EXPECT_FLOAT_EQ(input.padAxis("leftx"), 1.f);
    EXPECT_FLOAT_EQ(input.padAxis("lefty"), -1.f);
}

TEST_F(GamePadsTest, APadPulledOutIsClosedAndLetsGoOfItsButtonsAndStick) {
    Handle(Device(SDL_CONTROLLERDEVICEADDED, 0));
    Handle(Button(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    Handle(Axis(7, SDL_CONTROLLER_AXIS_LEFTX, -20000));
    input.EndFrame();
    ASSERT_TRUE(input.GetPadButton("dpright"));

    EXPECT_TRUE(Handle(Device(SDL_CONTROLLERDEVICEREMOVED, 7)));
    EXPECT_EQ(log.closed, std::vector<SDL_JoystickID>{7});
    EXPECT_EQ(pads->open(), 0u);
    EXPECT_FALSE(input.GetPadButton("dpright"));
    EXPECT_EQ(input.padAxis("leftx"), 0.f);
    // Its events still on the way are nobody's now.
    Handle(Button(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_A));
    EXPECT_FALSE(input.GetPadButtonDown("a"));
    // Plugged back in, it plays again.
    Handle(Device(SDL_CONTROLLERDEVICEADDED, 0));
    Handle(Button(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(input.GetPadButtonDown("a"));
}

TEST_F(GamePadsTest, TwoPadsPlayAsOneAndOnePulledOutLeavesWhatTheOtherHolds) {
    Handle(Device(SDL_CONTROLLERDEVICEADDED, 0));
    Handle(Device(SDL_CONTROLLERDEVICEADDED, 1));
    Handle(Button(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_A));
    Handle(Button(SDL_CONTROLLERBUTTONDOWN, 9, SDL_CONTROLLER_BUTTON_A));
    Handle(Button(SDL_CONTROLLERBUTTONUP, 7, SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(input.GetPadButton("a"));
    Handle(Device(SDL_CONTROLLERDEVICEREMOVED, 7));
    EXPECT_TRUE(input.GetPadButton("a"));
    Handle(Device(SDL_CONTROLLERDEVICEREMOVED, 9));
    EXPECT_FALSE(input.GetPadButton("a"));
}

TEST_F(GamePadsTest, ADeviceThatCannotBeOpenedOrIsAnnouncedTwiceLeavesOnePadOpen) {
    Handle(Device(SDL_CONTROLLERDEVICEADDED, 5));
    EXPECT_EQ(pads->open(), 0u);
    Handle(Device(SDL_CONTROLLERDEVICEADDED, 0));
    Handle(Device(SDL_CONTROLLERDEVICEADDED, 0));
    EXPECT_EQ(pads->open(), 1u);
    // The second open's reference is given back at once; the pad stays open.
    EXPECT_EQ(log.closed, std::vector<SDL_JoystickID>{7});
    Handle(Device(SDL_CONTROLLERDEVICEREMOVED, 3));
    EXPECT_EQ(pads->open(), 1u);
}

TEST_F(GamePadsTest, OtherEventsAreNotItsAndPadsStillOpenAreClosedAtTheEnd) {
    Handle(Device(SDL_CONTROLLERDEVICEADDED, 0));
    Handle(Device(SDL_CONTROLLERDEVICEADDED, 1));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(Handle(key));
    pads.reset();
    EXPECT_EQ(log.closed, (std::vector<SDL_JoystickID>{7, 9}));
}
}  // namespace

namespace {
// Runs SDL's queued controller events through the pads.
void Pump(GamePads& pads, Input& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) pads.Handle(e, input);
}

// SDL's own driver, with one of SDL's virtual controllers plugged in and out: what a player's
// controller does, with no device on the machine.
TEST(GamePadsSdlTest, AVirtualControllerIsOpenedWhenPluggedInPlayedAndClosedWhenPulledOut) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // Nothing of an earlier test's is still on its way.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    GamePads pads(GamePads::SdlDriver());
    Input input;
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    Pump(pads, input);
    EXPECT_EQ(pads.open(), 1u);

    // The virtual controller's buttons and axes are numbered as SDL's game controller's.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickUpdate();
    Pump(pads, input);
    EXPECT_TRUE(input.GetPadButtonDown("a"));
    EXPECT_TRUE(input.GetPadButton("a"));
    EXPECT_FLOAT_EQ(input.padAxis("leftx"), 1.f);

    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    Pump(pads, input);
    EXPECT_EQ(pads.open(), 0u);
    EXPECT_FALSE(input.GetPadButton("a")) << "let go as it went";
    EXPECT_EQ(input.padAxis("leftx"), 0.f);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
}  // namespace
