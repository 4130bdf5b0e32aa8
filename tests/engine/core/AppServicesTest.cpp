/*
 * Runs one world's AppServices through opening addresses, sharing text and quitting, with a
 * recording launcher in place of a real program. Each accepted address arrives at the launcher as
 * an argument list, which the test keeps in launched and compares with the table. The control and
 * settings have to be bound, and the launcher set, before the first address is tried. The launcher
 * and the notice handler hold references to locals declared after the world, which die before it,
 * so both are cleared and the service unbound at the end.
 */
#include <gtest/gtest.h>

#include "engine/app/AppServices.h"
#include "engine/app/Services.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/World.h"

namespace zv {
namespace {

TEST(AppServicesTest, OnlyWebAddressesAreOpenedAndNeverThroughAShell) {
    struct Case {
        const char* url;
        bool opens;
    };
    // The refused rows cover other schemes, a blank, shell characters with a newline, a host that
    // begins with a dash, a missing host and an empty text.
    const Case cases[] = {
        {"https://store.example/store/apps/details?id=com.zelvora.game", true},
        {"http://example.org/privacy", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/$(reboot)\n", false},
        {"https://-oProxyCommand=x", false},
        {"https://", false},
        {"", false},
    };
    log::setEchoToStderr(false);
    AppControl control;
    Settings settings;
    settings.set("applicationId", "com.zelvora.game");
    World world;
    auto& s = AppServices::of(world);
    s.bind(&control, &settings, true);
    std::vector<std::vector<std::string>> launched;
    s.setLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The count goes 0, 1, 2 over the two accepted rows and must stay at 2 for the seven
        // refused ones.
        size_t before = launched.size();
        EXPECT_EQ(s.openUrl(c.url), c.opens);
        EXPECT_EQ(launched.size(), before + (c.opens ? 1 : 0));
        if (c.opens) {
            // Comparing the whole list shows the address is one argument of its own, with no
            // command line to be split.
            EXPECT_EQ(launched.back(), (std::vector<std::string>{"xdg-open", c.url}));
        }
    }
    EXPECT_EQ(s.applicationIdentifier(), "com.zelvora.game");
    std::string notice;
    s.setNoticeHandler([&](const std::string& n) { notice = n; });
    EXPECT_TRUE(s.shareText("Zelvora", "I parked it in one go!"));
    EXPECT_EQ(s.lastShareIntent().action, "ACTION_SEND");
    EXPECT_EQ(s.lastShareIntent().type, "text/plain");
    EXPECT_EQ(s.lastShareIntent().subject, "Zelvora");
    EXPECT_EQ(s.lastShareIntent().text, "I parked it in one go!");
    EXPECT_EQ(notice, AppServices::kCopiedNotice);
    s.setNoticeHandler({});
    s.quit();
    EXPECT_TRUE(control.quitRequested());
    s.setLauncher({});
    s.bind(nullptr, nullptr, true);
    log::setEchoToStderr(true);
}

}  // namespace
}  // namespace zv
