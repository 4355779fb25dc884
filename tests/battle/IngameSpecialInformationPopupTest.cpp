// The buff information panel: the texts and picture of each id, the panel's closing, the shared
// shrink of name and tag, and the Korean highlights.
#include "HudTestFixture.h"
#include "battle/IngameSpecialInformationPopup.h"
#include "engine/base/Utf8.h"

using namespace hud_test;

namespace {

// Drives the buff panel through two saved values, the touched id and its tier, and reads the
// result straight from the panel's labels and sprites. Each test sets what the panel depends on,
// such as the language or a text table entry, then calls hold, which stores the two values and
// creates the panel. The checks on texts, sizes and colours follow without stepping a frame, so
// they cover what creation alone has set up. Only the closing test advances the harness, because
// the panel reacts to the cleared id on a frame.
class BuffInformation : public HudTest {
protected:
    // The panel of an icon, opened as the battle's icon touch opens it.
    IngameSpecialInformationPopup* hold(int id, int tier = 0) {
        // Built by the first hold of a test and reused by later ones, so a loop over many ids runs
        // a single scene.
        if (!scene) {
            scene = engine::Scene::create();
            harness->run(scene);
        }
        // Both values must be stored before create(), because the tests read the finished texts
        // right after it, with no frame in between.
        savedata.setbufftouchcnt(id);
        savedata.setrealbufftouchcnt(tier);
        IngameSpecialInformationPopup* panel = IngameSpecialInformationPopup::create();
        panel->setAnchorPoint(engine::Vec2(1.f, 0.f));
        panel->setPosition(955.f, 0.f);
        scene->addChild(panel, 99999);
        return panel;
    }
    // A missing sprite and a sprite without a texture both give the empty string, which is how a
    // table row says that no picture is shown.
    static std::string picture(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }

    engine::Scene* scene = nullptr;
};

struct PanelCase {
    int id;
    // Matters here for id 340 alone, where tiers 1 to 3 each choose their own description and
    // picture. The other rows pass 0.
    int tier;
    const char* name;
    const char* tag;
    const char* description;
    const char* picture;  // "" none
};

TEST_F(BuffInformation, EachIdHasItsTextsAndPanel) {
    // The sparse rows mark the edges: 12 has a tag but no name, 311 has no text at all, and 340 at
    // tier 4 keeps its name and tag but loses description and picture. The position checks below
    // still hold for them, so an empty panel is laid out like a full one.
    const PanelCase cases[] = {
        {5, 0, "Passive 5", "Fire", "Stuns for 1 s", "Popup/specialpopup1.png"},
        {9, 0, "Passive 9", "Light", "Raises defence by 50% for 5 s", "Popup/specialpopup2.png"},
        {24, 0, "Passive 24", "Light", "Raises defence by 120% for 5 s", "Popup/specialpopup2.png"},
        {25, 0, "Passive 25", "Fire", "Lowers attack by 30% for 5 s", "Popup/specialpopup1.png"},
        {17, 0, "Passive 17", "Storm", "Raises attack by 50% for 5 s", "Popup/specialpopup2.png"},
        {30, 0, "Passive 30", "Fire", "Raises speed by 70% for 5 s", "Popup/specialpopup2.png"},
        {12, 0, "", "Storm", "", ""},
        {311, 0, "", "", "", ""},
        {340, 1, "War cry", "Skill", "Attack up a little", "Popup/specialpopup1.png"},
        {340, 2, "War cry", "Skill", "Attack up", "Popup/specialpopup2.png"},
        {340, 3, "War cry", "Skill", "Attack up a lot", "Popup/specialpopup3.png"},
        {340, 4, "War cry", "Skill", "", ""},
        {310, 0, "Iron skin", "Skill", "Defence up", "Popup/specialpopup1.png"},
        {320, 0, "Armour break", "Skill", "Defence broken", "Popup/specialpopup1.png"},
        {330, 0, "Bomb", "Skill", "Burns over time", "Popup/specialpopup1.png"},
        {350, 0, "Stun", "Skill", "Cannot move", "Popup/specialpopup1.png"},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " tier " << c.tier);
        IngameSpecialInformationPopup* panel = hold(c.id, c.tier);
        EXPECT_EQ(panel->namelabel->getString(), c.name);
        EXPECT_EQ(panel->taglabel->getString(), c.tag);
        EXPECT_EQ(panel->infolabel->getString(), c.description);
        EXPECT_EQ(picture(panel->infoback), c.picture);
        EXPECT_EQ(panel->infoback->getPosition(), engine::Vec2(0.f, 625.f));
        EXPECT_EQ(panel->infolabel->getPosition(), engine::Vec2(6.f, 612.f));
        EXPECT_EQ(panel->namelabel->getParent(), panel->infoback);
        // Keeps one panel in the shared scene at a time; the next row creates its own.
        panel->removeFromParent();
    }
}

TEST_F(BuffInformation, TheTagFollowsTheNameOnOneLine) {
    IngameSpecialInformationPopup* panel = hold(17);
    const float height = panel->infoback->getContentSize().height;
    EXPECT_EQ(panel->namelabel->getPosition(), engine::Vec2(6.f, height - 6.f));
    // The 9 is the name's own x of 6 plus a gap of 3, so a name 80 wide puts the tag at x 89.
    EXPECT_EQ(panel->taglabel->getPosition(),
              engine::Vec2(panel->namelabel->getContentSize().width + 9.f, height - 6.f));
    EXPECT_EQ(panel->namelabel->getColor(), engine::Color3B(255, 193, 74));
    EXPECT_EQ(panel->taglabel->getColor(), engine::Color3B(255, 100, 35));
}

TEST_F(BuffInformation, ALongNameAndTagShrinkTogether) {
    // Has to be replaced before hold, since the panel picks its font size while it is created.
    gm()->textTable["gearpassive9"]["en"] = "The passive with the longest name of all the passives";
    IngameSpecialInformationPopup* panel = hold(9);
    const float size = panel->namelabel->getTTFConfig().fontSize;
    EXPECT_LT(size, 18.f);
    EXPECT_FLOAT_EQ(panel->taglabel->getTTFConfig().fontSize, size);
    EXPECT_LE(panel->namelabel->getContentSize().width + panel->taglabel->getContentSize().width, 235.f);
    // One size larger would not have fitted.
    engine::Label* name = engine::Label::createWithTTF(panel->infoname, gm()->getLanguageString3(), size + 1.f);
    // Rebuilds the pair from the panel's own strings, one size up. If the panel chose 11, the two
    // widths at 12 must add up to more than 235, which shows that it shrank no further than
    // needed.
    engine::Label* tag = engine::Label::createWithTTF(panel->infotag, gm()->getLanguageString3(), size + 1.f);
    EXPECT_GT(name->getContentSize().width + tag->getContentSize().width, 235.f);
}

TEST_F(BuffInformation, ThePanelClosesOnTheFrameAfterTheFingerLifts) {
    hold(1017 - 1000);
    // Thirty frames with the id still set show that the panel stays for as long as the touch lasts
    // and does not time out in that span.
    harness->step(30);
    EXPECT_NE(harness->find<IngameSpecialInformationPopup>(), nullptr);
    savedata.setbufftouchcnt(0);  // the touch ended
    harness->step();
    EXPECT_EQ(harness->find<IngameSpecialInformationPopup>(), nullptr);
}

struct HighlightCase {
    int id;
    int tier;
    // Positions count from 0, and negative ones from the end: in a text of 20 letters, -8 to -1
    // means 12 to 19.
    std::vector<std::pair<int, int>> violet;  // inclusive ranges
    std::vector<std::pair<int, int>> red;
};

TEST_F(BuffInformation, KoreanTextsHighlightTheirNumbers) {
    gm()->language = 8;
    const HighlightCase cases[] = {
        {9, 0, {{4, 6}}, {{14, 32}}},
        {25, 0, {{9, 12}}, {{15, 22}}},
        {5, 0, {}, {{9, 15}}},
        {340, 1, {}, {{-8, -1}}},  // the last eight letters
        {330, 0, {}, {{0, 3}, {-2, -1}}},
    };
    const engine::Color3B red(255, 50, 50);
    const engine::Color3B violet(220, 50, 225);
    const engine::Color3B plain(255, 255, 255);
    for (const HighlightCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id);
        IngameSpecialInformationPopup* panel = hold(c.id, c.tier);
        engine::Label* label = panel->infolabel;
        // Counts characters, not bytes, because a Hangul syllable takes three bytes in UTF-8 while
        // the ranges and getLetter go by character.
        const int length = static_cast<int>(engine::Utf8::length(label->getString()));
        // An empty text would skip the letter loop and let the row pass without checking anything.
        ASSERT_GT(length, 0);
        auto within = [length](const std::vector<std::pair<int, int>>& ranges, int i) {
            for (auto [from, to] : ranges) {
                if (from < 0) from += length;
                if (to < 0) to += length;
                if (i >= from && i <= to) return true;
            }
            return false;
        };
        for (int i = 0; i < length; ++i) {
            engine::Sprite* letter = label->getLetter(i);
            if (!letter) continue;
            // Violet is asked first and would win an overlap, though no row has one. For id 9,
            // letters 4 to 6 are violet, 14 to 32 red, and those between and around them stay
            // white.
            const engine::Color3B expected = within(c.violet, i) ? violet : within(c.red, i) ? red : plain;
            EXPECT_EQ(letter->getColor(), expected) << "letter " << i;
        }
        panel->removeFromParent();
    }
}

TEST_F(BuffInformation, OtherLanguagesColourNoLetter) {
    // Id 9 has both a violet and a red range in Korean, so either colour leaking into another
    // language would show here.
    IngameSpecialInformationPopup* panel = hold(9);
    engine::Label* label = panel->infolabel;
    const int length = static_cast<int>(engine::Utf8::length(label->getString()));
    for (int i = 0; i < length; ++i) {
        if (engine::Sprite* letter = label->getLetter(i)) {
            EXPECT_EQ(letter->getColor(), engine::Color3B(255, 255, 255)) << "letter " << i;
        }
    }
}

TEST_F(BuffInformation, ATranslatedTextCannotTakeMoreValuesThanItIsGiven) {
    gm()->textTable["globalstr741"]["en"] = "Stuns for %d s %s %n %d";
    IngameSpecialInformationPopup* panel = hold(5);
    // rfind with position 0 tests for a prefix. Only the first %d has a value to take, so the text
    // must begin with the 1 filled in; what becomes of the surplus specifiers is left open.
    EXPECT_EQ(panel->infolabel->getString().rfind("Stuns for 1 s", 0), 0u) << panel->infolabel->getString();
}

}  // namespace
