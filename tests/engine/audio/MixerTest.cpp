// Mixer files: groups found by name, volumes down the tree, and clear refusals; routing a source
// to a group from a scene file's text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"

namespace zv {
namespace {

// nlohmann::json::parse throws on text that is not JSON, so each text must be well-formed; what is
// tested is fromJson refusing the shape, with a null result and its reason in error.
std::shared_ptr<AudioMixer> mixer(const char* text, std::string& error) {
    return AudioMixer::fromJson(nlohmann::json::parse(text), error);
}

TEST(AudioMixerTest, GroupsAreFoundByNameAndFeedIntoMaster) {
    std::string error;
    auto m = mixer(R"({"groups": ["Master", "Music", "Effects", {"name": "collisions", "parent": "Effects", "volume": 0.5}]})",
                   error);
    ASSERT_TRUE(m) << error;
    auto collisions = m->findGroup("collisions");
    ASSERT_TRUE(collisions);
    EXPECT_EQ(collisions->parent()->name(), "Effects");
    // Music is written as a bare name with no parent, and loading hangs it under Master.
    EXPECT_EQ(m->findGroup("Music")->parent()->name(), "Master");
    EXPECT_FALSE(m->findGroup("Master")->parent());
    EXPECT_FALSE(m->findGroup("Voices"));
    m->findGroup("Master")->setVolume(0.8f);
    m->findGroup("Effects")->setVolume(0.5f);
    // Own 0.5, Effects 0.5 and Master 0.8 give 0.2. Both parents were changed after collisions was
    // fetched, so the product has to follow their present volumes.
    EXPECT_FLOAT_EQ(collisions->effectiveVolume(), 0.5f * 0.5f * 0.8f);
    m->findGroup("Effects")->setVolume(7.0f);  // clamped
    EXPECT_FLOAT_EQ(m->findGroup("Effects")->volume(), 1.0f);
}

TEST(AudioMixerTest, RefusesMalformedMixers) {
    // reason is only a fragment of the message. The number in groups/2 counts from zero, so it is
    // the third entry. A parent has to stand earlier in the list: "a" naming "b" is refused
    // although "b" follows.
    const struct {
        const char* text;
        const char* reason;
    } rows[] = {
        {R"([])", "\"groups\" list"},
        {R"({"groups": "Master"})", "\"groups\" list"},
        {R"({"groups": [3]})", "groups/0: a group is a name"},
        {R"({"groups": ["Master", "Music", "Music"]})", "groups/2: the group \"Music\" is listed twice"},
        {R"({"groups": [{"name": "a", "parent": "b"}, "b"]})", "not a group listed before it"},
        {R"({"groups": [{"name": "a", "volume": 2}]})", "from 0 to 1"},
        {R"({"groups": [""]})", "needs a name"},
    };
    for (const auto& r : rows) {
        // A fresh string per row, so a message left by the row before cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(mixer(r.text, error)) << r.text;
        EXPECT_NE(error.find(r.reason), std::string::npos) << r.text << ": " << error;
    }
}

TEST(AudioMixerTest, TheGameMixerFileLoads) {
    std::string error;
    auto m = AudioMixer::load(std::string(ZV_SOURCE_DIR) + "/content/audio/main.mixer.json", error);
    ASSERT_TRUE(m) << error;
    for (const char* g : {"Master", "Music", "Effects", "collisions"}) EXPECT_TRUE(m->findGroup(g)) << g;
}

}  // namespace
}  // namespace zv
