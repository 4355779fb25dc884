// The guild name input over the finder: the creation's checks on the device, and the search with
// its answer handed to the finder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GuildMembershipFixture.h"
#include "guild/GuildCheckPopup.h"
#include "guild/GuildSerchPopup.h"
#include "guild/GuildTextFieldPopup.h"
#include "testing/ResourceFolder.h"
#include "testing/WidgetDrivers.h"

namespace {

using guild_test::GuildMembershipFixture;

// Every test starts with the finder open on the hub and no input yet; openKind then puts an input
// of the wanted kind over it. input() searches the tree on each call, so it turns null once the
// popup has closed, which a pointer kept from openKind would not show.
class NameInputTest : public GuildMembershipFixture {
public:
    void SetUp() override {
        GuildMembershipFixture::SetUp();
        // Set before the finder opens, so that no selection from elsewhere is carried into it.
        gm()->guildSelectIndex = 0;
        finder = GuildSerchPopup::open(hub);
        h().step();
    }
    GuildTextFieldPopup* openKind(int kind) {
        GuildTextFieldPopup* input = GuildTextFieldPopup::open(finder, kind);
        h().step();
        return input;
    }
    GuildTextFieldPopup* input() const { return h().find<GuildTextFieldPopup>(); }
    // Needs an open input, as the edit box is taken from input(). A failed ASSERT here leaves only
    // this helper; the calling test runs on.
    void type(const std::string& text) {
        ASSERT_TRUE(engine::testkit::typeInto(h(), input()->getEditBox(), text));
        h().step();
    }
    void ok() {
        h().touch(758.f + offset(), 177.f);
        h().step();
    }
    GuildSerchPopup* finder = nullptr;
};

// The message's place and the input's fate are separate columns: message 77 stands on the finder
// while the input goes, but 3, 75 and 82 stand on an input that stays. A row with a message on the
// input must therefore also set inputStays, or there is no node to look for it on.
struct CreateCase {
    const char* name;
    const char* typed;
    int diamonds;
    int kind;           // the message, 0 none
    bool onFinder;      // the message stands on the finder (else on the input)
    bool inputStays;
    const char* cleaned;  // what GameManager::selectedName holds
    bool confirms;
};

class Creates : public NameInputTest, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(Creates, CheckedOnTheDeviceBeforeTheConfirmation) {
    const CreateCase& c = GetParam();
    save.setmydiavalue(c.diamonds);
    openKind(GuildTextFieldPopup::CREATE);
    type(c.typed);
    ok();
    // Checked for refused names too: "admin.x" is held here although message 75 turns it down, so
    // a filled selectedName does not mean the name was accepted.
    EXPECT_EQ(gm()->selectedName, c.cleaned);
    EXPECT_EQ(input() != nullptr, c.inputStays);
    if (c.kind != 0) {
        // The whole list is compared, so a second message would fail the row: spaces with 998
        // diamonds must give 3 alone, not 3 and 77.
        const std::vector<std::string> expected{keyOf(c.kind)};
        EXPECT_EQ(c.onFinder ? bannersOn(finder) : bannersOn(input()), expected);
    } else {
        EXPECT_TRUE(h().findAllOf<AlarmPopup>().empty());
    }
    GuildCheckPopup* confirmation = h().find<GuildCheckPopup>();
    EXPECT_EQ(confirmation != nullptr, c.confirms);
    if (confirmation) {
        EXPECT_EQ(confirmation->getPopupType(), GuildCheckPopup::CREATE);
        // The question is a child of the input, which is why each confirming row also expects the
        // input to stay.
        EXPECT_EQ(confirmation->getParent(), input());
        EXPECT_EQ(confirmation->getBodyLabel()->getString(), std::string("Create ") + c.cleaned + "?");
    }
    EXPECT_TRUE(http->requests().empty()) << "nothing is sent before the confirmation's yes";
}

// The rows fix the order of the checks. Three spaces give 77 with 999 diamonds but 3 with 998, so
// the diamonds are looked at before the empty name, and exactly 999 is enough. "admin.x" breaks
// both the word and the character rule and gives 75, so the word wins over 82. Spaces are removed
// rather than refused: "Ti de" becomes "Tide".
INSTANTIATE_TEST_SUITE_P(
    NameInput, Creates,
    ::testing::Values(CreateCase{"SpacesOnly", "   ", 999, 77, true, false, "", false},
                      CreateCase{"SpacesOnlyWithoutTheDiamonds", "   ", 998, 3, false, true, "", false},
                      CreateCase{"ExactlyTheDiamonds", "Tide", 999, 0, false, true, "Tide", true},
                      CreateCase{"SpacesInsideAreRemoved", "Ti de", 5000, 0, false, true, "Tide", true},
                      CreateCase{"WordAndCharacterTogether", "admin.x", 5000, 75, false, true, "admin.x", false},
                      CreateCase{"ForbiddenCharacter", "Ti.de", 5000, 82, false, true, "Ti.de", false},
                      CreateCase{"ForbiddenWordIsCaseSensitive", "Admin", 5000, 0, false, true, "Admin", true},
                      CreateCase{"Hangul", "길드", 5000, 0, false, true, "길드", true},
                      CreateCase{"KanaAndAccents", "かなÉlan", 5000, 0, false, true, "かなÉlan", true},
                      CreateCase{"HyphenUnderscoreCommaApostrophe", "a-b_c,d'e", 5000, 0, false, true, "a-b_c,d'e", true},
                      CreateCase{"QuestionColonBraces", "f?g:h{i}", 5000, 0, false, true, "f?g:h{i}", true},
                      CreateCase{"PlusAndEquals", "j+k=l", 5000, 0, false, true, "j+k=l", true}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty filter entry counts as contained in any name: "Tide" holds no "admin", yet it gets the
// forbidden word's message 75 and no confirmation.
TEST_F(NameInputTest, AnEmptyFilterWordRefusesEveryName) {
    engine::testkit::ResourceFolder folder;
    // The search path is about to be replaced, so the fixture's sizes file is copied to the new
    // folder to stay reachable beside the changed filter.
    std::ifstream sizes(std::string(THORNVEIL_FIXTURES) + "/guild/res/sizes.txt");
    std::stringstream text;
    text << sizes.rdbuf();
    folder.write("res/sizes.txt", text.str());
    folder.write("res/filter.json", R"({"text": {"textFilter": ["admin", ""]}})");
    engine::FileUtils::getInstance().setSearchPaths({"res"});
    // Files found under the old search path may still be cached; without the purge the earlier
    // filter could be used.
    engine::FileUtils::getInstance().purgeCachedEntries();
    openKind(GuildTextFieldPopup::CREATE);
    type("Tide");
    ok();
    EXPECT_EQ(bannersOn(input()), std::vector<std::string>{keyOf(75)});
    EXPECT_EQ(h().find<GuildCheckPopup>(), nullptr);
}

TEST_F(NameInputTest, CancelAndTheBackKeyClose) {
    openKind(GuildTextFieldPopup::CREATE);
    h().touch(523.f + offset(), 177.f);
    h().step();
    EXPECT_EQ(input(), nullptr);
    EXPECT_EQ(save.getalarmcnt(), 9999);
    openKind(GuildTextFieldPopup::SEARCH);
    h().step(4);
    h().backKey();
    h().step();
    EXPECT_EQ(input(), nullptr);
    EXPECT_NE(h().find<GuildSerchPopup>(), nullptr) << "the finder stays";
}

// Unlike a creation, a search keeps the spaces. "Ti de&x=1" travels as Ti%20de%26x%3D1; a bare &
// would end guildname after "Ti de" and start a parameter x.
TEST_F(NameInputTest, ASearchSendsTheTextWithItsSpacesAsOneFormValue) {
    answer("guildsearch3", R"([{"find":0},{},{},{},{},{},{},{}])", 1);
    openKind(GuildTextFieldPopup::SEARCH);
    type("Ti de&x=1");
    ok();
    // The loading value returns to 0 when the request is over; the wait gives up after 120 frames
    // and fails the test.
    ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 120));
    h().step();
    const std::string body = lastBody("guildsearch3");
    EXPECT_NE(body.find("&guildname=Ti%20de%26x%3D1"), std::string::npos) << body;
    EXPECT_EQ(body.find("&x="), std::string::npos) << "no parameter of its own";
    EXPECT_EQ(gm()->selectedName, "Ti de&x=1");
    EXPECT_NE(input(), nullptr) << "nothing found: the input stays";
    EXPECT_EQ(bannersOn(finder), std::vector<std::string>{keyOf(140)});
}

// The reply carries no name, so the "Reef" in the row has to come from the search itself, while
// the 6 of "6/25" is its guildcount. Waiting for the input to close first keeps its edit box from
// being the thing that shows "Reef".
TEST_F(NameInputTest, AFoundGuildIsListedByTheFinderAndTheInputCloses) {
    answer("guildsearch3",
           R"([{"find":1},{"index":1190},{"guildmark":4},{"guildcount":6},{"guildrank":2},{"guildautojoin":0},
               {"guildlevel":2},{"guildpoint":0}])",
           1);
    openKind(GuildTextFieldPopup::SEARCH);
    type("Reef");
    ok();
    ASSERT_TRUE(h().stepUntil([this] { return input() == nullptr; }, 120));
    engine::Node* row = h().findByName("row0");
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(row->getPositionY(), 450.f);
    EXPECT_TRUE(h().showsText("Reef"));
    EXPECT_TRUE(h().showsText("6/25"));
    EXPECT_TRUE(h().showsText("globalstr685"));
}

// Shares message 140 with a search that finds nothing; the empty request list is what tells the
// two apart.
TEST_F(NameInputTest, AnEmptySearchShowsMessage140AndSendsNothing) {
    openKind(GuildTextFieldPopup::SEARCH);
    ok();
    EXPECT_NE(input(), nullptr);
    EXPECT_EQ(bannersOn(finder), std::vector<std::string>{keyOf(140)});
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(NameInputTest, InVersusModeTheSearchAsksTheVersusPage) {
    // The finder is already open by now, so the mode has to be read when the input opens or
    // searches, not when the finder was built.
    gm()->guildVsMode = 1;
    answer("guildvssearch", R"([{"find":0},{},{},{},{},{},{},{}])", 1);
    openKind(GuildTextFieldPopup::SEARCH);
    type("Reef");
    ok();
    ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 120));
    EXPECT_EQ(sent("guildvssearch"), 1u);
    EXPECT_EQ(sent("guildsearch3"), 0u);
}

}  // namespace
