// A world's services: provided ones are only pointed at, owned ones are destroyed last made first
// gone, and a component torn down with its world can still reach a service.
#include <stdexcept>

#include "SceneTestSupport.h"
#include "engine/scene/ServiceRegistry.h"

namespace zv::test {
namespace {

struct Counter {
    int value = 0;
};

/// Writes its name into a shared list when destroyed, to show the order.
struct Tracked {
    Tracked(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    ~Tracked() { log_.push_back(name_); }
    std::vector<std::string>& log_;
    std::string name_;
};
struct OtherTracked : Tracked {
    using Tracked::Tracked;
};

TEST(ServiceRegistryTest, ProvidedServiceIsFoundAndCanBeRemoved) {
    ServiceRegistry r;
    Counter c;
    EXPECT_EQ(r.find<Counter>(), nullptr);
    r.provide(&c);
    ASSERT_EQ(r.find<Counter>(), &c);
    r.get<Counter>().value = 3;
    EXPECT_EQ(c.value, 3);
    r.provide<Counter>(nullptr);
    EXPECT_FALSE(r.has<Counter>());
}

TEST(ServiceRegistryTest, OwnedServicesGoLastMadeFirstGone) {
    std::vector<std::string> gone;
    {
        ServiceRegistry r;
        r.emplace<Tracked>(gone, "first");
        r.emplace<OtherTracked>(gone, "second");
        EXPECT_TRUE(gone.empty());
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"second", "first"}));
}

TEST(ServiceRegistryTest, ReplacingAnOwnedServiceDestroysTheOldOne) {
    std::vector<std::string> gone;
    ServiceRegistry r;
    r.emplace<Tracked>(gone, "old");
    Tracked& now = r.emplace<Tracked>(gone, "new");
    EXPECT_EQ(gone, (std::vector<std::string>{"old"}));
    EXPECT_EQ(r.find<Tracked>(), &now);
    Tracked outside(gone, "outside");
    r.provide(&outside);
    EXPECT_EQ(gone, (std::vector<std::string>{"old", "new"}));
}

TEST(ServiceRegistryTest, MissingServiceIsReportedByType) {
    ServiceRegistry r;
    try {
        r.get<Counter>();
        FAIL() << "no throw";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Counter"), std::string::npos) << e.what();
    }
}

/// Counts up in the world's counter as it is destroyed.
class CountsOnTeardown : public Component {
public:
    ~CountsOnTeardown() override {
        if (auto* c = world().service<Counter>()) ++c->value;
    }
};

/// Copies the counter out when the registry destroys it.
struct CounterReport {
    CounterReport(Counter& c, int& out) : c_(c), out_(out) {}
    ~CounterReport() { out_ = c_.value; }
    Counter& c_;
    int& out_;
};

TEST(ServiceRegistryTest, ComponentsReachServicesWhileTheWorldIsTornDown) {
    int seen = 0;
    {
        World world;
        Counter& c = world.services().emplace<Counter>();
        world.createObject("a").addComponent<CountsOnTeardown>();
        world.createObject("b").addComponent<CountsOnTeardown>();
        world.frame(1.0 / 60.0);
        // Read just before the registry goes: the objects are gone by then.
        world.services().emplace<CounterReport>(c, seen);
    }
    EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace zv::test
