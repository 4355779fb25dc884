// The chat overlay made ahead of the town that opens it: taken, it is the overlay the town would
// have made, and one made for another player's state is not taken.
#include <functional>

#include "ChatTestFixture.h"
#include "TreeDescription.h"
#include "lobby/TownPicture.h"

namespace {

using ExitGames::Common::JString;

class ChatAhead : public ChatTestFixture {
public:
    struct State {
        int language = 0;
        int server = 13;
        int guild = 7;
        bool testServer = false;
        bool chatOff = false;
    };
    void apply(const State& s) {
        store().setInt("savsetrealphoneservercnt", s.server);
        save.setserverGuildIndex(s.guild);
        save.setchattingInOut(s.chatOff);
        GameManager::getInstance()->testServer = s.testServer ? 1 : 0;
        GameManager::getInstance()->language = s.language;
    }
    // What the player and the chat service see of the town's overlay, `frames` after the entry:
    // its tree, the connection it asked for and who joined its channels.
    std::string seen(const State& s, int frames) {
        apply(s);
        const std::size_t connectsBefore = connectIds().size();
        ChattingPopup* overlay = openChat(s.language, frames);
        if (overlay == nullptr) return "no overlay";
        std::string out;
        TreeDescription::describe(overlay, 0, out);
        const std::vector<std::string> ids = connectIds();
        out += "connects " + std::to_string(ids.size() - connectsBefore);
        if (ids.size() > connectsBefore) out += " as " + ids.back();
        for (int kind = 1; kind <= ChattingPopup::kTabs; ++kind) {
            const std::string& name = overlay->getChannelName(kind);
            if (!name.empty()) out += "\n" + name + " " + std::to_string(hub.getSubscribers(JString(name)).size());
        }
        return out;
    }
    // Nodes of the running overlay added to their parents before the town was made.
    std::size_t madeBeforeTheTown() const {
        std::size_t older = 0;
        for (const engine::Node* node : h().findAll([](const engine::Node*) { return true; }, chat())) {
            if (node->getOrderOfArrival() < town->getOrderOfArrival()) ++older;
        }
        return older;
    }
    std::size_t overlayNodes() const { return h().findAll([](const engine::Node*) { return true; }, chat()).size(); }
};

// A town that stays quiet makes the next overlay after the next picture; the next town takes it,
// and on its entry frame and once its window is made it is the overlay that town would have made
// itself, connected and joined as that one.
TEST_F(ChatAhead, AnOverlayMadeAheadIsTheOverlayTheTownWouldMake) {
    struct Case {
        const char* name;
        State state;
    };
    const Case cases[] = {
        {"English, in a guild", {0, 13, 7}},
        {"Korean with the notice tab", {8, 12, 5}},
        {"the test server", {0, 999, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int frames : {0, 30}) {
            SCOPED_TRACE(frames);
            ChattingPopup::dropAhead();
            TownPicture::dropAhead();
            const std::string own = seen(c.state, frames);
            EXPECT_EQ(madeBeforeTheTown(), 0u);

            // The town before: quiet until the picture and then the overlay are made.
            ChattingPopup::dropAhead();
            apply(c.state);
            openChat(c.state.language, 0);
            ASSERT_FALSE(ChattingPopup::hasAhead());
            ASSERT_TRUE(h().stepUntil([] { return ChattingPopup::hasAhead(); }, 120));
            EXPECT_EQ(TownPicture::aheadParts(), TownPicture::kParts) << "the picture comes first";

            const std::string taken = seen(c.state, frames);
            EXPECT_EQ(taken, own);
            if (frames == 0) {
                EXPECT_FALSE(ChattingPopup::hasAhead()) << "taken";
                EXPECT_EQ(madeBeforeTheTown(), overlayNodes() - 1) << "all but the overlay's own arrival";
            }
        }
    }
}

// An overlay made ahead for one state and taken in another is the overlay of the new state: a
// change of what its channels or texts depend on makes a new one, and a switch turned off since
// keeps the chat off.
TEST_F(ChatAhead, AChangeSinceTheMakingGivesTheOverlayOfTheNewState) {
    const State made{0, 13, 7};
    struct Case {
        const char* name;
        State now;
        bool taken;  // the overlay made ahead is the one shown
    };
    const Case cases[] = {
        {"nothing changed", made, true},
        {"another language", {8, 13, 7}, false},
        {"another server", {0, 14, 7}, false},
        {"left the guild", {0, 13, 0}, false},
        {"the test switch", {0, 13, 7, true}, false},
        {"the chat switched off", {0, 13, 7, false, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChattingPopup::dropAhead();
        const std::string own = seen(c.now, 30);

        apply(made);
        ChattingPopup::dropAhead();
        ASSERT_TRUE(ChattingPopup::makeAhead());
        EXPECT_FALSE(ChattingPopup::makeAhead()) << "made already";
        const std::string taken = seen(c.now, 30);
        EXPECT_EQ(taken, own);
        EXPECT_EQ(madeBeforeTheTown() > 0, c.taken);
    }
}

// No overlay is made ahead for a town that opens no chat.
TEST_F(ChatAhead, NothingIsMadeForAChatTheTownDoesNotOpen) {
    const struct {
        const char* name;
        int stage;
        int blocked;
        bool made;
    } cases[] = {{"stage 4", 4, 0, false}, {"chat blocked", 10, 1, false}, {"stage 5", 5, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChattingPopup::dropAhead();
        save.setnowstage(c.stage);
        GameManager::getInstance()->chattingBlock = c.blocked;
        EXPECT_EQ(ChattingPopup::makeAhead(), c.made);
        EXPECT_EQ(ChattingPopup::hasAhead(), c.made);
    }
    GameManager::getInstance()->chattingBlock = 0;
}

}  // namespace
