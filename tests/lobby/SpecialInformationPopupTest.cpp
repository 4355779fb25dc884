// The passive box of a gear code: its texts for every kind of code, its numbers, the box that
// sizes itself, the line spacing and the Korean colours, and the touch that closes it.
#include "engine/scene/Scale9Sprite.h"
#include "gear/BookGearInformationPopup3.h"
#include "lobby/SetPopup.h"
#include "lobby/SpecialInformationPopup.h"
#include "support/UnreadableTexts.h"
#include "support/GearInfoFixture.h"

namespace {

using gearinfo_test::GearInfoTest;

const engine::Color3B kRed(255, 50, 50);
const engine::Color3B kPurple(220, 50, 225);

class PassiveBox : public GearInfoTest {
public:
    SpecialInformationPopup* openBox(int code) {
        save.setgeartouchcnt(code);
        SpecialInformationPopup* popup = SpecialInformationPopup::openOn(scene, {0.f, 0.f});
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    void setText(const char* key, const std::string& value) {
        Json::Value table = gm()->textTable;
        for (const char* code : {"en", "kr", "cn", "tw"}) table[key][code] = value;
        gm()->textTable = table;
    }
};

struct PassiveCase {
    const char* name;
    int code;
    const char* kind;
    const char* passiveName;
    const char* description;
    float size;
};

class PassiveTexts : public PassiveBox, public ::testing::WithParamInterface<PassiveCase> {};

TEST_P(PassiveTexts, EachCodeHasItsTextsAndNumbers) {
    const PassiveCase& c = GetParam();
    SpecialInformationPopup* popup = openBox(c.code);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getSpecialKind(), c.kind);
    EXPECT_EQ(popup->getSpecialName(), c.passiveName);
    EXPECT_EQ(text(popup, "kind"), c.kind);
    EXPECT_EQ(text(popup, "name"), c.passiveName);
    EXPECT_EQ(popup->getSpecialLabel()->getString(), c.description);
    EXPECT_FLOAT_EQ(popup->getSpecialLabel()->getTTFConfig().fontSize, c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, PassiveTexts,
    ::testing::Values(PassiveCase{"CodeZero", 0, "globalstr736", "", "1", 20.f},
                      PassiveCase{"CodeForty", 40, "globalstr736", "", "1", 20.f},
                      PassiveCase{"ANegativeCodeSetsNothing", -3, "", "", "1", 20.f},
                      PassiveCase{"Code1", 1, "globalstr737", "gearpassive1", "globalstr1021", 16.f},
                      PassiveCase{"Code5Seconds", 5, "globalstr736", "gearpassive5", "stun 1 s", 16.f},
                      PassiveCase{"Code9", 9, "globalstr740", "gearpassive9", "counter 50% 5 s", 16.f},
                      PassiveCase{"Code10", 10, "globalstr736", "gearpassive10", "haste 30% 5 s", 16.f},
                      PassiveCase{"Code30SharesCode10sText", 30, "globalstr736", "gearpassive30", "haste 70% 5 s", 16.f},
                      PassiveCase{"Code35SharesCode10sText", 35, "globalstr736", "gearpassive35", "haste 95% 5 s", 16.f},
                      PassiveCase{"Code14", 14, "globalstr740", "gearpassive14", "regen 1%", 16.f},
                      PassiveCase{"Code15IsNotFormatted", 15, "globalstr736", "gearpassive15", "globalstr1029", 16.f},
                      PassiveCase{"Code25", 25, "globalstr736", "gearpassive25", "aura 30% 5 s", 16.f},
                      PassiveCase{"Code31", 31, "globalstr737", "gearpassive31", "edge 1392", 16.f},
                      PassiveCase{"Code32", 32, "globalstr738", "gearpassive32", "stand 230% 5 s", 16.f},
                      PassiveCase{"Code34", 34, "globalstr740", "gearpassive34", "globalstr1033", 16.f}),
    [](const ::testing::TestParamInfo<PassiveCase>& info) { return std::string(info.param.name); });

TEST_F(PassiveBox, TextsWithoutValuesAreShownAsTheyStandAndPlaceholdersAreNeverFormats) {
    setText("globalstr1029", "steady %d %s");
    EXPECT_EQ(openBox(15)->getSpecialLabel()->getString(), "steady %d %s");
    // A translation whose placeholders do not match its values: the value is written plainly,
    // the rest stays as it stands.
    setText("globalstr1030", "edge %s %n %d");
    EXPECT_EQ(openBox(16)->getSpecialLabel()->getString(), "edge 200 %n %d");
}

TEST_F(PassiveBox, TheBoxSizesItselfByItsWiderLine) {
    // At 18 points each Latin letter is 10.125 wide, at 16 points 9, a space 4; a line is 5/4 of
    // the size high.
    SpecialInformationPopup* popup = openBox(9);  // "gearpassive9" + "globalstr740"; "counter 50% 5 s"
    engine::Scale9Sprite* box = popup->getSpecialBack();
    EXPECT_EQ(box->getContentSize(), engine::Size(263.f, 62.f)) << "121.5 + 121.5 wider than 120";
    EXPECT_EQ(box->getPosition(), engine::Vec2(889.f, 488.f));
    EXPECT_EQ(box->getAnchorPoint(), engine::Vec2(0.f, 0.5f));
    EXPECT_EQ(named<engine::Label>(popup, "name")->getPosition(), engine::Vec2(6.f, 56.f));
    EXPECT_EQ(named<engine::Label>(popup, "kind")->getPosition(), engine::Vec2(130.5f, 56.f));
    EXPECT_EQ(popup->getSpecialLabel()->getPosition(), engine::Vec2(6.f, 8.f));
    popup->removeFromParent();

    setText("globalstr1021", std::string(40, 'd'));
    box = openBox(1)->getSpecialBack();
    EXPECT_EQ(box->getContentSize(), engine::Size(380.f, 62.f)) << "the 360 wide description";
}

// A box that grows past the window's right edge stands that much further left, its texts whole
// on the screen, in both languages.
TEST_F(PassiveBox, AWideBoxStaysOnTheScreen) {
    useGameTexts({{"globalstr1021", "After a skill, attack speed rises by 70% for a while.",
                   "스킬을 쓰면 공격 속도가 70% 오르며 그 효과는 잠시 동안 이어집니다."}});
    for (const TextLanguage& language : kTextLanguages) {
        SCOPED_TRACE(language.name);
        gm()->language = language.code;
        SpecialInformationPopup* popup = openBox(1);
        h().step();
        EXPECT_EQ(unreadableTexts(h()), std::vector<std::string>());
        const engine::Scale9Sprite* box = popup->getSpecialBack();
        EXPECT_FLOAT_EQ(box->getPositionX() + box->getContentSize().width, 1280.f - 4.f);
        popup->removeFromParent();
    }
}

TEST_F(PassiveBox, ChineseDescriptionsAreSetCloser) {
    const struct {
        int language;
        float spacing;
    } cases[] = {{0, 4.f}, {1, -4.f}, {20, -4.f}, {8, 4.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        gm()->language = c.language;
        SpecialInformationPopup* popup = openBox(10);
        EXPECT_FLOAT_EQ(popup->getSpecialLabel()->getLineSpacing(), c.spacing);
        EXPECT_EQ(popup->getSpecialLabel()->getColor(), engine::Color3B(213, 207, 191));
        popup->removeFromParent();
    }
}

TEST_F(PassiveBox, OnlyKoreanRecoloursTheFixedLetterRanges) {
    // Code 9: letters 25 to 43 red, 4 to 6 purple; a range past the text's end colours what exists.
    setText("globalstr1026", std::string(40, 'a') + " %d %d");  // 45 letters with "50" and "5"
    const struct {
        int language;
        bool recoloured;
    } cases[] = {{8, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        gm()->language = c.language;
        SpecialInformationPopup* popup = openBox(9);
        engine::Label* label = popup->getSpecialLabel();
        ASSERT_EQ(label->getStringLength(), 45);
        const engine::Color3B plain = label->getLetter(0)->getColor();
        EXPECT_EQ(label->getLetter(3)->getColor(), plain);
        for (int i : {4, 6}) EXPECT_EQ(label->getLetter(i)->getColor(), c.recoloured ? kPurple : plain) << i;
        EXPECT_EQ(label->getLetter(7)->getColor(), plain);
        EXPECT_EQ(label->getLetter(24)->getColor(), plain);
        for (int i : {25, 39, 43}) EXPECT_EQ(label->getLetter(i)->getColor(), c.recoloured ? kRed : plain) << i;
        EXPECT_EQ(label->getLetter(44)->getColor(), plain);
        popup->removeFromParent();
    }
    // Code 29's range (18 to 24) runs past a short text: nothing breaks.
    gm()->language = 8;
    setText("globalstr1033", "short text here ab");  // 18 letters: 0 to 17
    EXPECT_EQ(openBox(29)->getSpecialLabel()->getLetter(17)->getColor(), engine::Color3B::WHITE);
}

TEST_F(PassiveBox, AnyTouchClosesItAndStillReachesTheOpener) {
    // The worn-gear viewer opens the box from its passive button; a tap on the viewer's set
    // button closes the box and is the set button's tap as well.
    hand(1, 9);
    GearCardPopup* card = BookGearInformationPopup3::openOn(screen, {0.f, 0.f});
    ASSERT_NE(card, nullptr);
    tap(345.f + 500.f, 136.f + 300.f);
    ASSERT_EQ(count<SpecialInformationPopup>(), 1u);
    const std::size_t sounds = buttonSounds();
    tap(345.f + 40.f, 136.f + 420.f);
    EXPECT_EQ(count<SpecialInformationPopup>(), 0u);
    EXPECT_EQ(count<SetPopup>(), 1u) << "the set button heard the touch";
    EXPECT_EQ(buttonSounds(), sounds + 1);
    for (SetPopup* set = h().find<SetPopup>(); set; set = h().find<SetPopup>()) set->removeFromParent();
    // A touch far from the box closes it as well, on touch-down.
    tap(345.f + 500.f, 136.f + 300.f);
    ASSERT_EQ(count<SpecialInformationPopup>(), 1u);
    press(20.f, 20.f);
    EXPECT_EQ(count<SpecialInformationPopup>(), 0u);
    lift(20.f, 20.f);
    EXPECT_NE(card->getParent(), nullptr);
}

}  // namespace
