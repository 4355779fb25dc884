/*
 * Checks the reading of skeletons without a scene: JSON text into bones, slots, skins, events and
 * animations, atlas text into pages and regions, and the loader that joins the two from files.
 * Some tests feed text straight to SkeletonJson or Atlas::parse, which answer unusable input with
 * null and a reason; others go through SkeletonLoader, which answers with empty data and a reason
 * instead. The loader's cache and the search paths of FileUtils are shared state, so what one test
 * leaves there can be met by the next one in the same run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonFixtures.h"
#include "engine/resources/FileUtils.h"
#include "skeleton/Atlas.h"
#include "skeleton/SkeletonJson.h"

using skeleton::Atlas;
using skeleton::SkeletonJson;

namespace {

struct DurationCase {
    const char* file;
    const char* animation;
    float duration;
};

// The suite below has no name generator, so gtest numbers its cases; this text, such as
// "fighter:idle", tells them apart in the output.
void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.file << ":" << c.animation; }

class AnimationDurations : public ::testing::TestWithParam<DurationCase> {};

TEST_P(AnimationDurations, AreTheTimeOfTheLastKeyOfAnyKind) {
    auto loaded = loadFixture(GetParam().file);
    // The error is asserted first because a failed load still returns data, only empty; the
    // failure would otherwise show up as a missing animation, with no cause given.
    ASSERT_TRUE(loaded.error.empty()) << loaded.error;
    const auto* anim = loaded.data->findAnimation(GetParam().animation);
    ASSERT_NE(anim, nullptr);
    EXPECT_FLOAT_EQ(anim->getDuration(), GetParam().duration);
}

// Attachment and event keys count as much as bone keys, so a duration taken from bone keys alone
// would cut the two dragon cases short. An animation with no key after time 0 is still found and
// lasts 0 s, as "still" does.
INSTANTIATE_TEST_SUITE_P(
    Skeleton, AnimationDurations,
    ::testing::Values(DurationCase{"fighter", "idle", 1.0f}, DurationCase{"fighter", "walk", 0.8f},
                      DurationCase{"fighter", "attackset2", 1.2f}, DurationCase{"fighter", "dead", 1.5f},
                      DurationCase{"fighter", "skill4", 1.4f}, DurationCase{"monster", "dead", 1.2f},
                      DurationCase{"dragon", "breath_start", 2.0f},  // last key is the event
                      DurationCase{"dragon", "breath", 1.4f},        // last key is an attachment key
                      DurationCase{"tower", "animation", 1.5f}, DurationCase{"banner", "start_fight", 1.5f},
                      DurationCase{"pet", "idle35", 1.0f}, DurationCase{"shapes", "still", 0.0f}));

TEST(SkeletonJson, ReadsTheFighterWithEverySlotTheDresserSets) {
    auto loaded = loadFixture("fighter");
    ASSERT_TRUE(loaded.error.empty()) << loaded.error;
    const auto& data = *loaded.data;
    EXPECT_EQ(data.getBones().size(), 9u);
    EXPECT_EQ(data.getSlots().size(), 41u);
    // A bone keeps its parent as an index into getBones(). The find functions return such indices,
    // with 0 or more meaning found, hence the casts and the EXPECT_GE checks.
    EXPECT_EQ(data.getBones()[static_cast<std::size_t>(data.findBone("head"))].parent, data.findBone("body"));
    for (const char* slot : {"helmet1", "helmet2", "w", "L_hand_copy", "R_wing", "cloak", "L_foot4", "body3"})
        EXPECT_GE(data.findSlot(slot), 0) << slot;
    const auto* skin = data.getDefaultSkin();
    ASSERT_NE(skin, nullptr);
    int wing = data.findSlot("L_wing");
    const auto* att = skin->find(wing, "L_shoulder2_21");
    ASSERT_NE(att, nullptr);
    EXPECT_FLOAT_EQ(att->width, 60.f);
    EXPECT_FLOAT_EQ(att->height, 50.f);
    EXPECT_NE(skin->find(data.findSlot("helmet1"), "helmet1_28_2"), nullptr);
    EXPECT_NE(skin->find(data.findSlot("body1"), "alpha"), nullptr);
    EXPECT_EQ(skin->find(data.findSlot("body1"), "body1_0"), nullptr);
    for (const char* e : {"attack", "walk", "diy", "skill1", "skill2", "skill3", "skill4"}) EXPECT_GE(data.findEvent(e), 0) << e;
    // These are the event's own defaults. An animation key can carry other values: attackset3
    // tells the same event with 3 and "set3", as the node tests hear.
    const auto& attack = data.getEvents()[static_cast<std::size_t>(data.findEvent("attack"))];
    EXPECT_EQ(attack.intValue, 1);
    EXPECT_FLOAT_EQ(attack.floatValue, 1.5f);
    EXPECT_EQ(attack.stringValue, "hit");
}

TEST(SkeletonJson, ReadsSkinsInTheObjectAndTheArrayForm) {
    auto monster = loadFixture("monster");  // skins keyed by name
    auto pet = loadFixture("pet");          // skins as a list of named entries
    ASSERT_TRUE(monster.error.empty() && pet.error.empty()) << monster.error << pet.error;
    ASSERT_NE(monster.data->getDefaultSkin(), nullptr);
    EXPECT_NE(monster.data->getDefaultSkin()->find(monster.data->findSlot("jaw"), "monster_jaw"), nullptr);
    EXPECT_EQ(pet.data->getSkins().size(), 38u);  // default, 1..35, 28_2, 30_2
    const auto* skin = pet.data->findSkin("28_2");
    ASSERT_NE(skin, nullptr);
    // The attachment's name and its picture are separate: the slot knows it as "pet", while `path`
    // names pet_28_2 as the picture this skin shows.
    const auto* att = skin->find(pet.data->findSlot("pet"), "pet");
    ASSERT_NE(att, nullptr);
    EXPECT_EQ(att->path, "pet_28_2");
    EXPECT_FLOAT_EQ(att->width, 70.f);
}

TEST(SkeletonJson, ReadsBonesAndSlotsKeyedByNameAndScalesLengths) {
    auto one = loadFixture("shapes", 1.f);
    auto two = loadFixture("shapes", 2.f);
    ASSERT_TRUE(one.error.empty()) << one.error;
    ASSERT_EQ(one.data->getBones().size(), 3u);
    EXPECT_EQ(one.data->getSlots().size(), 5u);
    int arm = one.data->findBone("arm");
    EXPECT_FLOAT_EQ(one.data->getBones()[static_cast<std::size_t>(arm)].x, 100.f);
    // The scale applies to lengths and not to angles: the arm's x goes from 100 to 200 while its
    // rotation stays 90. The box's width and offset are lengths too, so 40 and 10 become 80 and
    // 20.
    EXPECT_FLOAT_EQ(two.data->getBones()[static_cast<std::size_t>(arm)].x, 200.f);
    EXPECT_FLOAT_EQ(two.data->getBones()[static_cast<std::size_t>(arm)].rotation, 90.f);
    const auto* box = two.data->getDefaultSkin()->find(two.data->findSlot("box"), "box");
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->width, 80.f);
    EXPECT_FLOAT_EQ(box->x, 20.f);
    const auto* weighted = one.data->getDefaultSkin()->find(one.data->findSlot("weighted"), "wmesh");
    ASSERT_NE(weighted, nullptr);
    // The list runs vertex by vertex, a bone count followed by that many bone indices: 1 bone (1),
    // then 2 bones (2 and 0). Entries differ in length, so the list has to be walked from its
    // start.
    EXPECT_EQ(weighted->bones, (std::vector<int>{1, 1, 2, 2, 0}));
}

struct RefusedCase {
    const char* name;
    const char* json;
    const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedSkeletons : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedSkeletons, GiveNoDataAndSayWhy) {
    SkeletonJson reader;
    EXPECT_EQ(reader.readText(GetParam().json), nullptr);
    EXPECT_NE(reader.getError().find(GetParam().reason), std::string::npos) << reader.getError();
}

// A fault in the bone tree or in a slot's bone refuses the whole text. Order matters as well: in
// childBeforeParent the bone "p" does exist, but it comes after "c", and a parent has to be listed
// before its child.
INSTANTIATE_TEST_SUITE_P(
    Skeleton, RefusedSkeletons,
    ::testing::Values(RefusedCase{"empty", "", "not JSON"}, RefusedCase{"truncated", "{\"bones\": [ {\"name\": \"root\"", "not JSON"},
                      RefusedCase{"array", "[1, 2]", "not a JSON object"}, RefusedCase{"noBones", "{\"slots\": []}", "no bones"},
                      RefusedCase{"bonesNotAList", "{\"bones\": 5}", "no bones"},
                      RefusedCase{"unknownParent", "{\"bones\": [{\"name\": \"a\", \"parent\": \"b\"}]}", "unknown parent"},
                      RefusedCase{"childBeforeParent",
                                  "{\"bones\": [{\"name\": \"root\"}, {\"name\": \"c\", \"parent\": \"p\"}, {\"name\": \"p\", \"parent\": \"root\"}]}",
                                  "unknown parent"},
                      RefusedCase{"duplicateBone", "{\"bones\": [{\"name\": \"a\"}, {\"name\": \"a\"}]}", "twice"},
                      RefusedCase{"slotOnNoBone", "{\"bones\": [{\"name\": \"a\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"x\"}]}",
                                  "unknown bone"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkeletonJson, SkipsWhatItCannotPlaceAndReadsTheRest) {
    SkeletonJson reader;
    auto data = reader.readText(R"({
        "bones": [{"name": "root", "x": "wrong type"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "a", "color": "zz"}],
        "skins": {"default": {"s": {"a": {"width": 10, "height": 10}, "b": {"type": "hologram"}}, "nope": {"c": {}}}},
        "events": {"e": {"int": 1e30}},
        "animations": {"go": {
            "bones": {"ghost": {"rotate": [{"time": 1}]}, "root": {"rotate": [{"time": 2, "angle": 5}], "shear": [{"time": 3}]}},
            "slots": {"phantom": {"attachment": [{"time": 1}]}},
            "events": [{"time": 0.5, "name": "e"}, {"time": 0.7, "name": "missing"}, "not an object"]
        }}
    })");
    ASSERT_NE(data, nullptr) << reader.getError();
    EXPECT_FLOAT_EQ(data->getBones()[0].x, 0.f);
    // 1e30 does not fit an int, so the value falls back to 0 and is not converted.
    EXPECT_EQ(data->getEvents()[0].intValue, 0);
    const auto* anim = data->findAnimation("go");
    ASSERT_NE(anim, nullptr);
    // The 3 s come from the root's shear key. It counts toward the duration although the rotate
    // timeline is the only bone timeline kept; the ghost's key is dropped along with its unknown
    // bone.
    EXPECT_FLOAT_EQ(anim->getDuration(), 3.f);
    EXPECT_EQ(anim->boneTimelines().size(), 1u);
    EXPECT_EQ(anim->events().size(), 1u);
    // The text holds more than five odd spots, so not each one has a warning of its own. A change
    // in what gets reported shows up in this count.
    EXPECT_EQ(reader.getWarnings().size(), 5u);
}

TEST(Atlas, ReadsTheOlderLayout) {
    auto atlas = loadFixture("monster").atlas;
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->pages().size(), 1u);
    EXPECT_EQ(atlas->pages()[0].name, "monster.png");
    EXPECT_EQ(atlas->pages()[0].width, 256);
    EXPECT_EQ(atlas->pages()[0].filter, "Linear,Linear");
    const auto* jaw = atlas->findRegion("monster_jaw");
    ASSERT_NE(jaw, nullptr);
    EXPECT_EQ(jaw->x, 124);
    EXPECT_EQ(jaw->width, 20);
    EXPECT_EQ(jaw->height, 40);
    // The picture lies turned on the page: its original width of 40 matches the region's height
    // here, not its width of 20.
    EXPECT_EQ(jaw->degrees, 90);
    EXPECT_EQ(jaw->originalWidth, 40);
    EXPECT_EQ(atlas->findRegion("nothing"), nullptr);
}

TEST(Atlas, ReadsTheNewerLayoutAndSeveralPages) {
    // `bounds` gives x, y, width and height in one entry, and a blank line ends the first page.
    // Entries may be indented by tabs, by spaces or not at all.
    auto atlas = Atlas::parse("a.png\n\tsize: 64, 32\nr1\n\tbounds: 1, 2, 3, 4\n\tindex: 7\n\nb.png\nsize: 8,8\nr2\n  xy: 5, 6\n  size: 2, 2\n");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->pages().size(), 2u);
    const auto* r1 = atlas->findRegion("r1");
    const auto* r2 = atlas->findRegion("r2");
    ASSERT_TRUE(r1 && r2);
    EXPECT_EQ(r1->page, 0);
    EXPECT_EQ(r1->y, 2);
    EXPECT_EQ(r1->height, 4);
    // No original size is given for r1, so its own width of 3 is used.
    EXPECT_EQ(r1->originalWidth, 3);
    EXPECT_EQ(r1->index, 7);
    EXPECT_EQ(atlas->pageOf(*r2).name, "b.png");
    EXPECT_EQ(r2->x, 5);
    auto dragon = loadFixture("dragon").atlas;
    ASSERT_NE(dragon, nullptr);
    EXPECT_EQ(dragon->findRegion("dragon_fire")->originalWidth, 260);
}

// A pair is its first two comma-separated parts, each trimmed; a part that is no number reads 0
// and a value with no comma leaves the pair as it was (here the "xy" of 9, 9 set before).
TEST(Atlas, ReadsAPairFromItsFirstTwoParts) {
    struct Case {
        const char* value;
        int x, y;
    };
    const Case cases[] = {{"5, 6", 5, 6}, {" 5 ,\t6 ", 5, 6}, {"5,6,7", 5, 6}, {"5", 9, 9},
                          {"x, 6", 0, 6},  {"5,", 5, 0},         {"-3, 4", -3, 4}};
    for (const Case& c : cases) {
        // The second xy line overrides the first. Starting from 9, 9 tells a pair that was left
        // alone from one that was read as 0, which a lone line could not do if regions start at 0.
        auto atlas = Atlas::parse(std::string("a.png\nr\n  xy: 9, 9\n  xy: ") + c.value + "\n");
        ASSERT_NE(atlas, nullptr) << c.value;
        const auto* region = atlas->findRegion("r");
        ASSERT_NE(region, nullptr) << c.value;
        EXPECT_EQ(region->x, c.x) << c.value;
        EXPECT_EQ(region->y, c.y) << c.value;
    }
}

TEST(Atlas, RefusesTextWithNoRegion) {
    std::string error;
    EXPECT_EQ(Atlas::parse("", &error), nullptr);
    EXPECT_EQ(Atlas::parse("page.png\nsize: 4,4\n", &error), nullptr);
    // Skeleton JSON handed in as an atlas is refused too, so two swapped file names do not pass as
    // an atlas without regions.
    EXPECT_EQ(Atlas::parse("{\"bones\": []}", &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(SkeletonLoader, MissingOrBrokenFilesGiveEmptyDataAndAReason) {
    auto missing = skeleton::SkeletonLoader::load(skeletonFixture("nothing.json"), skeletonFixture("nothing.atlas"), 1.f);
    ASSERT_NE(missing.data, nullptr);
    EXPECT_TRUE(missing.data->isEmpty());
    EXPECT_NE(missing.error.find("nothing.json"), std::string::npos);
    auto broken = skeleton::SkeletonLoader::load(skeletonFixture("broken.json"), skeletonFixture("monster.atlas"), 1.f);
    EXPECT_TRUE(broken.data->isEmpty());
    EXPECT_NE(broken.error.find("not JSON"), std::string::npos);
    auto orphan = skeleton::SkeletonLoader::load(skeletonFixture("orphan.json"), skeletonFixture("monster.atlas"), 1.f);
    EXPECT_TRUE(orphan.data->isEmpty());
    // Without its atlas a skeleton still animates.
    auto noAtlas = skeleton::SkeletonLoader::load(skeletonFixture("monster.json"), skeletonFixture("gone.atlas"), 1.f);
    EXPECT_FALSE(noAtlas.data->isEmpty());
    EXPECT_EQ(noAtlas.atlas, nullptr);
    // A non-empty error does not by itself mean that the skeleton is unusable: the lost atlas is
    // reported although the data is there. Callers tell the two apart with isEmpty().
    EXPECT_NE(noAtlas.error.find("gone.atlas"), std::string::npos);
}

TEST(SkeletonLoader, FindsRelativeNamesThroughTheSearchPaths) {
    auto miss = skeleton::SkeletonLoader::load("skeletons/tower.json", "skeletons/tower.atlas", 1.f);
    // This load comes before the search path is set, so the second one also shows that a miss is
    // not remembered: the same names and scale succeed once the files can be found.
    EXPECT_TRUE(miss.data->isEmpty());
    engine::FileUtils::getInstance().setSearchPaths({THORNVEIL_FIXTURES});
    auto hit = skeleton::SkeletonLoader::load("skeletons/tower.json", "skeletons/tower.atlas", 1.f);
    EXPECT_TRUE(hit.error.empty()) << hit.error;
    EXPECT_NE(hit.data->findAnimation("3"), nullptr);
    // FileUtils is a single shared instance, so the path is emptied again; otherwise later tests
    // could find relative names that ought to miss. The EXPECTs above do not end the test when
    // they fail, so this line is still reached.
    engine::FileUtils::getInstance().setSearchPaths({});
}

TEST(SkeletonLoader, SharesOneCopyOfAFileAtOneScale) {
    auto a = loadFixture("monster");
    auto b = loadFixture("monster");
    auto c = loadFixture("monster", 0.5f);
    // Pointers are compared here, so equal means the same copy and not merely equal contents. The
    // scale has to be part of the key because lengths are multiplied while reading.
    EXPECT_EQ(a.data, b.data);
    EXPECT_NE(a.data, c.data);
    skeleton::SkeletonLoader::clearCache();
    EXPECT_NE(loadFixture("monster").data, a.data);
}

TEST(SkeletonLoader, KeepsACopyForEachPairOfFilesAndScale) {
    // The same skeleton read with another atlas, or another skeleton with the same atlas, is a
    // copy of its own; asking again for any of them finds that one.
    const std::string monster = skeletonFixture("monster.json"), pet = skeletonFixture("pet.json");
    const std::string monsterAtlas = skeletonFixture("monster.atlas"), petAtlas = skeletonFixture("pet.atlas");
    auto own = skeleton::SkeletonLoader::load(monster, monsterAtlas, 1.f);
    auto otherAtlas = skeleton::SkeletonLoader::load(monster, petAtlas, 1.f);
    auto otherSkeleton = skeleton::SkeletonLoader::load(pet, monsterAtlas, 1.f);
    ASSERT_TRUE(own.error.empty()) << own.error;
    ASSERT_TRUE(otherAtlas.error.empty()) << otherAtlas.error;
    ASSERT_TRUE(otherSkeleton.error.empty()) << otherSkeleton.error;
    EXPECT_NE(own.data, otherAtlas.data);
    EXPECT_NE(own.atlas, otherAtlas.atlas);
    EXPECT_NE(own.data, otherSkeleton.data);
    EXPECT_NE(otherAtlas.data, otherSkeleton.data);
    // The loads are repeated in another order than the first time, so a cache that kept only the
    // latest pair would fail: `own` must still be found after the two others were read.
    EXPECT_EQ(skeleton::SkeletonLoader::load(monster, petAtlas, 1.f).data, otherAtlas.data);
    EXPECT_EQ(skeleton::SkeletonLoader::load(pet, monsterAtlas, 1.f).data, otherSkeleton.data);
    EXPECT_EQ(skeleton::SkeletonLoader::load(monster, monsterAtlas, 1.f).data, own.data);
}

}  // namespace
