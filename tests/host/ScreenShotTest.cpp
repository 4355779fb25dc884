// The screen as a picture: a frame's draw list drawn to a PNG of the design size, read back pixel
// by pixel; and the options and script lines that ask for one.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "InputScript.h"
#include "ScriptRunner.h"
#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "shot/PictureTone.h"
#include "shot/ScreenShot.h"
#include "shot/ShotFolder.h"
#include "testing/Harness.h"
#include "testing/TemporaryDirectory.h"

namespace host_test {

class ShotScene final : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(ShotScene)
};

}  // namespace host_test

namespace {

using engine::Vec2;

struct Pixel {
    int r = 0, g = 0, b = 0;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Pixel& o) const { return !(*this == o); }
};

std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

const Pixel kBackground{24, 26, 32};

// A PNG read back, its pixels looked up at design points (origin bottom left).
class Png {
public:
    explicit Png(const std::string& path, double scale = 1.0)
        : m_surface(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy), m_scale(scale) {}

    bool ok() const { return cairo_surface_status(m_surface.get()) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(m_surface.get()); }
    int height() const { return cairo_image_surface_get_height(m_surface.get()); }

    Pixel at(double x, double y) const {
        const int column = static_cast<int>(x * m_scale);
        const int row = height() - 1 - static_cast<int>(y * m_scale);
        const unsigned char* data = cairo_image_surface_get_data(m_surface.get());
        const auto word = *reinterpret_cast<const std::uint32_t*>(data + row * cairo_image_surface_get_stride(m_surface.get()) +
                                                                  column * 4);
        return {static_cast<int>((word >> 16) & 0xff), static_cast<int>((word >> 8) & 0xff), static_cast<int>(word & 0xff)};
    }
    // The pixels in a rectangle of design points that are not the background.
    int inked(double x, double y, double w, double h) const {
        int count = 0;
        for (double px = x; px < x + w; px += 1 / m_scale)
            for (double py = y; py < y + h; py += 1 / m_scale) count += at(px, py) != kBackground ? 1 : 0;
        return count;
    }

private:
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> m_surface;
    double m_scale;
};

Pixel toneOf(const std::string& path) {
    const engine::Color3B tone = PictureTone::of(path);
    return {tone.r, tone.g, tone.b};
}

engine::Sprite* picture(engine::Node* parent, const char* file, Vec2 at, float scale = 1.f) {
    engine::Sprite* sprite = engine::Sprite::create(file);  // a missing picture: 64 x 64
    sprite->setPosition(at);
    sprite->setScale(scale);
    parent->addChild(sprite);
    return sprite;
}

class ScreenShotTest : public ::testing::Test {
protected:
    // The screen of known boxes and labels, one frame drawn.
    void SetUp() override {
        engine::Scene* scene = host_test::ShotScene::create();
        picture(scene, "Shot/box.png", Vec2(200, 200), 2.f);        // 136..264 both ways
        picture(scene, "Shot/box.png", Vec2(1000, 150));            // 968..1032, 118..182
        picture(scene, "Shot/other.png", Vec2(1000, 500));          // 968..1032, 468..532
        picture(scene, "Shot/hidden.png", Vec2(640, 600))->setVisible(false);
        // Turned an eighth: the corners of its upright extent stay empty.
        picture(scene, "Shot/turned.png", Vec2(200, 550))->setRotation(45.f);
        // A clipped layout at 400..500 x 100..200 over a red bar three times as wide.
        auto* clip = engine::ui::Layout::create();
        clip->setContentSize(engine::Size(100, 100));
        clip->setPosition(Vec2(400, 100));
        clip->setClippingEnabled(true);
        auto* bar = engine::LayerColor::create(engine::Color4B(220, 30, 30, 255), 300, 50);
        bar->setPosition(Vec2(0, 20));
        clip->addChild(bar);
        scene->addChild(clip);
        // A line of capitals, left in its box, and one set right in a wide box.
        engine::Label* left = engine::Label::createWithTTF("MMMM", "fonts/nanum.otf", 40.f);
        left->setAnchorPoint(Vec2(0, 0));
        left->setPosition(Vec2(600, 300));
        scene->addChild(left);
        engine::Label* right = engine::Label::createWithTTF("II", "fonts/nanum.otf", 30.f, engine::Size(300, 40),
                                                            engine::TextHAlignment::RIGHT);
        right->setAnchorPoint(Vec2(0, 0));
        right->setPosition(Vec2(600, 400));
        scene->addChild(right);
        leftBox = left->getBoundingBox();
        h.run(scene);
    }

    std::string shoot(double scale = 1.0) {
        const std::string path = dir.file("screen.png");
        std::string error;
        EXPECT_TRUE(ScreenShot::writeFrame(h.director(), path, scale, error)) << error;
        return path;
    }

    engine::testkit::Harness h;
    engine::testkit::TemporaryDirectory dir;
    engine::Rect leftBox;
};

TEST_F(ScreenShotTest, PicturesAreBoxesOfTheirFilesToneWhereTheyLieAndNothingElseIsDrawn) {
    const Png png(shoot());
    ASSERT_TRUE(png.ok());
    ASSERT_EQ(png.width(), 1280);
    ASSERT_EQ(png.height(), 720);

    const std::string boxPath = h.drawnBy(h.scene()->getChildren()[0])[0]->texturePath();
    // Inside the scaled box (away from its name at the top left), and the same file elsewhere.
    EXPECT_EQ(png.at(200, 150), toneOf(boxPath));
    EXPECT_EQ(png.at(1000, 140), toneOf(boxPath));
    EXPECT_NE(png.at(1000, 490), toneOf(boxPath)) << "another file, another tone";
    EXPECT_NE(png.at(1000, 490), kBackground);
    // Just outside the boxes, and where the hidden picture would be.
    EXPECT_EQ(png.at(132, 200), kBackground);
    EXPECT_EQ(png.at(268, 200), kBackground);
    EXPECT_EQ(png.at(200, 268), kBackground);
    EXPECT_EQ(png.at(640, 600), kBackground) << "a hidden picture is not drawn";
    // The turned box: its middle is filled, its upright extent's corners are not.
    EXPECT_NE(png.at(200, 550), kBackground);
    EXPECT_EQ(png.at(200 - 40, 550 + 40), kBackground);
    EXPECT_EQ(png.at(200 + 40, 550 - 40), kBackground);
    EXPECT_NE(png.at(200 + 40, 550), kBackground) << "a corner of the turned box points there";
}

TEST_F(ScreenShotTest, AClipCutsWhatIsDrawnInsideIt) {
    const Png png(shoot());
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.at(450, 145), (Pixel{220, 30, 30}));
    EXPECT_EQ(png.at(495, 145), (Pixel{220, 30, 30}));
    EXPECT_EQ(png.at(505, 145), kBackground) << "the bar goes on past the clip";
    EXPECT_EQ(png.at(650, 145), kBackground);
}

TEST_F(ScreenShotTest, LabelsLeaveInkInsideTheirBoxAsTheyAreAligned) {
    const Png png(shoot());
    ASSERT_TRUE(png.ok());
    EXPECT_GT(png.inked(leftBox.origin.x, leftBox.origin.y, leftBox.size.width, leftBox.size.height), 400);
    // Nothing above it or past its end.
    EXPECT_EQ(png.inked(leftBox.origin.x, leftBox.getMaxY() + 5, leftBox.size.width, 30), 0);
    EXPECT_EQ(png.inked(leftBox.getMaxX() + 10, leftBox.origin.y, 40, leftBox.size.height), 0);
    // Set right: the ink is in the box's last third, none in its first two.
    EXPECT_GT(png.inked(800, 400, 100, 40), 50);
    EXPECT_EQ(png.inked(600, 400, 190, 40), 0);
}

// Emoji are drawn in their own colours from the colour emoji font (scripts/deps.sh installs it),
// not as boxes of their code in the label's colour: a dragon is mostly green, a sparkle yellow;
// the digits around them (which the emoji font has too) stay the label's white.
TEST_F(ScreenShotTest, EmojiAreDrawnInTheirColours) {
    engine::Scene* scene = host_test::ShotScene::create();
    const struct {
        const char* text;
        Vec2 at;
        bool (*tone)(const Pixel&);
    } emoji[] = {
        {"\xF0\x9F\x90\x89", Vec2(300, 360), [](const Pixel& p) { return p.g > p.r + 40 && p.g > p.b + 40; }},  // dragon
        {"\xE2\x9C\xA8", Vec2(600, 360), [](const Pixel& p) { return p.r > p.b + 80 && p.g > p.b + 80; }},       // sparkles
        {"\xF0\x9F\x98\x80", Vec2(900, 360), [](const Pixel& p) { return p.r > p.b + 80 && p.g > p.b + 40; }},  // a grin
    };
    std::vector<engine::Rect> boxes;
    for (const auto& e : emoji) {
        engine::Label* label = engine::Label::createWithTTF(std::string("10") + e.text + "10", "fonts/nanum.otf", 60.f);
        label->setPosition(e.at);
        scene->addChild(label);
        boxes.push_back(label->getBoundingBox());
    }
    h.run(scene);
    const Png png(shoot());
    ASSERT_TRUE(png.ok());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Rect& box = boxes[i];
        int toned = 0;
        int white = 0;
        for (double x = box.origin.x; x < box.getMaxX(); ++x) {
            for (double y = box.origin.y; y < box.getMaxY(); ++y) {
                const Pixel p = png.at(x, y);
                toned += emoji[i].tone(p) ? 1 : 0;
                white += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
            }
        }
        EXPECT_GT(toned, 300) << "the emoji's own colour";
        EXPECT_GT(white, 300) << "the digits around it in the label's white";
    }
}

// A picture as large as the screen is a backdrop under what comes after it, and a veil (a light,
// mostly clear in its file) over what came before: what lies under it still shows.
TEST_F(ScreenShotTest, AScreenSizedPictureOverSmallerThingsShowsThemThrough) {
    engine::Scene* scene = host_test::ShotScene::create();
    picture(scene, "Shot/backdrop.png", Vec2(640, 360), 25.f);
    picture(scene, "Shot/box.png", Vec2(200, 200), 2.f);
    picture(scene, "Shot/light.png", Vec2(640, 360), 25.f);
    h.run(scene);
    const std::string backdrop = h.drawList()[0].texturePath();
    const std::string box = h.drawList()[1].texturePath();
    const Png png(shoot());
    ASSERT_TRUE(png.ok());
    const Pixel open = png.at(640, 500);
    const Pixel underTheLight = png.at(200, 150);
    EXPECT_NE(open, toneOf(backdrop)) << "the light lies over the backdrop";
    EXPECT_NE(underTheLight, open) << "the box shows through the light";
    EXPECT_NE(underTheLight, toneOf(box));
    // The box's tone is most of what is seen there.
    const Pixel tone = toneOf(box);
    EXPECT_NEAR(underTheLight.r, tone.r, 0.35 * 255);
    EXPECT_NEAR(underTheLight.g, tone.g, 0.35 * 255);
    EXPECT_NEAR(underTheLight.b, tone.b, 0.35 * 255);
}

TEST_F(ScreenShotTest, TheScaleHalvesOrDoublesThePicture) {
    const struct {
        double scale;
        int width;
        int height;
    } cases[] = {{0.5, 640, 360}, {2.0, 2560, 1440}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const Png png(shoot(c.scale), c.scale);
        ASSERT_TRUE(png.ok());
        EXPECT_EQ(png.width(), c.width);
        EXPECT_EQ(png.height(), c.height);
        EXPECT_NE(png.at(200, 150), kBackground);
        EXPECT_EQ(png.at(132, 200), kBackground);
        EXPECT_EQ(png.at(450, 145), (Pixel{220, 30, 30}));
        EXPECT_EQ(png.at(505, 145), kBackground);
    }
}

TEST_F(ScreenShotTest, AShotLineWritesTheLastFrameIntoTheShotsFolderAndFailsWithoutOne) {
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(InputScript::parse("+1 shot town-1\n+1 end\n", lines, error)) << error;
    ScriptRunner runner(lines);
    ShotFolder folder(dir.file("shots/deeper"), 0.5);
    runner.setShotTaker([&folder](const engine::Director& director, const std::string& name, std::string& why) {
        return folder.take(director, name, why);
    });
    for (long frame = 0; runner.state() == ScriptRunner::State::Playing && frame < 10; ++frame) {
        runner.beforeFrame(h.director(), frame);
        h.step();
    }
    EXPECT_EQ(runner.state(), ScriptRunner::State::Ended) << runner.failure();
    const Png png(dir.file("shots/deeper/town-1.png"), 0.5);
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.width(), 640);
    EXPECT_EQ(png.at(450, 145), (Pixel{220, 30, 30}));

    ScriptRunner without(lines);
    without.beforeFrame(h.director(), 0);
    EXPECT_EQ(without.beforeFrame(h.director(), 1), ScriptRunner::State::Failed);
    EXPECT_EQ(without.failure(), "line 1: no folder for shots (--shots DIR)");
}

TEST(ScreenShotScript, AShotsNameIsAFileNameInItsFolder) {
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(InputScript::parse("0 shot Gacha_hall-2.before\n", lines, error)) << error;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, ScriptLine::Kind::Shot);
    EXPECT_EQ(lines[0].text, "Gacha_hall-2.before");
    for (const char* bad : {"0 shot ../town", "0 shot a/b", "0 shot .hidden", "0 shot two words"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(InputScript::parse(bad, lines, error));
        EXPECT_EQ(error, "line 1: a shot's name is letters, digits, '.', '-' and '_', not beginning with '.'");
    }
    EXPECT_FALSE(InputScript::parse("0 shot", lines, error));
    EXPECT_EQ(error, "line 1: shot needs a text");
}

TEST(ScreenShotOptions, TheOptionsNameTheFileTheFolderAndTheScale) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(HostOptions::parse({"--screenshot", "town.png", "--shots", "shots", "--screenshot-scale", "0.5"},
                                   options, error))
        << error;
    EXPECT_EQ(options.screenshot, "town.png");
    EXPECT_EQ(options.shots, "shots");
    EXPECT_EQ(options.screenshotScale, 0.5);
    HostOptions plain;
    ASSERT_TRUE(HostOptions::parse({}, plain, error));
    EXPECT_TRUE(plain.screenshot.empty());
    EXPECT_EQ(plain.screenshotScale, 1.0);
    for (const char* bad : {"0", "8", "half", "", "0.1"}) {
        SCOPED_TRACE(bad);
        HostOptions refused;
        EXPECT_FALSE(HostOptions::parse({"--screenshot-scale", bad}, refused, error));
        EXPECT_EQ(error, "--screenshot-scale needs a number from 0.125 to 4");
    }
    const std::string usage = HostOptions::usage();
    for (const char* word : {"--screenshot FILE", "--shots DIR", "--screenshot-scale", "shot NAME"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

}  // namespace
