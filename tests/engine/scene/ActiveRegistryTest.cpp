// The per-type list of enabled and active components that frame systems walk instead of scanning
// the world: what a walk sees when components come, go, are disabled, destroyed during the walk
// itself, or unloaded with their scene.
#include <functional>

#include "SceneTestSupport.h"
#include "engine/scene/ActiveRegistry.h"

namespace zv::test {
namespace {

class Listed : public Component {
    size_t slot_ = static_cast<size_t>(-1);

public:
    using Registry = ActiveRegistry<Listed, &Listed::slot_>;
    static Registry& active() {
        static Registry r;
        return r;
    }
    ~Listed() override { active().remove(this); }
    void onEnabled() override { active().add(this); }
    void onDisabled() override { active().remove(this); }

    std::string label;
    /// Runs when a walk reaches this component.
    std::function<void(Listed&)> onVisit;
};

class ActiveRegistryTest : public WorldTest {
protected:
    Listed& make(const std::string& label, GameObject* parent = nullptr) {
        auto& l = world().createObject(label, parent).addComponent<Listed>();
        l.label = label;
        return l;
    }
    /// Labels in the order one walk of this world visits them (running each visit's action).
    std::vector<std::string> walk() {
        std::vector<std::string> seen;
        Listed::active().forEach(world(), [&](Listed& l) {
            seen.push_back(l.label);
            if (l.onVisit) l.onVisit(l);
        });
        return seen;
    }
    using Labels = std::vector<std::string>;
};

TEST_F(ActiveRegistryTest, WalksActiveComponentsInTheOrderTheyBecameActive) {
    make("a");
    Listed& b = make("b");
    make("c");
    EXPECT_EQ(walk(), (Labels{"a", "b", "c"}));

    // Disabled: gone at once. Enabled again: it joins at the end.
    b.setEnabled(false);
    EXPECT_EQ(walk(), (Labels{"a", "c"}));
    b.setEnabled(true);
    EXPECT_EQ(walk(), (Labels{"a", "c", "b"}));

    // An inactive parent takes its children's components out; activating it brings them back.
    GameObject& panel = world().createObject("panel");
    make("d", &panel);
    panel.setActive(false);
    EXPECT_EQ(walk(), (Labels{"a", "c", "b"}));
    panel.setActive(true);
    EXPECT_EQ(walk(), (Labels{"a", "c", "b", "d"}));
    // Enabling an enabled component twice does not list it twice.
    b.setEnabled(true);
    EXPECT_EQ(walk(), (Labels{"a", "c", "b", "d"}));
}

TEST_F(ActiveRegistryTest, ChangesDuringAWalk) {
    Listed& a = make("a");
    Listed& b = make("b");
    Listed& c = make("c");
    Listed& d = make("d");
    // a destroys itself at once, b destroys c (not yet visited) at once, d disables itself and
    // enables a newcomer: the newcomer waits for the next walk, as a snapshot taken at the start would.
    a.onVisit = [this](Listed& self) { world().destroy(self.gameObject(), true); };
    b.onVisit = [this, &c](Listed&) { world().destroy(c.gameObject(), true); };
    Listed* late = nullptr;
    d.onVisit = [&](Listed& self) {
        self.onVisit = nullptr;
        self.setEnabled(false);
        late = &make("late");
    };
    EXPECT_EQ(walk(), (Labels{"a", "b", "d"}));
    b.onVisit = nullptr;
    EXPECT_EQ(walk(), (Labels{"b", "late"}));
    ASSERT_NE(late, nullptr);

    // Destroyed at the end of the frame: still walked until then, never after.
    world().destroy(b.gameObject());
    EXPECT_EQ(walk(), (Labels{"b", "late"}));
    frames(1);
    EXPECT_EQ(walk(), (Labels{"late"}));
}

TEST_F(ActiveRegistryTest, NestedWalksSeeTheSameList) {
    Listed& a = make("a");
    make("b");
    Labels inner;
    a.onVisit = [&](Listed& self) {
        self.onVisit = nullptr;
        world().destroy(self, true);  // a hole the inner walk must not close under the outer one
        inner = walk();
    };
    EXPECT_EQ(walk(), (Labels{"a", "b"}));
    EXPECT_EQ(inner, (Labels{"b"}));
    EXPECT_EQ(walk(), (Labels{"b"}));
}

TEST_F(ActiveRegistryTest, SceneUnloadEmptiesItAndEachWorldWalksItsOwn) {
    writeScene("A", R"([{"name": "anchor", "components": []}])");
    writeScene("B", R"([])");
    ASSERT_TRUE(world().loadSceneNow("A"));
    make("scene");
    GameObject& kept = make("kept").gameObject();
    world().keepAcrossLoads(kept);
    EXPECT_EQ(walk(), (Labels{"scene", "kept"}));
    ASSERT_TRUE(world().loadSceneNow("B"));
    EXPECT_EQ(walk(), (Labels{"kept"}));

    // Another world's components are not this world's, and leave the list when that world goes
    // (a world torn down runs no disabled hooks, so the destructor has to do it).
    {
        World other(library_);
        other.createObject("other").addComponent<Listed>().label = "other";
        EXPECT_EQ(walk(), (Labels{"kept"}));
        EXPECT_EQ(Listed::active().size(), 2u);
    }
    EXPECT_EQ(Listed::active().size(), 1u);
    world_.reset();
    EXPECT_EQ(Listed::active().size(), 0u);
}

}  // namespace
}  // namespace zv::test
