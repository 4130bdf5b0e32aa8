#pragma once
// Shared by the fuzz targets: a quiet log, and the input as text or bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace zv::fuzz {

inline void quiet() {
    static const bool once = [] {
        log::setEchoToStderr(false);
        return true;
    }();
    (void)once;
    log::clearHistory();  // the kept lines would otherwise grow for the whole run
}

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline std::vector<uint8_t> bytes(const uint8_t* data, size_t size) { return {data, data + size}; }

}  // namespace zv::fuzz
