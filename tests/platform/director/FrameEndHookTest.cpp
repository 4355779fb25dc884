// The hooks that end each frame: which of them run when hooks are added or removed by a hook
// while the frame is being ended.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"

using namespace engine;
using Names = std::vector<std::string>;
using Ids = std::map<std::string, int>;
using Add = std::function<void(const std::string&)>;

namespace {

// Hooks A, B and C are added in that order; on the first frame one of them does `change`.
struct HookCase {
    const char* name;
    const char* changer;
    void (*change)(Director&, Ids& ids, const Add& add);
    Names firstFrame;
    Names secondFrame;
};

void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }

class FrameEndHooks : public ::testing::TestWithParam<HookCase> {};

TEST_P(FrameEndHooks, AFrameRunsTheHooksItStartedWith) {
    const HookCase& c = GetParam();
    testkit::Harness h;
    h.run(Scene::create());
    Director& director = h.director();
    Names ran;
    Ids ids;
    int frame = 0;
    Add add = [&](const std::string& name) {
        ids[name] = director.addFrameEndHook([&, name] {
            if (frame == 0 && name == c.changer) c.change(director, ids, add);
            // Read after the change: a hook that removed itself still holds what it captured.
            ran.push_back(name);
        });
    };
    for (const char* name : {"A", "B", "C"}) add(name);

    h.step();
    EXPECT_EQ(ran, c.firstFrame) << "first frame";
    ran.clear();
    frame = 1;
    h.step();
    EXPECT_EQ(ran, c.secondFrame) << "second frame";
    for (const auto& [name, id] : ids) director.removeFrameEndHook(id);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameEndHooks,
    ::testing::Values(
        HookCase{"NoChange", "A", [](Director&, Ids&, const Add&) {}, {"A", "B", "C"},
                 {"A", "B", "C"}},
        HookCase{"ARemovesALaterOne", "A",
                 [](Director& d, Ids& ids, const Add&) { d.removeFrameEndHook(ids["B"]); },
                 {"A", "B", "C"}, {"A", "C"}},
        HookCase{"ARemovesAnEarlierOne", "C",
                 [](Director& d, Ids& ids, const Add&) { d.removeFrameEndHook(ids["A"]); },
                 {"A", "B", "C"}, {"B", "C"}},
        HookCase{"AHookRemovesItself", "B",
                 [](Director& d, Ids& ids, const Add&) { d.removeFrameEndHook(ids["B"]); },
                 {"A", "B", "C"}, {"A", "C"}},
        HookCase{"AHookAddsOneThatStartsNextFrame", "A",
                 [](Director&, Ids&, const Add& add) { add("D"); }, {"A", "B", "C"},
                 {"A", "B", "C", "D"}},
        HookCase{"AHookRemovesEveryHook", "A",
                 [](Director& d, Ids&, const Add&) { d.removeAllFrameEndHooks(); },
                 {"A", "B", "C"}, {}}),
    [](const ::testing::TestParamInfo<HookCase>& info) { return std::string(info.param.name); });

}  // namespace
