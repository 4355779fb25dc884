/*
 * Drives an edit box, and at the end a text field, through taps and typed keys, as a player would,
 * and checks what the widget then holds, shows and reports. The fixture puts one box on a running
 * scene. The tests act on it through the testkit helpers, which type into whichever widget holds
 * the keyboard, then compare the recorded delegate calls as one ordered list, so a missing, extra
 * or misplaced call fails a test. The keyboard is a single shared object, so each fixture test has
 * to leave it closed for the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Keyboard.h"
#include "engine/ui/TextField.h"
#include "testing/Harness.h"
#include "testing/ResourceFolder.h"
#include "testing/ScreenQueries.h"
#include "testing/WidgetDrivers.h"

using namespace engine;
using ui::EditBox;

namespace {

// Writes down every delegate call, in order.
class RecordingDelegate : public ui::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("began"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back("ended"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed:" + text); }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
    void editBoxEditingDidEndWithAction(EditBox*, EditBoxEndAction action) override {
        // Only RETURN is told apart; every other action is written as "endedWith:other", so a test
        // can't see which one it was.
        calls.push_back(action == EditBoxEndAction::RETURN ? "endedWith:return" : "endedWith:other");
    }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

class EditBoxScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // The picture has to exist before the sprite is created from it. At 60 x 30 it is smaller
        // than the box, so the background must be stretched to fill 294 x 45.
        res.writePicture("MainScene/field.png", 60, 30);
        h.run(Scene::create());
        box = EditBox::create(Size(294, 45), Scale9Sprite::create("MainScene/field.png"));
        box->setPosition(Vec2(640, 360));
        box->setPlaceHolder("Guild name");
        box->setDelegate(&delegate);
        h.scene()->addChild(box);
        h.step();
    }
    // Some tests finish in mid-edit, and the keyboard outlives the fixture. It is closed here,
    // while the delegates still exist: members are destroyed in reverse order, so they go before
    // the harness.
    void TearDown() override { ui::Keyboard::getInstance().close(); }

    testkit::Harness h;
    testkit::ResourceFolder res;
    EditBox* box = nullptr;
    RecordingDelegate delegate;
    RecordingDelegate other;
};

TEST_F(EditBoxScreen, ShowsItsNineSliceBackgroundAndThePlaceholder) {
    EXPECT_EQ(box->getContentSize(), Size(294, 45));
    ASSERT_NE(box->getBackgroundSprite(), nullptr);
    EXPECT_EQ(box->getBackgroundSprite()->getPreferredSize(), Size(294, 45));
    EXPECT_TRUE(box->getBackgroundSprite()->isScale9Enabled());
    // A nine-slice sprite is drawn as nine pieces, so one background gives nine draws with the
    // same texture.
    EXPECT_EQ(h.drawnWithTexture("MainScene/field.png").size(), 9u);
    EXPECT_EQ(testkit::visibleTexts(h), (std::vector<std::string>{"Guild name"}));
}

TEST_F(EditBoxScreen, TypingReachesTheDelegateInOrder) {
    ASSERT_TRUE(testkit::typeInto(h, box, "Knights"));
    // typeInto ends with the return key. The editing ends first, then the action is reported, and
    // the return call comes last.
    EXPECT_EQ(delegate.calls, (Calls{"began", "changed:Knights", "ended", "endedWith:return", "return"}));
    EXPECT_EQ(box->getText(), "Knights");
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(testkit::isKeyboardOpen());
    h.step();
    EXPECT_EQ(testkit::visibleTexts(h), (std::vector<std::string>{"Knights"})) << "the text replaces the placeholder";
}

TEST_F(EditBoxScreen, EachKeystrokeIsAChangeWithTheWholeText) {
    testkit::tap(h, box);
    EXPECT_TRUE(box->isEditing());
    testkit::typeText("a");
    testkit::typeText("b");
    // A deletion is reported like an insertion, with the text that is left: "ab" becomes
    // "changed:a".
    testkit::deleteBackward();
    testkit::typeText("c");
    // Closing the keyboard without the return key ends the editing as "other" and sends no
    // "return".
    testkit::closeKeyboard();
    EXPECT_EQ(delegate.calls,
              (Calls{"began", "changed:a", "changed:ab", "changed:a", "changed:ac", "ended", "endedWith:other"}));
}

struct LimitCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    // Zero means no limit.
    int maxLength;
    EditBox::InputMode mode;
    // Each piece is typed with a call of its own and can cause at most one change.
    std::vector<std::string> typed;
    std::string expected;
    int changes;
};

class EditBoxLimits : public EditBoxScreen, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(EditBoxLimits, KeepWhatFits) {
    const LimitCase& c = GetParam();
    box->setMaxLength(c.maxLength);
    box->setInputMode(c.mode);
    testkit::tap(h, box);
    // With a limit of 5, "abc" fits whole, "defg" is cut to "de" and "h" finds no room. That makes
    // "abcde" after two changes, as the third piece adds nothing and is not reported.
    for (const std::string& piece : c.typed) testkit::typeText(piece);
    EXPECT_EQ(box->getText(), c.expected);
    int changes = 0;
    // rfind from position 0 can match only at the start of the string, and the comparison adds 1
    // or 0. The size of the list would not do, since it also holds "began".
    for (const std::string& call : delegate.calls) changes += call.rfind("changed:", 0) == 0;
    EXPECT_EQ(changes, c.changes);
}

// The mode filters a piece before it counts as a change: in NUMERIC "12a3" gives "123", while "x"
// leaves nothing and makes no call. In the code point case every character takes three bytes, so a
// limit of 3 keeps nine bytes: both characters of the first piece and one of the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditBoxLimits,
    ::testing::Values(
        LimitCase{"maxLength", 5, EditBox::InputMode::SINGLE_LINE, {"abc", "defg", "h"}, "abcde", 2},
        LimitCase{"maxLengthCountsCodePoints", 3, EditBox::InputMode::SINGLE_LINE,
                  {"\xEA\xB0\x80\xEB\x82\x98", "\xEB\x8B\xA4\xEB\x9D\xBC"}, "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4", 2},
        LimitCase{"noLimit", 0, EditBox::InputMode::SINGLE_LINE, {"0123456789", "0123456789"},
                  "01234567890123456789", 2},
        LimitCase{"numericKeepsDigits", 0, EditBox::InputMode::NUMERIC, {"12a3", "x"}, "123", 1},
        LimitCase{"decimal", 0, EditBox::InputMode::DECIMAL, {"1.5kg"}, "1.5", 1},
        LimitCase{"phone", 0, EditBox::InputMode::PHONE_NUMBER, {"+82 (10) 1234-5678!"}, "+82 (10) 1234-5678", 1},
        LimitCase{"singleLineDropsLineBreaks", 0, EditBox::InputMode::SINGLE_LINE, {"a\nb"}, "ab", 1},
        LimitCase{"anyKeepsLineBreaks", 0, EditBox::InputMode::ANY, {"a\nb"}, "a\nb", 1}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST_F(EditBoxScreen, InManyLinesReturnTypesALineBreak) {
    box->setInputMode(EditBox::InputMode::ANY);
    testkit::tap(h, box);
    testkit::typeText("line");
    // In ANY mode the return key adds to the text and the editing goes on, unlike in the typing
    // test above, where it ends it.
    testkit::pressReturn();
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(box->getText(), "line\n");
}

TEST_F(EditBoxScreen, TextSetByTheProgramReachesNoDelegateCall) {
    box->setText("given");
    EXPECT_TRUE(delegate.calls.empty());
    // The label and the placeholder follow setText at once; no frame is stepped here.
    EXPECT_EQ(box->getTextLabel()->getString(), "given");
    EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());
}

TEST_F(EditBoxScreen, APasswordShowsDots) {
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    // The two escaped bytes form one character, and the second escape stops before the t because t
    // is no hex digit. The text is seven bytes but six characters, so six dots are expected.
    testkit::typeInto(h, box, "s3cr\xC3\xA9t");
    EXPECT_EQ(box->getText(), "s3cr\xC3\xA9t");
    EXPECT_EQ(box->getTextLabel()->getStringLength(), 6);
    EXPECT_EQ(box->getTextLabel()->getString().find("s3cr"), std::string::npos);
}

TEST_F(EditBoxScreen, AnotherBoxTakesTheKeyboardAndEndsTheFirst) {
    EditBox* second = EditBox::create(Size(200, 40), Scale9Sprite::create("MainScene/field.png"));
    second->setPosition(Vec2(640, 200));
    // A recorder of its own keeps the calls of the two boxes apart.
    second->setDelegate(&other);
    h.scene()->addChild(second);
    testkit::tap(h, box);
    testkit::tap(h, second);
    // Losing the keyboard to another box ends the editing as "other", even though nothing was
    // typed.
    EXPECT_EQ(delegate.calls, (Calls{"began", "ended", "endedWith:other"}));
    EXPECT_EQ(other.calls, (Calls{"began"}));
    testkit::typeText("x");
    EXPECT_EQ(second->getText(), "x");
    EXPECT_EQ(box->getText(), "");
}

TEST_F(EditBoxScreen, ADisabledBoxOpensNoKeyboard) {
    box->setEnabled(false);
    // typeInto returns false when the tap opens no keyboard, and typeText does so when nothing is
    // there to take the text.
    EXPECT_FALSE(testkit::typeInto(h, box, "nope"));
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_FALSE(testkit::typeText("nope")) << "the keyboard is closed";
}

TEST_F(EditBoxScreen, LeavingTheSceneWhileEditingClosesTheKeyboard) {
    testkit::tap(h, box);
    // The end is reported during the removal, before the next frame. From here on the test reads
    // only the keyboard and the delegate, not the box, which the scene no longer holds.
    box->removeFromParent();
    EXPECT_FALSE(testkit::isKeyboardOpen());
    EXPECT_EQ(delegate.calls, (Calls{"began", "ended", "endedWith:other"}));
    h.step();
    EXPECT_FALSE(testkit::typeText("late"));
}

TEST_F(EditBoxScreen, FontsAndSettingsAreKept) {
    box->setFont("fonts/nanum.ttf", 22);
    box->setFontColor(Color3B::BLACK);
    box->setPlaceholderFontColor(Color3B::GRAY);
    box->setReturnType(EditBox::KeyboardReturnType::DONE);
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    EXPECT_EQ(box->getTextLabel()->getLabelType(), Label::Type::TTF);
    EXPECT_EQ(box->getTextLabel()->getTTFConfig().fontSize, 22.f);
    // This must be checked before setPlaceholderFont: until that call the placeholder takes over
    // the text's font, afterwards it ignores setFont.
    EXPECT_EQ(box->getPlaceholderLabel()->getTTFConfig().fontFilePath, "fonts/nanum.ttf") << "it follows the text's";
    box->setPlaceholderFont("Arial", 18);
    EXPECT_EQ(box->getPlaceholderLabel()->getSystemFontSize(), 18.f);
    box->setFont("fonts/other.ttf", 30);
    EXPECT_EQ(box->getPlaceholderLabel()->getSystemFontSize(), 18.f) << "once set, the placeholder keeps its own";
    // The colour was set without alpha and is kept as opaque black.
    EXPECT_EQ(box->getTextLabel()->getTextColor(), Color4B::BLACK);
    EXPECT_EQ(box->getReturnType(), EditBox::KeyboardReturnType::DONE);
}

// ---- text fields

TEST(TextFieldTest, TapAttachesTheKeyboardAndTypingIsReported) {
    testkit::Harness h;
    h.run(Scene::create());
    ui::TextField* field = ui::TextField::create("Type here", "Arial", 20);
    field->setPosition(Vec2(400, 300));
    std::vector<ui::TextField::EventType> events;
    field->addEventListener([&](Ref*, ui::TextField::EventType e) { events.push_back(e); });
    field->setMaxLengthEnabled(true);
    // The limit works together with the switch above: "hello" is cut to "hell" and still makes a
    // single INSERT_TEXT.
    field->setMaxLength(4);
    h.scene()->addChild(field);
    h.step();

    testkit::tap(h, field);
    EXPECT_TRUE(field->getAttachWithIME());
    EXPECT_TRUE(testkit::isKeyboardOpen());
    testkit::typeText("hello");
    EXPECT_EQ(field->getString(), "hell");
    testkit::deleteBackward();
    EXPECT_EQ(field->getString(), "hel");
    // For the text field the return key detaches the keyboard. It has no event of its own; the
    // list ends with DETACH_WITH_IME.
    testkit::pressReturn();
    EXPECT_FALSE(field->getAttachWithIME());
    EXPECT_FALSE(testkit::isKeyboardOpen());
    using E = ui::TextField::EventType;
    EXPECT_EQ(events, (std::vector<E>{E::ATTACH_WITH_IME, E::INSERT_TEXT, E::DELETE_BACKWARD, E::DETACH_WITH_IME}));

    field->attachWithIME();
    field->detachWithIME();
    EXPECT_EQ(events.back(), E::DETACH_WITH_IME);
    field->setPasswordEnabled(true);
    // The text is still "hel" from the deletion above, hence three stars.
    EXPECT_EQ(field->getRenderer()->getString(), "***");
    field->setString("");
    // An empty field shows its placeholder in clear, even with the password setting on.
    EXPECT_EQ(field->getRenderer()->getString(), "Type here");
}

}  // namespace
