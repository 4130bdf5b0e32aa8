// Script text through the step parser: every accepted script has only known steps with checked
// arguments; nothing may crash however deep or odd the text is.
#include "engine/app/ScriptRunner.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zv::fuzz::quiet();
    zv::ScriptRunner runner;
    std::string error;
    (void)runner.loadText(std::string(zv::fuzz::text(data, size)), "fuzz.json", error);
    return 0;
}
