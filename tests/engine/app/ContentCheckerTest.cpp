// The content check's rule for required fields that a prefab leaves to the file instancing it: set
// by the prefab or by the instance is fine; set by neither is one line at the instance, naming the
// instancing file, the instance and the object. A prefab no file instances, or one the game spawns
// itself, must set its required fields on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/ContentChecker.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

/// Names a prefab that the game makes copies of by itself.
class Spawner : public Component {
public:
    PrefabRef what;
};

// The lamp leaves its own label to whoever instances it; its bulb sets its own. The post holds a
// lamp on top and sets nothing of it.
const char* kLamp = R"({"prefab": {"name": "Lamp", "components": [{"type": "Recorder"}],
    "children": [{"name": "Bulb", "components": [{"type": "Recorder", "fields": {"label": "bulb"}}]}]}})";
const char* kPost = R"({"prefab": {"name": "Post", "children": [{"instance": "prefabs/lamp.json", "name": "Top"}]}})";

struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> prefabs;  // content path, text
    const char* objects;                                       // the scene's objects
    std::vector<std::string> expect;                           // every required-field line, sorted
};

class ContentCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestTypes();
        TypeRegistry::global().add<Spawner>("Spawner", [](TypeBuilder<Spawner>& t) { t.field("what", &Spawner::what); });
        log::setEchoToStderr(false);
    }
    void TearDown() override {
        log::setEchoToStderr(true);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    /// The required-field lines of a content folder holding `c`'s prefabs and scene "A".
    std::vector<std::string> check(const Case& c) {
        static int counter = 0;
        root_ = fs::temp_directory_path() / ("zv-check-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        write("scenes/A.json", std::string(R"({"scene": "A", "objects": )") + c.objects + "}");
        for (const auto& [path, text] : c.prefabs) write(path, text);
        std::vector<std::string> lines;
        for (const std::string& line : checkContent(root_))
            if (line.find("required field") != std::string::npos) lines.push_back(line);
        return lines;
    }

private:
    void write(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path, std::ios::binary) << text;
    }
    fs::path root_;
};

TEST_F(ContentCheckerTest, ARequiredFieldIsSetByThePrefabOrItsInstanceOrReportedAtTheInstance) {
    const std::pair<const char*, const char*> lamp{"prefabs/lamp.json", kLamp};
    const std::pair<const char*, const char*> post{"prefabs/post.json", kPost};
    const std::string lampAlone =
        "prefabs/lamp.json: /prefab/components/0/fields/label: required field \"label\" of Recorder is not set";
    const Case cases[] = {
        {"set by the instance", {lamp},
         R"([{"instance": "prefabs/lamp.json", "overrides": [{"path": "", "component": "Recorder", "fields": {"label": "a"}}]}])",
         {}},
        {"set by neither", {lamp}, R"([{"name": "Street", "children": [{"instance": "prefabs/lamp.json"}]}])",
         {"scenes/A.json: /objects/0/children/0: required field \"label\" of Recorder on /Street/Lamp is set neither by "
          "prefabs/lamp.json nor by its instance here"}},
        {"set to nothing by the instance", {lamp},
         R"([{"instance": "prefabs/lamp.json", "overrides": [{"path": "", "component": "Recorder", "fields": {"label": null}}]}])",
         {"scenes/A.json: /objects/0: required field \"label\" of Recorder on /Lamp is set neither by prefabs/lamp.json nor "
          "by its instance here"}},
        {"set by one of two instances", {lamp},
         R"([{"instance": "prefabs/lamp.json", "overrides": [{"path": "", "component": "Recorder", "fields": {"label": "a"}}]},
             {"instance": "prefabs/lamp.json", "name": "Right"}])",
         {"scenes/A.json: /objects/1: required field \"label\" of Recorder on /Right is set neither by prefabs/lamp.json nor "
          "by its instance here"}},
        {"nested, set by the outer instance", {lamp, post},
         R"([{"instance": "prefabs/post.json", "overrides": [{"path": "Top", "component": "Recorder", "fields": {"label": "a"}}]}])",
         {}},
        {"nested, set by neither", {lamp, post}, R"([{"instance": "prefabs/post.json"}])",
         {"scenes/A.json: /objects/0: required field \"label\" of Recorder on /Post/Top is set neither by prefabs/post.json "
          "nor by its instance here"}},
        {"the scene's own object", {}, R"([{"name": "Sign", "components": [{"type": "Recorder"}]}])",
         {"scenes/A.json: /objects/0/components/0/fields/label: required field \"label\" of Recorder is not set"}},
        {"a prefab no file instances", {lamp}, "[]", {lampAlone}},
        {"a prefab the game spawns as well", {lamp},
         R"([{"instance": "prefabs/lamp.json", "overrides": [{"path": "", "component": "Recorder", "fields": {"label": "a"}}]},
             {"name": "Factory", "components": [{"type": "Spawner", "fields": {"what": "prefabs/./lamp.json"}}]}])",
         {lampAlone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check(c), c.expect);
    }
}

}  // namespace
}  // namespace zv::test
