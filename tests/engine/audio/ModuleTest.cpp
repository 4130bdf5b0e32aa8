// The audio module as the application starts it: headless runs play through OpenAL Soft's null
// output, a player's own driver choice is kept, and no usable device means a silent game, not a
// failed one.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string probeProgram() {
    for (const char* rel : {"/audio_module_probe", "/tests/audio_module_probe"}) {
        std::filesystem::path p = std::string(ZV_TEST_BINARY_DIR) + rel;
        if (std::filesystem::exists(p)) return p.string();
    }
    return {};
}

// Runs the probe with an environment prefix; returns its standard output (and the log when asked).
std::string runProbe(const std::string& env, bool withLog = false, const std::string& args = "") {
    std::string program = probeProgram();
    EXPECT_FALSE(program.empty()) << "audio_module_probe not built in " << ZV_TEST_BINARY_DIR;
    std::string cmd = "env " + env + " " + program + " " + args + (withLog ? " 2>&1" : " 2>/dev/null");
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 256> buf{};
        while (fgets(buf.data(), buf.size(), p)) out += buf.data();
        EXPECT_EQ(pclose(p), 0) << out;
    }
    return out;
}

TEST(AudioModuleTest, HeadlessRunsUseTheNullOutput) {
    // OpenAL Soft's own log names the outputs it set up for playback.
    std::string out = runProbe("-u ALSOFT_DRIVERS ALSOFT_LOGLEVEL=3", true);
    EXPECT_NE(out.find("Added \"null\" for playback"), std::string::npos) << out;
    EXPECT_EQ(out.find("Added \"pulse\" for playback"), std::string::npos) << out;
    EXPECT_EQ(out.find("Added \"alsa\" for playback"), std::string::npos) << out;
    EXPECT_EQ(out.find("device: none"), std::string::npos) << out;
    EXPECT_NE(out.find("pause-service: yes"), std::string::npos) << out;
    EXPECT_NE(out.find("played: yes"), std::string::npos) << out;
}

TEST(AudioModuleTest, NoUsableDeviceRunsSilent) {
    // The player's own driver setting is kept even when headless; here it names no real driver.
    std::string out = runProbe("ALSOFT_DRIVERS=no-such-driver");
    EXPECT_NE(out.find("device: none"), std::string::npos) << out;
    EXPECT_NE(out.find("pause-service: yes"), std::string::npos) << out;
    EXPECT_NE(out.find("played: yes"), std::string::npos) << out;  // sounds still keep time
}

TEST(AudioModuleTest, AWindowedRunOpensItsDeviceWhileTheOtherModulesStart) {
    // The device opens on a thread of its own from the prepare step; the system made after takes it.
    std::string out = runProbe("ALSOFT_DRIVERS=null", false, "--windowed");
    EXPECT_NE(out.find("device: "), std::string::npos) << out;
    EXPECT_EQ(out.find("device: none"), std::string::npos) << out;
    EXPECT_NE(out.find("played: yes"), std::string::npos) << out;
    // And one that cannot open a device still runs, silent.
    out = runProbe("ALSOFT_DRIVERS=no-such-driver", false, "--windowed");
    EXPECT_NE(out.find("device: none"), std::string::npos) << out;
    EXPECT_NE(out.find("played: yes"), std::string::npos) << out;
}

}  // namespace
