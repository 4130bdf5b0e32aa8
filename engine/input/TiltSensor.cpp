/*
 * Finds the machine's accelerometer and reads it through SDL, whose sensor subsystem must be
 * running before open() can succeed.
 */
#include "engine/input/TiltSensor.h"

#include "engine/core/Log.h"

namespace zv {

bool TiltSensor::open() {
    if (sensor_) return true;
    if (!SDL_WasInit(SDL_INIT_SENSOR)) return false;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        // A sensor that fails to open is passed over and the search goes on.
        sensor_ = SDL_SensorOpen(i);
        if (sensor_) {
            const char* name = SDL_SensorGetName(sensor_);
            log::infof("input: accelerometer found: {}", name ? name : "(unnamed)");
            return true;
        }
    }
    return false;
}

void TiltSensor::close() {
    if (sensor_) SDL_SensorClose(sensor_);
    // Clearing the pointer lets the destructor call close() again harmlessly.
    sensor_ = nullptr;
}

bool TiltSensor::read(glm::vec3& out) const {
    if (!sensor_) return false;
    float data[3] = {};
    if (SDL_SensorGetData(sensor_, data, 3) != 0) return false;
    out = {data[0], data[1], data[2]};
    return true;
}

}  // namespace zv
