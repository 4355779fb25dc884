// Whether the explorer finds the texts of the screen in front that a player cannot read: cut at
// their box, their clip or the screen's edge, hidden under a button, drawn over another; and
// not what a player reads well: a shadow under its text, a list's row half scrolled, a text under
// a popup, a lock's cover over a locked tab, a label still moving in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "engine/extension/ScrollView.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "explore/ReadableTexts.h"
#include "testing/Harness.h"
#include "ui/LabelTTFScroll.h"

namespace host_test {

// Builds small screens of labels, pictures and scrolling views, runs them in a harness and checks
// which texts ReadableTexts reports as unreadable. The first test judges a screen once, through
// evidenceOf(); the others feed an instance frame by frame through afterFrame(), after handing it
// the known texts that parseKnown() read. The helpers place things by their bottom left corner, so
// whether two of them overlap can be worked out from the numbers in a case.
class TextsScene final : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(TextsScene)
};

// Stands in front of the scene as a popup does, with texts and pictures of its own.
class TextsPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(TextsPopup)
};

}  // namespace host_test

namespace {

using engine::Label;
using engine::Size;
using engine::Vec2;

// A label of a 20-point font (letters 11.25 points wide) whose bottom left stands at (x, y).
Label* text(engine::Node* parent, const std::string& words, float x, float y, const Size& box = Size()) {
    // The default empty box sets no limit, so the label is as wide as its words: "Stage 1-10" has
    // 10 letters and takes 112.5 points.
    Label* label = Label::createWithSystemFont(words, "Arial", 20.f, box);
    label->setAnchorPoint(Vec2(0.f, 0.f));
    label->setPosition(Vec2(x, y));
    // Labels stand at order 1, over a street at 0 and under pictures at 2 or more.
    parent->addChild(label, 1);
    return label;
}

engine::Sprite* picture(engine::Node* parent, const std::string& path, float x, float y, int z) {
    engine::Sprite* sprite = engine::Sprite::create(path);  // a missing picture: 64 x 64
    sprite->setAnchorPoint(Vec2(0.f, 0.f));
    sprite->setPosition(Vec2(x, y));
    parent->addChild(sprite, z);
    return sprite;
}

// A street the width of the screen, its buildings `width` long, at its left end.
engine::ui::ScrollView* streetOf(engine::Node* parent, float width) {
    engine::ui::ScrollView* street = engine::ui::ScrollView::create();
    street->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    street->setContentSize(Size(1280, 720));
    // What exceeds the screen's 1280 points is the way the street can scroll: 1720 for a width of
    // 3000, none for 1280.
    street->setInnerContainerSize(Size(width, 720));
    parent->addChild(street, 0);
    return street;
}

std::vector<std::string> evidenceOf(engine::testkit::Harness& h) {
    std::vector<std::string> out;
    for (const ReadableTexts::Finding& finding : ReadableTexts::judge(h.director(), "TextsScene")) out.push_back(finding.evidence);
    return out;
}

TEST(ReadableTexts, FindsTheTextsAPlayerCannotReadAndPassesOverTheRest) {
    // Many cases come in pairs that differ in one thing, one with a finding and one without, so a
    // rule made wider or narrower shows in one of the two.
    const struct {
        const char* name;
        std::function<void(engine::Scene*)> build;
        const char* found;  // a part of the one finding's evidence, or "" for none
    } cases[] = {
        {"two texts apart", [](engine::Scene* s) { text(s, "Stage 1-10", 100, 100); text(s, "VIP 1", 300, 100); }, ""},
        {"two texts drawn into each other",
         [](engine::Scene* s) { text(s, "Stage 1-10", 100, 100); text(s, "VIP 1", 150, 105); }, "are drawn over each other"},
        {"a text's shadow two points under it",
         [](engine::Scene* s) { text(s, "Gold", 100, 100); text(s, "Gold", 102, 98); }, ""},
        {"lines below the box they are laid out in",
         [](engine::Scene* s) { text(s, "Moss\nStone\nFeather", 100, 100, Size(120, 30)); }, "box it is laid out in"},
        {"a word wider than its box",
         [](engine::Scene* s) { text(s, "10 accessoryboxes", 100, 100, Size(90, 0)); }, "broken inside a word"},
        {"words wrapped in their box", [](engine::Scene* s) { text(s, "ten accessory boxes", 100, 100, Size(160, 0)); }, ""},
        {"a text past the screen's right edge", [](engine::Scene* s) { text(s, "Speed rises by 70%", 1200, 100); },
         "the screen's edge"},
        {"a text wider than the clip it is drawn in",
         [](engine::Scene* s) {
             engine::ClippingNode* clip = engine::ClippingNode::create(engine::LayerColor::create(engine::Color4B::WHITE, 100, 100));
             clip->setPosition(Vec2(400, 300));
             s->addChild(clip);
             // The 112.5 points of this text run from -30 to 82.5 in a clip that starts at 0, so
             // its first letters are cut although the screen has room for them.
             text(clip, "Moss Stone", -30, 40);
         },
         "is cut by the clip"},
        {"a row of a list scrolled half out of sight",
         [](engine::Scene* s) {
             engine::extension::ScrollView* list = engine::extension::ScrollView::create(Size(300, 200));
             list->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
             list->setPosition(Vec2(400, 300));
             s->addChild(list);
             // The row starts at 190 in a view 200 high, so the top edge cuts it; a player can
             // scroll it into sight, and it is no finding.
             text(list->getContainer(), "Row of the list", 20, 190);
         },
         ""},
        {"a text hidden under a button of its screen",
         [](engine::Scene* s) {
             text(s, "Best rank", 600, 40);
             // The picture covers 610 to 674 of a text that runs from 600 to about 701, and its
             // order 2 puts it on top.
             picture(s, "Button/rankingbutton.png", 610, 30, 2);
         },
         "hidden under the button"},
        {"a caption on its own button", [](engine::Scene* s) {
             engine::Sprite* button = picture(s, "Button/okbutton.png", 600, 30, 2);
             // As a child of the button the caption is drawn after it, so the button does not hide
             // it.
             text(button, "OK", 10, 20);
         },
         ""},
        {"a lock's cover over a locked tab",
         [](engine::Scene* s) {
             text(s, "Accessory", 600, 40);
             // Lies over its text much as the button two cases above does; a picture from
             // ButtonCover is expected to give no finding.
             picture(s, "ButtonCover/bongin1-10.png", 600, 30, 2);
         },
         ""},
        {"two texts into each other under a tint over the buttons not open",
         [](engine::Scene* s) {
             text(s, "Stage 1-10", 100, 100);
             text(s, "VIP 1", 120, 98);
             // The tint does not excuse the two texts beneath it: their overlap is still reported.
             picture(s, "ButtonCover/gachabuttoncover2.png", 90, 90, 3)->setOpacity(180);
         },
         "are drawn over each other"},
        {"two texts into each other under a seal over the whole screen",
         [](engine::Scene* s) {
             text(s, "Stage 1-10", 100, 100);
             engine::Sprite* seal = picture(s, "ButtonCover/vipbongin.png", 0, 0, 3);
             seal->setScaleX(20.f);
             // 64 x 20 by 64 x 11.25 makes 1280 x 720, the whole screen.
             seal->setScaleY(11.25f);
             // Raised over the seal at 3 while the first text stays below it at 1; the pair is
             // still found.
             text(s, "VIP 1", 120, 98)->setLocalZOrder(4);
         },
         "are drawn over each other"},
        {"texts under a fade over the whole screen",
         [](engine::Scene* s) {
             text(s, "Stage 1-10", 100, 100);
             text(s, "VIP 1", 120, 98);
             // Unlike the seal, a plain layer of colour over the whole screen takes the texts
             // beneath it out of the judgement.
             s->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 200), 1280, 720), 3);
         },
         ""},
        {"two tickers' texts past their boxes, apart where they are drawn",
         [](engine::Scene* s) {
             // The boxes are 190 wide and start 210 apart, so 20 points lie between them; the
             // texts are longer and would meet if judged by their full length instead of the part
             // drawn.
             for (float x : {400.f, 610.f}) {
                 LabelTTFScroll* ticker = LabelTTFScroll::create("First buy: double diamonds", "fonts/nanum.otf", 17.f, 190.f,
                                                                 engine::Color3B::WHITE, true, true);
                 ticker->setPosition(Vec2(x, 500));
                 s->addChild(ticker, 1);
             }
         },
         ""},
        {"a street's name under a button over the street, scrolled out from under it",
         [](engine::Scene* s) {
             engine::ui::ScrollView* street = streetOf(s, 3000);
             // Moves the name from 300 to 20 on the screen, under the button that spans 5 to 69.
             // Scrolling back by up to 280 brings it clear, so a player can read it.
             street->setInnerContainerPosition(Vec2(-280, 0));
             text(street->getInnerContainer(), "Hell Training", 300, 430);
             picture(s, "Button/ticketpackage.png", 5, 400, 2);
         },
         ""},
        {"a street's name under a button over the street, the street at its end there",
         [](engine::Scene* s) {
             engine::ui::ScrollView* street = streetOf(s, 3000);
             // The name stands at 20 as in the case before, but the street is at its left end: it
             // can only move further left, where the screen's edge cuts the name before the button
             // lets it go.
             text(street->getInnerContainer(), "Hell Training", 20, 430);
             picture(s, "Button/ticketpackage.png", 5, 400, 2);
         },
         "hidden under the button"},
        {"a street's name under a button over a street no longer than the screen",
         [](engine::Scene* s) {
             engine::ui::ScrollView* street = streetOf(s, 1280);
             text(street->getInnerContainer(), "Hell Training", 20, 430);
             picture(s, "Button/ticketpackage.png", 5, 400, 2);
         },
         "hidden under the button"},
        {"a street's name over a caption of the screen, scrolled off it",
         [](engine::Scene* s) {
             engine::ui::ScrollView* street = streetOf(s, 3000);
             // Both texts overlap from 1120 on, yet the street can still scroll left by 1720
             // points and carry the name off the caption.
             text(street->getInnerContainer(), "Illusion Trial", 1100, 430);
             text(s, "Level pass", 1120, 440);
         },
         ""},
        {"two texts into each other under a window opened over them, its own text on it",
         [](engine::Scene* s) {
             text(s, "Rowan", 590, 514);
             text(s, "Coupon", 600, 510);
             // The window's picture drawn by an image view, its hint a child of the view.
             engine::ui::ImageView* window = engine::ui::ImageView::create("couponBackground.png");
             window->setAnchorPoint(Vec2(0.f, 0.f));
             window->setPosition(Vec2(320, 140));
             window->setScaleX(10.f);
             window->setScaleY(6.875f);
             s->addChild(window, 3);
             // This text of its own is what makes the picture count as a window; the next case has
             // the same picture without one, and the overlap beneath is found.
             Label* hint = text(window, "Enter", 10, 50);
             // Undoes the window's scale, 10 x 0.1 and 6.875 x 1/6.875, so the hint has its normal
             // size.
             hint->setScaleX(0.1f);
             hint->setScaleY(1.f / 6.875f);
         },
         ""},
        {"two texts into each other under a picture of that size with no text of its own",
         [](engine::Scene* s) {
             text(s, "Rowan", 590, 514);
             text(s, "Coupon", 600, 510);
             engine::Sprite* frame = picture(s, "couponBackground.png", 320, 140, 3);
             frame->setScaleX(10.f);
             // 640 x 440 points from (320, 140), which covers both texts.
             frame->setScaleY(6.875f);
         },
         "are drawn over each other"},
        {"a hint under a list, a button of the list scrolled past its clip over it",
         [](engine::Scene* s) {
             engine::extension::ScrollView* list = engine::extension::ScrollView::create(Size(300, 200));
             list->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
             list->setPosition(Vec2(400, 300));
             s->addChild(list, 2);
             // On the screen the button spans 240 to 304 in height, but the list's clip starts at
             // 300, so nearly all of it is not drawn and the hint at 260 stays in sight.
             picture(list->getContainer(), "Button/lockbutton.png", 130, -60, 2);
             text(s, "Tap an item to lock it.", 420, 260);
         },
         ""},
        {"a hint under a button of a list in sight",
         [](engine::Scene* s) {
             engine::extension::ScrollView* list = engine::extension::ScrollView::create(Size(300, 200));
             list->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
             list->setPosition(Vec2(400, 240));
             s->addChild(list, 2);
             // The button lands on the same spot as in the case before, (530, 240), but the list
             // now starts at 240 and shows it whole, over the hint.
             picture(list->getContainer(), "Button/lockbutton.png", 130, 0, 2);
             text(s, "Tap an item to lock it.", 420, 260);
         },
         "hidden under the button"},
        {"a text of the scene under a popup's frame",
         [](engine::Scene* s) {
             text(s, "Accessory", 600, 40);
             host_test::TextsPopup* popup = host_test::TextsPopup::create();
             s->addChild(popup, 5);
             // Covers part of the scene's text, which is passed over because a popup is in front
             // of it.
             picture(popup, "Popup/frame.png", 590, 20, 0);
             text(popup, "Buy", 100, 400);
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testkit::Harness h;
        engine::Scene* scene = host_test::TextsScene::create();
        c.build(scene);
        h.run(scene);
        // One frame is run before judging, so that the scene is the running one and has been drawn
        // through.
        h.step();
        const std::vector<std::string> found = evidenceOf(h);
        if (std::string(c.found).empty()) {
            EXPECT_TRUE(found.empty()) << found.front();
        } else {
            // Exactly one: a fault reported twice fails as well, and front() below needs an entry.
            ASSERT_EQ(found.size(), 1u);
            EXPECT_NE(found.front().find(c.found), std::string::npos) << found.front();
        }
    }
}

TEST(ReadableTexts, AKnownTextIsPassedOverAndCountedAnUnknownOneFoundOnceOnTheScreenStandingStill) {
    std::vector<ReadableTexts::Known> known;
    std::string error;
    // A # at the start of a line makes it a remark; within a text it stands for a number and * for
    // any run of letters, so the entry covers "Floor 12 ticket 1,200".
    ASSERT_TRUE(ReadableTexts::parseKnown("# the tower\nTextsScene | Floor # ticket*\n", known, error)) << error;
    ReadableTexts readable;
    readable.setKnown(known);
    engine::testkit::Harness h;
    engine::Scene* scene = host_test::TextsScene::create();
    text(scene, "Floor 12 ticket 1,200", 1150, 100);  // past the edge, and known
    Label* moving = text(scene, "Moss Stone", 1230, 300);  // past the edge, and sliding
    h.run(scene);
    std::optional<ReadableTexts::Finding> found;
    long frame = 0;
    const auto frames = [&](int count) {
        for (int i = 0; i < count && !found; ++i) {
            h.step();
            // Half a point a frame: after 60 frames the label is at 1200.5 and ends at 1313, still
            // past 1280. It is cut all the while, and its movement alone keeps it from being
            // found.
            moving->setPosition(Vec2(1230.f - 0.5f * static_cast<float>(frame), 300.f));
            found = readable.afterFrame(h.director(), ++frame, "TextsScene", true, false);
        }
    };
    frames(60);
    EXPECT_FALSE(found) << found->evidence;
    // One entry for the known text, though it stood there for sixty frames.
    ASSERT_EQ(readable.met().size(), 1u);
    EXPECT_EQ(readable.met().front().known.text, "Floor # ticket*");
    // It stands still past the edge: found.
    const auto still = [&](int count) {
        // The label is no longer moved here, so the same cut now lasts on a text at rest.
        for (int i = 0; i < count && !found; ++i) {
            h.step();
            found = readable.afterFrame(h.director(), ++frame, "TextsScene", true, i == 0);
        }
    };
    still(60);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->text, "Moss Stone");
    // Once: the check answers its first finding only.
    found.reset();
    // A frame under another screen's name, then back: even a fresh visit does not bring the
    // finding again.
    readable.afterFrame(h.director(), ++frame, "OtherScene", true, false);
    still(60);
    EXPECT_FALSE(found);
}

// A line's first part may be the scene itself or the popup after the slash in
// "GachaBoxScene/DiaPopup", whatever scene is below; another scene's line does not apply. # takes
// "1,250" with its comma but not "x3", and a written \n matches a real line break.
TEST(ReadableTexts, AKnownListNamesItsScreenOrAPopupOverAnySceneAndRefusesALineWithoutOne) {
    const struct {
        const char* line;
        const char* screen;
        const char* text;
        bool known;
    } cases[] = {
        {"GearScene | Gear", "GearScene", "Gear", true},
        {"GearScene | Gear", "MainScene", "Gear", false},
        {"DiaPopup | First buy: double diamonds", "GachaBoxScene/DiaPopup", "First buy: double diamonds", true},
        {"GameOverScene | #", "GameOverScene", "1,250", true},
        {"GameOverScene | #", "GameOverScene", "x3", false},
        {"PostBoxInfoPopup | * of the * event", "MainScene/PostBoxInfoPopup", "Gold of the attendance event", true},
        {"RankingPopup | Line one\\nLine two", "GuildScene/RankingPopup", "Line one\nLine two", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<ReadableTexts::Known> known;
        std::string error;
        ASSERT_TRUE(ReadableTexts::parseKnown(c.line, known, error)) << error;
        ReadableTexts readable;
        readable.setKnown(known);
        engine::testkit::Harness h;
        engine::Scene* scene = host_test::TextsScene::create();
        // Ten points from the edge, so even "x3", 22.5 points wide, is cut; without an entry that
        // covers it, every text here would be found.
        text(scene, c.text, 1270, 100);  // cut by the screen's edge
        h.run(scene);
        std::optional<ReadableTexts::Finding> found;
        for (long frame = 1; frame <= 60 && !found; ++frame) {
            h.step();
            // The screen is given by name alone, so the same plain scene serves for all the cases.
            found = readable.afterFrame(h.director(), frame, c.screen, true, false);
        }
        // The text is cut in each case, so no finding within 60 frames means that the list covered
        // it.
        EXPECT_EQ(!found, c.known);
    }
    std::vector<ReadableTexts::Known> known;
    std::string error;
    // The first line is good and the second lacks its bar: one bad line refuses the whole list,
    // and the error counts lines from 1.
    EXPECT_FALSE(ReadableTexts::parseKnown("GearScene | Gear\nGearScene Gear\n", known, error));
    EXPECT_EQ(error, "line 2 is no \"SCREEN | TEXT\"");
}

}  // namespace
