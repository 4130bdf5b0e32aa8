#include "engine/input/GamepadSet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace zv {

void GamepadSet::start(const std::string& mappingsFile) {
    if (started_) return;
    started_ = true;
    if (!mappingsFile.empty()) {
        int added = SDL_GameControllerAddMappingsFromFile(mappingsFile.c_str());
        if (added < 0)
            log::warningf("input: gamepad mappings '{}' could not be read: {}", mappingsFile, SDL_GetError());
        else
            log::infof("input: {} gamepad mappings from '{}'", added, mappingsFile);
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) deviceAdded(i);
}

void GamepadSet::stop() {
    for (auto& [id, pad] : pads_)
        if (pad.handle) SDL_GameControllerClose(pad.handle);
    pads_.clear();
    started_ = false;
}

void GamepadSet::resetAxes() {
    for (auto it = pads_.begin(); it != pads_.end();) {
        for (float& a : it->second.axes) a = 0.0f;
        if (it->second.handle) ++it;
        else it = pads_.erase(it);
    }
}

void GamepadSet::deviceAdded(int deviceIndex) {
    if (!started_ || !SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        log::warningf("input: gamepad {} could not be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    if (pads_.count(id)) {  // already open (the start-up scan and the added event both report it)
        SDL_GameControllerClose(handle);
        return;
    }
    Pad& pad = pads_[id];
    pad.handle = handle;
    if (SDL_GameControllerHasSensor(handle, SDL_SENSOR_ACCEL))
        pad.accel = SDL_GameControllerSetSensorEnabled(handle, SDL_SENSOR_ACCEL, SDL_TRUE) == 0;
    pad.rumble = SDL_GameControllerHasRumble(handle) == SDL_TRUE;
    const char* name = SDL_GameControllerName(handle);
    log::infof("input: gamepad connected: {}{}{}", name ? name : "(unnamed)", pad.accel ? " (with accelerometer)" : "",
               pad.rumble ? " (with rumble)" : "");
}

void GamepadSet::deviceRemoved(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    if (it->second.handle) SDL_GameControllerClose(it->second.handle);
    pads_.erase(it);
    log::info("input: gamepad disconnected");
}

void GamepadSet::axisMoved(SDL_JoystickID id, int axis, int value) {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
    // Synthesised events may name a pad that was never opened; it counts from its first event.
    pads_[id].axes[axis] = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

glm::vec2 GamepadSet::leftStick() const {
    glm::vec2 best{0.0f, 0.0f};
    for (const auto& [id, pad] : pads_) {
        glm::vec2 v{pad.axes[SDL_CONTROLLER_AXIS_LEFTX], -pad.axes[SDL_CONTROLLER_AXIS_LEFTY]};
        if (std::fabs(v.x) + std::fabs(v.y) > std::fabs(best.x) + std::fabs(best.y)) best = v;
    }
    return best;
}

glm::vec2 GamepadSet::steering(const StickResponse& response) const {
    glm::vec2 best{0.0f, 0.0f};
    for (const auto& [id, pad] : pads_) {
        glm::vec2 stick = shapeStick({pad.axes[SDL_CONTROLLER_AXIS_LEFTX], -pad.axes[SDL_CONTROLLER_AXIS_LEFTY]}, response);
        float triggers = shapeAxis(pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT], response) -
                         shapeAxis(pad.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT], response);
        glm::vec2 v{stick.x, std::clamp(stick.y + triggers, -1.0f, 1.0f)};
        if (std::fabs(v.x) > std::fabs(best.x)) best.x = v.x;
        if (std::fabs(v.y) > std::fabs(best.y)) best.y = v.y;
    }
    return best;
}

float GamepadSet::shapedAxis(int axis, const StickResponse& response) const {
    float best = 0.0f;
    for (const auto& [id, pad] : pads_) {
        float v = 0.0f;
        if (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY) {
            glm::vec2 s = shapeStick({pad.axes[SDL_CONTROLLER_AXIS_LEFTX], pad.axes[SDL_CONTROLLER_AXIS_LEFTY]}, response);
            v = axis == SDL_CONTROLLER_AXIS_LEFTX ? s.x : s.y;
        } else if (axis == SDL_CONTROLLER_AXIS_RIGHTX || axis == SDL_CONTROLLER_AXIS_RIGHTY) {
            glm::vec2 s = shapeStick({pad.axes[SDL_CONTROLLER_AXIS_RIGHTX], pad.axes[SDL_CONTROLLER_AXIS_RIGHTY]}, response);
            v = axis == SDL_CONTROLLER_AXIS_RIGHTX ? s.x : s.y;
        } else if (axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX) {
            v = shapeAxis(pad.axes[axis], response);
        }
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

int GamepadSet::rumble(float low, float high, uint32_t milliseconds) {
    auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f + 0.5f); };
    int taken = 0;
    for (auto& [id, pad] : pads_) {
        if (!pad.handle || !pad.rumble) continue;
        if (SDL_GameControllerRumble(pad.handle, motor(low), motor(high), milliseconds) == 0) ++taken;
    }
    return taken;
}

bool GamepadSet::accelerometer(glm::vec3& out) const {
    for (const auto& [id, pad] : pads_) {
        if (!pad.accel || !pad.handle) continue;
        float data[3] = {};
        if (SDL_GameControllerGetSensorData(pad.handle, SDL_SENSOR_ACCEL, data, 3) == 0) {
            out = {data[0], data[1], data[2]};
            return true;
        }
    }
    return false;
}

}  // namespace zv
