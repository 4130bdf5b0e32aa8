// Settings text as a user file would hold it, then every typed read of every key it set: no input
// may crash, and a number read back must be in its type's range.
#include <cmath>
#include <cstdlib>

#include "engine/core/Settings.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zv::fuzz::quiet();
    zv::Settings s;
    std::string error;
    if (!s.loadText(zv::fuzz::text(data, size), "fuzz.json", error)) return 0;
    for (const std::string& line : s.describe()) {
        const std::string key = line.substr(0, line.find(" = "));
        (void)s.getString(key);
        (void)s.getInt(key);
        (void)s.getBool(key);
        if (!std::isfinite(s.getFloat(key))) std::abort();
    }
    return 0;
}
