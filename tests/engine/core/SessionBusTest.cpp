// Where the session has no message bus, SDL must not make libdbus fork the game to start one.
#include <gtest/gtest.h>

#include "engine/core/SessionBus.h"

namespace zv {
namespace {

// The expected text is the address to set, and an empty one means that nothing needs setting. In
// the last row the probe would answer yes, but the runtime folder is empty too, so there is no
// path to ask about.
TEST(SessionBusTest, OnlyASessionWithoutABusGetsTheAddressThatFailsAtOnce) {
    struct Case {
        const char* what;
        const char* address;
        const char* runtimeDir;
        bool socketThere;
        const char* expected;
    };
    const Case cases[] = {
        {"an address given is kept", "unix:path=/run/user/1000/bus", nullptr, false, ""},
        {"the runtime folder's bus is used by libdbus itself", nullptr, "/run/user/1000", true, ""},
        {"a runtime folder without a bus", nullptr, "/run/user/1000", false, "disabled:"},
        {"no runtime folder", nullptr, nullptr, false, "disabled:"},
        {"an empty address counts as none", "", "", true, "disabled:"},
    };
    for (const Case& c : cases) {
        std::string asked;
        // The probe replaces a look at the real file system: it records the path and answers from
        // the table, so the result doesn't depend on the machine.
        std::string set = sessionbus::addressToSet(c.address, c.runtimeDir, [&](const std::string& path) {
            asked = path;
            return c.socketThere;
        });
        EXPECT_EQ(set, c.expected) << c.what;
        // The path is compared only in rows where the lookup has to reach the runtime folder.
        if (c.runtimeDir && *c.runtimeDir && !(c.address && *c.address))
            EXPECT_EQ(asked, std::string(c.runtimeDir) + "/bus") << c.what;
    }
}

}  // namespace
}  // namespace zv
