// The marquee label and the typewriter reveal, frame by frame at 1/59 s.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/LabelTTFScroll.h"
#include "ui/LabelTypingEffect.h"

using engine::Color3B;
using engine::Vec2;

namespace {

constexpr const char* kFont = "fonts/nicknamefont.otf";
constexpr float kFrame = engine::testkit::Harness::kFrameTime;

// Owns one scene per test. Labels are added straight to it, so a label's position is also its
// place in the window.
class Marquee : public ::testing::Test {
protected:
    // Outline and shadow are both switched on here, so every width measured or compared through
    // this helper belongs to the same kind of label.
    LabelTTFScroll* make(const std::string& text, float boxWidth) {
        LabelTTFScroll* label = LabelTTFScroll::create(text.c_str(), kFont, 24.f, boxWidth, Color3B::WHITE, true, true);
        label->setPosition(Vec2(200.f, 300.f));
        ui.scene()->addChild(label);
        return label;
    }
    // The width this text measures at the marquee's font and size.
    float widthOf(const std::string& text) {
        // The box is far wider than the test texts, so the probe stands still while it is
        // measured. It is taken out again to leave the scene as it was.
        LabelTTFScroll* probe = make(text, 10000.f);
        const float width = probe->getLabel()->getContentSize().width;
        probe->removeFromParent();
        return width;
    }
    ui_test::UiScene ui;
};

}  // namespace

TEST_F(Marquee, OnlyATextStrictlyWiderThanTheBoxRuns) {
    const std::string text = "A rather long shop item name";
    const float width = widthOf(text);
    struct Case {
        float box;
        bool runs;
    };
    // The boundary is part of the contract: a box exactly as wide as the text still holds it, and
    // half a unit less makes it run.
    for (const Case& c : {Case{width + 1.f, false}, Case{width, false}, Case{width - 0.5f, true}}) {
        SCOPED_TRACE(testing::Message() << "box " << c.box << " for text " << width);
        LabelTTFScroll* label = make(text, c.box);
        EXPECT_EQ(label->isScrolling(), c.runs);
        ui.h.stepSeconds(3.f);
        // Three seconds are twice the 1.5 s wait, so a text that runs has left x = 0 by now, while
        // one that fits must still be there.
        EXPECT_EQ(label->getLabel()->getPosition().x == 0.f, !c.runs);
        label->removeFromParent();
    }
}

TEST_F(Marquee, ItStandsForOneAndAHalfSecondsThenMovesAtFiftyAndReentersFromTheRight) {
    const std::string text = "A rather long shop item name";
    const float width = widthOf(text);
    // Half the text's width makes the label run and keeps the re-entry point, x = box, well apart
    // from the starting point, x = 0.
    const float box = width / 2.f;
    LabelTTFScroll* label = make(text, box);
    engine::Label* inner = label->getLabel();
    EXPECT_EQ(inner->getPosition(), Vec2(0.f, 2.f));

    int frames = 0;
    // At 1/59 s a frame, 1.5 s last 88.5 frames, so the wait runs out during frame 89. Taking half
    // a frame off the limit ends the loop about frame 88, with the text still standing.
    while (frames * kFrame < 1.5f - kFrame / 2.f) {
        ui.h.step();
        ++frames;
    }
    EXPECT_EQ(inner->getPositionX(), 0.f) << "still standing after " << frames << " frames";
    // The frame in which the wait runs out already moves.
    ui.h.step();
    // The first move covers at most one frame's travel, 50 / 59 or about 0.85 units, however much
    // of that frame still belonged to the wait; 0.01 allows for rounding.
    EXPECT_GT(inner->getPositionX(), -50.f * kFrame - 0.01f);
    EXPECT_LT(inner->getPositionX(), 0.f);
    const float before = inner->getPositionX();
    // 59 frames make one second, hence 50 units; the tolerance takes up the rounding of 59 float
    // additions.
    ui.h.step(59);
    EXPECT_NEAR(inner->getPositionX(), before - 50.f, 0.05f);

    // Out on the left only once the whole text has left: then in at the box's right edge, moving on.
    float last = inner->getPositionX();
    // A running text only moves left, so an x greater than the one before can only be the
    // re-entry.
    bool wrapped = false;
    // The bound keeps a marquee that never wraps from hanging the test: 2000 frames are about 34
    // s, or some 1700 units of travel.
    for (int i = 0; i < 2000 && !wrapped; ++i) {
        ui.h.step();
        const float x = inner->getPositionX();
        if (x > last) {
            wrapped = true;
            // Here last is the position one frame before the wrap. It must lie within one frame's
            // travel of -width but not beyond it, so the text neither jumps back while a part
            // still shows nor runs on after it has left.
            EXPECT_LT(last, -width + 50.f * kFrame + 0.01f);
            EXPECT_GE(last, -width);
            // The text restarts exactly at the box's edge; the distance by which it overshot
            // -width is not carried over.
            EXPECT_FLOAT_EQ(x, box);
        }
        last = x;
    }
    ASSERT_TRUE(wrapped);
    ui.h.step();
    EXPECT_LT(inner->getPositionX(), box) << "no new wait after a wrap";
    EXPECT_EQ(inner->getPositionY(), 2.f);
}

TEST_F(Marquee, TheTextIsClippedToTheBox) {
    LabelTTFScroll* label = make("A rather long shop item name", 100.f);
    ui.h.step();
    const auto drawn = ui.h.drawnBy(label->getLabel());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0]->clipped);
    // The clip rectangle is in window coordinates: its origin is the position set in make(), and
    // its width is the box, not the text.
    EXPECT_EQ(drawn[0]->clip.origin, Vec2(200.f, 300.f));
    EXPECT_EQ(drawn[0]->clip.size.width, 100.f);
    // The node is 55 units taller than its text; only the width is limited to the box.
    EXPECT_EQ(label->getContentSize().height, label->getLabel()->getContentSize().height + 55.f);
}

TEST_F(Marquee, ANewTextStopsOrStartsTheMarqueeWithAFreshWait) {
    const std::string longText = "A rather long shop item name";
    const float box = widthOf(longText) / 2.f;
    const engine::Color4B black(0, 0, 0, 255);

    // Running, then a short text: standing at the start.
    LabelTTFScroll* label = make(longText, box);
    // One second past the wait puts the text about 50 units to the left, so the short text below
    // has a real offset to reset.
    ui.h.stepSeconds(2.5f);
    ASSERT_LT(label->getLabel()->getPositionX(), 0.f);
    label->initLabel("1", kFont, 24.f, Color3B::WHITE, black, 1, black);
    EXPECT_FALSE(label->isScrolling());
    ui.h.stepSeconds(3.f);
    EXPECT_EQ(label->getLabel()->getPosition(), Vec2(0.f, 2.f));
    EXPECT_EQ(label->getLabel()->getString(), "1");

    // Standing (made with the placeholder "1" as the shops do), then a long text: it waits 1.5 s.
    LabelTTFScroll* shop = make("1", box);
    ui.h.stepSeconds(1.f);
    shop->initLabel(longText, kFont, 24.f, Color3B(255, 200, 0), black, 2, black);
    EXPECT_TRUE(shop->isScrolling());
    EXPECT_EQ(shop->getContentSize().width, box);
    // 1.4 s and then 0.2 s fall on either side of the 1.5 s wait. The label had already stood for
    // a second, so a wait counted from its creation would be over before the first check.
    ui.h.stepSeconds(1.4f);
    EXPECT_EQ(shop->getLabel()->getPositionX(), 0.f);
    ui.h.stepSeconds(0.2f);
    EXPECT_LT(shop->getLabel()->getPositionX(), 0.f);
    EXPECT_EQ(shop->getLabel()->getOutlineSize(), 2);
    EXPECT_EQ(shop->getLabel()->getColor(), Color3B(255, 200, 0));
}

TEST_F(Marquee, OutlineAndShadowFollowTheSwitchesOfCreate) {
    const engine::Color4B red(255, 0, 0, 255);
    // The two switches are fixed at creation. The later initLabel passes an outline size and
    // colours in both rounds, and these must not turn on what create left off.
    for (bool on : {false, true}) {
        LabelTTFScroll* label = LabelTTFScroll::create("Name", kFont, 24.f, 300.f, Color3B::WHITE, on, on);
        EXPECT_EQ(label->getLabel()->isOutlineEnabled(), on);
        EXPECT_EQ(label->getLabel()->isShadowEnabled(), on);
        label->initLabel("Other", kFont, 24.f, Color3B::WHITE, red, 1, red);
        EXPECT_EQ(label->getLabel()->isOutlineEnabled(), on);
        EXPECT_EQ(label->getLabel()->isShadowEnabled(), on);
        // A label can be set up only once; later changes of text go through initLabel.
        EXPECT_FALSE(label->init("again", kFont, 24.f, 300.f, Color3B::WHITE, on, on)) << "a second init";
    }
}

namespace {

class Typing : public ::testing::Test {
protected:
    // The label starts empty because typeMessage supplies the text itself.
    engine::Label* label() {
        engine::Label* text = engine::Label::createWithTTF("", kFont, 24.f);
        text->setPosition(Vec2(400.f, 300.f));
        ui.scene()->addChild(text);
        return text;
    }
    // Letters that show (opacity above 0), as the label draws them.
    static std::string shown(engine::Label* text) { return text->getRenderedString(); }

    ui_test::UiScene ui;
};

}  // namespace

TEST_F(Typing, SixLettersEndingInASpaceAreTypedInFiveTicksAndThenTheCallbackRuns) {
    engine::Label* text = label();
    int done = 0;
    LabelTypingEffect::typeMessage(text, "Hello ", 0.05f, Color3B(255, 255, 0), [&done] { ++done; });
    // The last letter is not hidden when the reveal starts. That is why a message ends in a space,
    // and why n letters need n - 1 ticks: 6 letters, 5 ticks.
    EXPECT_EQ(shown(text), " ");
    const std::vector<std::string> steps = {"H ", "He ", "Hel ", "Hell ", "Hello "};
    for (std::size_t tick = 0; tick < steps.size(); ++tick) {
        ui.h.stepSeconds(0.05f);
        EXPECT_EQ(shown(text), steps[tick]) << "tick " << tick + 1;
        // The callback runs in the same tick that shows the last hidden letter, not one tick
        // later.
        EXPECT_EQ(done, tick + 1 == steps.size() ? 1 : 0) << "tick " << tick + 1;
    }
    EXPECT_EQ(text->getLetter(0)->getColor(), Color3B(255, 255, 0));
    EXPECT_EQ(text->getLetter(5)->getColor(), Color3B::WHITE) << "the last letter keeps the label's colour";
    ui.h.stepSeconds(1.f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(LabelTypingEffect::isTyping(text));
    EXPECT_FALSE(text->isScheduled("typeMessage"));
}

TEST_F(Typing, ASecondRevealReplacesTheFirst) {
    engine::Label* text = label();
    int first = 0;
    int second = 0;
    LabelTypingEffect::typeMessage(text, "First line ", 0.05f, [&first] { ++first; });
    // The first text has 11 letters and needs ten ticks, or 0.5 s, so at 0.15 s it is replaced in
    // mid-reveal.
    ui.h.stepSeconds(0.15f);
    LabelTypingEffect::typeMessage(text, "Two ", 0.05f, [&second] { ++second; });
    EXPECT_EQ(shown(text), " ");
    ui.h.stepSeconds(0.15f);
    EXPECT_EQ(shown(text), "Two ");
    // Long enough for the first reveal to have finished had it still been scheduled, so first == 0
    // shows that its callback was dropped with it.
    ui.h.stepSeconds(2.f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// A text of fewer than two letters has nothing to type: it shows at once and the reveal ends
// after one tick, instead of a repeat count that would run for ever.
TEST_F(Typing, ATextOfFewerThanTwoLettersEndsAfterOneTick) {
    for (const char* line : {"", "A"}) {
        SCOPED_TRACE(testing::Message() << '"' << line << '"');
        engine::Label* text = label();
        int done = 0;
        LabelTypingEffect::typeMessage(text, line, 0.05f, [&done] { ++done; });
        EXPECT_EQ(shown(text), line);
        // The whole text is visible already, but the reveal counts as running until its single
        // tick has called the callback.
        EXPECT_TRUE(LabelTypingEffect::isTyping(text));
        ui.h.stepSeconds(0.05f);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(text->isScheduled("typeMessage"));
        ui.h.stepSeconds(1.f);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(LabelTypingEffect::isTyping(text));
    }
}

TEST_F(Typing, TheShortFormsTypeInWhiteEveryTwentiethOfASecond) {
    engine::Label* text = label();
    // A new label is white anyway; another colour is set first so that the white letter below can
    // only come from the reveal.
    text->setColor(Color3B(10, 20, 30));
    LabelTypingEffect::typeMessage(text, "Hi ");
    ui.h.stepSeconds(0.05f);
    EXPECT_EQ(shown(text), "H ");
    EXPECT_EQ(text->getLetter(0)->getColor(), Color3B::WHITE);
    ui.h.stepSeconds(0.05f);
    EXPECT_EQ(shown(text), "Hi ");
    EXPECT_FALSE(LabelTypingEffect::isTyping(text));
}
