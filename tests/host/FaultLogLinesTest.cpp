// The log lines the explorer takes for a fault, and the ones it lets pass.
#include <gtest/gtest.h>

#include "explore/FaultLogLines.h"

namespace {

using Kind = FaultLogLines::Kind;

TEST(FaultLogLines, TellsFaultsAndMissingTextsFromTheRest) {
    const struct {
        const char* line;
        Kind kind;
    } cases[] = {
        {"!!!! text \"globalstr131\" is not in ThornveilGlobal.json", Kind::UnresolvedText},
        {"!!!! text \"globalstr20\" has no kr text", Kind::UnresolvedText},
        {"!!!! text placeholders do not match their values: Wave %d", Kind::UnresolvedText},
        {"!!!! SaveData::getbagvalue index out of range: 40", Kind::Fault},
        {"Node::addChild: engine::Sprite already has a parent; not added", Kind::Fault},
        {"Director::runWithScene: a scene already runs; replacing it", Kind::Fault},
        {"View: touch 0 began twice; the first is cancelled", Kind::Fault},
        {"!!!! request code 12 registered twice: the first branch stays", Kind::Fault},
        {"!!!! EquipUpgradePopup: the result scene could not be built", Kind::Fault},
        // The town's countdown key missing is a missing text like any other.
        {"!!!! text \"globalstr679\" is not in ThornveilGlobal.json", Kind::UnresolvedText},
        {"!!!! text \"globalstr679\" has no en text", Kind::UnresolvedText},
        // An empty placeholder line is the town's own.
        {"!!!! text placeholders do not match their values: ", Kind::None},
        {"TextureCache: picture \"MainScene/story1.png\" missing; a 1520 x 300 placeholder stands in", Kind::None},
        {"!!!! GM->initnowtime : 1767225600", Kind::None},
        {"", Kind::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(FaultLogLines::of(c.line), c.kind);
    }
}

}  // namespace
