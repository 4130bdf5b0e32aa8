#pragma once
// The machine's own accelerometer through SDL's sensor API (tablets and convertibles have one;
// most desktops do not).
#include <SDL.h>

#include <glm/vec3.hpp>

namespace zv {

class TiltSensor {
public:
    TiltSensor() = default;
    TiltSensor(const TiltSensor&) = delete;
    TiltSensor& operator=(const TiltSensor&) = delete;
    ~TiltSensor() { close(); }

    /// Opens the first accelerometer when SDL's sensor subsystem is up; false when there is none.
    bool open();
    void close();
    bool isOpen() const { return sensor_ != nullptr; }
    /// The current reading in m/s^2 on SDL's axes; false when there is no sensor or it failed.
    bool read(glm::vec3& out) const;

private:
    SDL_Sensor* sensor_ = nullptr;
};

}  // namespace zv
