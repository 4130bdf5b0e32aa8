// The command line: the input split at NUL bytes into arguments. Parsing never exits or throws.
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zv::fuzz::quiet();
    std::vector<std::string> args{"zelvora"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    args.push_back(current);
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    zv::CommandLine cmd;
    std::string error;
    (void)zv::parseCommandLine(static_cast<int>(argv.size()), argv.data(), cmd, error);
    return 0;
}
