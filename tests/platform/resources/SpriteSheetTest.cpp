/*
 * Runs sprite sheets and animation lists from plist text on disk through the frame, animation and
 * texture caches, up to the sprites that show them. Helpers compose the plist text, the resource
 * folder holds it, and the caches load it by relative path. Frames must be in the frame cache
 * before an animation list refers to them, unless the list names its sheets itself. The caches are
 * singletons shared by the tests, so the fixture empties them before each one. Faults in the input
 * are expected to show as log lines and absent entries.
 */
#include <gtest/gtest.h>

#include "engine/director/actions/Animate.h"
#include "engine/resources/AnimationCache.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"
#include "testing/ResourceFolder.h"

using namespace engine;

namespace {

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// Wraps frame entries in a sheet with a metadata block. The texture name is written as given, so a
// bare name like "sheet.png" leaves the folder to the loader; format picks which keys the loader
// expects in a frame.
std::string sheet(int format, const std::string& frames, const std::string& texture = "sheet.png") {
    return plist("<dict><key>frames</key><dict>" + frames +
                 "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
                 "</integer><key>textureFileName</key><string>" + texture + "</string></dict></dict>");
}

class SpriteSheets : public ::testing::Test {
protected:
    // The members are built before this body runs, so the harness already exists when the caches
    // are emptied. Without the clearing, frames or textures of an earlier test could answer for
    // names used again here, such as "hero.png" or "sheet.png".
    SpriteSheets() {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        AnimationCache::getInstance().removeAllAnimations();
        TextureCache::getInstance().removeAllTextures();
    }
    testkit::Harness h;
    // Paths such as "ui.plist" given to the caches resolve inside this folder.
    testkit::ResourceFolder res;
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    AnimationCache& animations = AnimationCache::getInstance();
};

struct FormatCase {
    const char* name;
    int format;
    std::string frame;  // the description of frame "hero.png"
    // Expected as the sheet lists it, also for a rotated frame, whose sides are not swapped.
    Rect rect;
    bool rotated;
    Vec2 offset;
    // Read from different keys by format: originalWidth and originalHeight, sourceSize or
    // spriteSourceSize.
    Size original;
};

class SpriteSheetFormats : public SpriteSheets, public ::testing::WithParamInterface<FormatCase> {};

// The sheet names its picture as plain "sheet.png" while both files lie in art, so the texture
// path has to be built from the folder of the list.
TEST_P(SpriteSheetFormats, LoadFramesOnTheSheetsPicture) {
    const FormatCase& c = GetParam();
    res.writePicture("art/sheet.png", 512, 256);
    res.write("art/sheet.plist", sheet(c.format, "<key>hero.png</key>" + c.frame));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("art/sheet.plist"));
    SpriteFrame* frame = frames.getSpriteFrameByName("hero.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), c.rect);
    EXPECT_EQ(frame->isRotated(), c.rotated);
    EXPECT_EQ(frame->getOffset(), c.offset);
    EXPECT_EQ(frame->getOriginalSize(), c.original);
    ASSERT_NE(frame->getTexture(), nullptr);
    EXPECT_EQ(frame->getTexture()->getPath(), "art/sheet.png") << "the picture beside the list";
    // 512 x 256 comes from the picture file, which shows that the picture itself was loaded and no
    // placeholder.
    EXPECT_EQ(frame->getTexture()->getContentSize(), Size(512, 256));
}

// Each case describes a frame with the keys of its own format. format0 lists originalHeight as -44
// and expects 44, so the sign is dropped. format2Rotated keeps the rect at 30 x 40 as listed.
// format3 carries an empty aliases array and renamed keys such as textureRect.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteSheetFormats,
    ::testing::Values(
        FormatCase{"format0",
                   0,
                   "<dict><key>x</key><integer>2</integer><key>y</key><integer>4</integer><key>width</key><integer>30"
                   "</integer><key>height</key><integer>40</integer><key>offsetX</key><real>1.5</real><key>offsetY"
                   "</key><real>-1</real><key>originalWidth</key><integer>34</integer><key>originalHeight</key>"
                   "<integer>-44</integer></dict>",
                   {2, 4, 30, 40},
                   false,
                   {1.5f, -1},
                   {34, 44}},
        FormatCase{"format1",
                   1,
                   "<dict><key>frame</key><string>{{10,20},{30,40}}</string><key>offset</key><string>{1,2}</string>"
                   "<key>sourceSize</key><string>{32,44}</string></dict>",
                   {10, 20, 30, 40},
                   false,
                   {1, 2},
                   {32, 44}},
        FormatCase{"format2Rotated",
                   2,
                   "<dict><key>frame</key><string>{{10,20},{30,40}}</string><key>rotated</key><true/><key>offset"
                   "</key><string>{0, -2.5}</string><key>sourceColorRect</key><string>{{1,1},{30,40}}</string>"
                   "<key>sourceSize</key><string>{32,45}</string></dict>",
                   {10, 20, 30, 40},
                   true,
                   {0, -2.5f},
                   {32, 45}},
        FormatCase{"format3",
                   3,
                   "<dict><key>aliases</key><array/><key>spriteOffset</key><string>{3,4}</string><key>spriteSize"
                   "</key><string>{50,60}</string><key>spriteSourceSize</key><string>{56,66}</string><key>"
                   "textureRect</key><string>{{100,0},{50,60}}</string><key>textureRotated</key><false/></dict>",
                   {100, 0, 50, 60},
                   false,
                   {3, 4},
                   {56, 66}}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST_F(SpriteSheets, SpritesFindSheetFramesByName) {
    res.writePicture("ui.png", 256, 256);
    res.write("ui.plist", sheet(2,
                                "<key>btn_ok.png</key><dict><key>frame</key><string>{{0,0},{120,48}}</string>"
                                "<key>sourceSize</key><string>{120,48}</string></dict>",
                                "ui.png"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("ui.plist"));
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("ui.plist"));
    Sprite* sprite = Sprite::createWithSpriteFrameName("btn_ok.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite takes the frame's 120 x 48, not the 256 x 256 of the whole picture.
    EXPECT_EQ(sprite->getContentSize(), Size(120, 48));
    EXPECT_EQ(sprite->getTexture()->getPath(), "ui.png");
    // An unknown name gives null and a log line naming it, not a sprite without a frame.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("btn_no.png"), nullptr);
    EXPECT_TRUE(h.logContains("btn_no.png"));
}

// Three entries go in and one survives: bad.png has a rect with a word in place of its size, and
// odd.png is a string where a dictionary belongs. The load still counts as successful.
TEST_F(SpriteSheets, ABrokenFrameIsSkippedAndTheRestLoads) {
    res.write("mixed.plist", sheet(1,
                                   "<key>good.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>"
                                   "<key>bad.png</key><dict><key>frame</key><string>{{0,0},{eight}}</string></dict>"
                                   "<key>odd.png</key><string>not a dictionary</string>"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("mixed.plist"));
    EXPECT_NE(frames.getSpriteFrameByName("good.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("bad.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("odd.png"), nullptr);
    EXPECT_TRUE(h.logContains("frame \"bad.png\" is malformed"));
    EXPECT_TRUE(h.logContains("frame \"odd.png\" is malformed"));
    // The picture was never written; a missing picture does not stop the frames from loading.
    EXPECT_TRUE(h.logContains("picture \"sheet.png\" missing")) << "frames sit on a placeholder";
}

struct BadSheetCase {
    const char* name;
    const char* file;     // written when content is set
    std::string content;
    const char* logged;
};

class SpriteSheetBadFile : public SpriteSheets, public ::testing::WithParamInterface<BadSheetCase> {};

TEST_P(SpriteSheetBadFile, GivesALogLineAndNoFrames) {
    const BadSheetCase& c = GetParam();
    // The missing case has no content, and then no file is made, so that the loader meets an
    // absent path.
    if (!c.content.empty()) res.write(c.file, c.content);
    frames.addSpriteFramesWithFile(c.file);
    // Zero counts on the fixture having emptied the shared cache before the test.
    EXPECT_EQ(frames.getSpriteFrameCount(), 0u);
    EXPECT_TRUE(h.logContains(c.logged));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("hero.png"), nullptr) << "and no crash afterwards";
}

// The cases fail at successive stages: finding the file, parsing the XML, the type of the root,
// the frames dictionary and the format number. unknownFormat holds a frame written with a key that
// format 1 reads, so it is the number 7 that stops it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteSheetBadFile,
    ::testing::Values(BadSheetCase{"missing", "none.plist", "", "none.plist: file not found"},
                      BadSheetCase{"malformedXml", "broken.plist", "<plist><dict><key>frames</key><dict>",
                                   "broken.plist: bad XML"},
                      BadSheetCase{"rootNotADictionary", "list.plist", plist("<array/>"), "not a <dict>"},
                      BadSheetCase{"noFrames", "empty.plist", plist("<dict><key>metadata</key><dict/></dict>"),
                                   "no \"frames\" dictionary"},
                      BadSheetCase{"unknownFormat", "future.plist",
                                   sheet(7, "<key>hero.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string>"
                                            "</dict>"),
                                   "format 7"}),
    [](const ::testing::TestParamInfo<BadSheetCase>& info) { return std::string(info.param.name); });

// Both sheets define shared.png, a.plist as 1 x 1 at 0,0 and b.plist as 2 x 2 at 5,5, so its rect
// tells which sheet it came from.
TEST_F(SpriteSheets, RemovingASheetDropsOnlyItsOwnFrames) {
    res.write("a.plist", sheet(1,
                               "<key>shared.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>"
                               "<key>a.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>"));
    res.write("b.plist", sheet(1,
                               "<key>shared.png</key><dict><key>frame</key><string>{{5,5},{2,2}}</string></dict>"
                               "<key>b.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>"));
    frames.addSpriteFramesWithFile("a.plist");
    frames.addSpriteFramesWithFile("b.plist");
    EXPECT_EQ(frames.getSpriteFrameByName("shared.png")->getRect(), Rect(0, 0, 1, 1)) << "the first sheet keeps it";
    frames.removeSpriteFramesFromFile("b.plist");
    // b.plist lists shared.png too, but the cached frame belongs to a.plist. Removing by listed
    // name alone would take it away from the sheet that is still loaded.
    EXPECT_NE(frames.getSpriteFrameByName("shared.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("b.png"), nullptr);
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("b.plist"));
}

// ---- animations

std::string framesSheet() {
    // run1.png starts at x 10, run2.png at 20 and run3.png at 30, each 10 x 10, so a rect tells
    // which frame was used.
    std::string body;
    for (int i = 1; i <= 3; ++i)
        body += "<key>run" + std::to_string(i) + ".png</key><dict><key>frame</key><string>{{" +
                std::to_string(i * 10) + ",0},{10,10}}</string></dict>";
    return sheet(1, body, "run.png");
}

// The format 2 list brings its own sheet through the spritesheets array, which is why run.plist is
// written but not added by hand.
TEST_F(SpriteSheets, AnimationListsOfBothFormatsLoad) {
    res.write("run.plist", framesSheet());
    res.write("animations.plist", plist(R"(<dict>
        <key>properties</key><dict>
          <key>format</key><integer>2</integer>
          <key>spritesheets</key><array><string>run.plist</string></array>
        </dict>
        <key>animations</key><dict>
          <key>run</key><dict>
            <key>delayPerUnit</key><real>0.1</real>
            <key>loops</key><integer>3</integer>
            <key>restoreOriginalFrame</key><true/>
            <key>frames</key><array>
              <dict><key>spriteframe</key><string>run1.png</string><key>delayUnits</key><real>1</real></dict>
              <dict><key>spriteframe</key><string>run2.png</string><key>delayUnits</key><real>2</real>
                    <key>notification</key><dict><key>step</key><string>left</string></dict></dict>
              <dict><key>spriteframe</key><string>run3.png</string></dict>
            </array>
          </dict>
        </dict></dict>)"));
    ASSERT_TRUE(animations.addAnimationsWithFile("animations.plist"));
    Animation* run = animations.getAnimation("run");
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->getFrames().size(), 3u);
    EXPECT_FLOAT_EQ(run->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(run->getLoops(), 3u);
    EXPECT_TRUE(run->getRestoreOriginalFrame());
    // run1 asks for 1 unit and run2 for 2; run3 names none and counts as 1, which makes 4.
    EXPECT_FLOAT_EQ(run->getTotalDelayUnits(), 4.f);
    // The notification dictionary of a list entry arrives as the user info of its frame.
    EXPECT_EQ(run->getFrames()[1]->getUserInfo().at("step").asString(), "left");
    EXPECT_EQ(run->getFrames()[2]->getSpriteFrame()->getRect(), Rect(30, 0, 10, 10));

    // The older form has no properties block, gives a plain delay and lists its frames as strings.
    // It names no sheet and finds its frames because the first list has already loaded run.plist.
    res.write("old.plist", plist(R"(<dict><key>animations</key><dict>
          <key>blink</key><dict><key>delay</key><real>0.25</real>
            <key>frames</key><array><string>run3.png</string><string>run1.png</string></array></dict>
        </dict></dict>)"));
    ASSERT_TRUE(animations.addAnimationsWithFile("old.plist"));
    Animation* blink = animations.getAnimation("blink");
    ASSERT_NE(blink, nullptr);
    // Two frames of 0.25 seconds each.
    EXPECT_FLOAT_EQ(blink->getDuration(), 0.5f);
    // The listed order is kept and not sorted by name: run3.png comes first, at x 30.
    EXPECT_EQ(blink->getFrames()[0]->getSpriteFrame()->getRect(), Rect(30, 0, 10, 10));
}

TEST_F(SpriteSheets, AnAnimationPlaysTheFramesOfTheSheet) {
    res.write("run.plist", framesSheet());
    // The list below names no sheet, so its frames have to be cached before it is read.
    frames.addSpriteFramesWithFile("run.plist");
    res.write("anim.plist", plist(R"(<dict><key>animations</key><dict>
          <key>run</key><dict><key>delay</key><real>0.5</real>
            <key>frames</key><array><string>run1.png</string><string>run2.png</string></array></dict>
        </dict></dict>)"));
    animations.addAnimationsWithFile("anim.plist");
    h.run(Scene::create());
    Sprite* sprite = Sprite::createWithSpriteFrameName("run1.png");
    // The sprite joins the running scene, so that the harness's steps advance its action.
    h.scene()->addChild(sprite);
    sprite->runAction(Animate::create(animations.getAnimation("run")));
    // Each frame lasts 0.5 seconds, so 0.6 falls within the second one, run2.png at x 20.
    h.stepSeconds(0.6f);
    EXPECT_EQ(sprite->getTextureRect(), Rect(20, 0, 10, 10));
}

// A missing frame shortens an animation; when none is left, the animation is not made at all. An
// entry that is not a dictionary is passed over without stopping the others.
TEST_F(SpriteSheets, AnimationFramesThatAreNotLoadedAreLeftOut) {
    res.write("run.plist", framesSheet());
    frames.addSpriteFramesWithFile("run.plist");
    res.write("anim.plist", plist(R"(<dict><key>animations</key><dict>
          <key>partial</key><dict><key>delay</key><real>0.1</real>
            <key>frames</key><array><string>run1.png</string><string>ghost.png</string></array></dict>
          <key>empty</key><dict><key>delay</key><real>0.1</real>
            <key>frames</key><array><string>ghost.png</string></array></dict>
          <key>shapeless</key><string>nothing</string>
        </dict></dict>)"));
    ASSERT_TRUE(animations.addAnimationsWithFile("anim.plist"));
    ASSERT_NE(animations.getAnimation("partial"), nullptr);
    EXPECT_EQ(animations.getAnimation("partial")->getFrames().size(), 1u);
    EXPECT_EQ(animations.getAnimation("empty"), nullptr);
    EXPECT_EQ(animations.getAnimation("shapeless"), nullptr);
    EXPECT_TRUE(h.logContains("names frame \"ghost.png\""));
    EXPECT_TRUE(h.logContains("animation \"empty\" has no frames"));
}

TEST_F(SpriteSheets, AMalformedAnimationListGivesALogLineAndNothing) {
    res.write("anim.plist", "<plist><dict><key>animations</key>");
    EXPECT_FALSE(animations.addAnimationsWithFile("anim.plist"));
    EXPECT_FALSE(animations.addAnimationsWithFile("missing.plist"));
    res.write("shape.plist", plist("<dict><key>animations</key><array/></dict>"));
    // True reports that the file could be read as a dictionary, not that it held animations: the
    // array under the animations key is logged and nothing is added.
    EXPECT_TRUE(animations.addAnimationsWithFile("shape.plist"));
    EXPECT_EQ(animations.getAnimationCount(), 0u);
    EXPECT_TRUE(h.logContains("anim.plist: bad XML"));
    EXPECT_TRUE(h.logContains("missing.plist: file not found"));
    EXPECT_TRUE(h.logContains("shape.plist: no \"animations\" dictionary"));
}

}  // namespace
