// The chat overlay made ahead of the town that opens it: taken, it is the overlay the town would
// have made, and one made for another player's state is not taken.
#include <functional>

#include "ChatTestFixture.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "support/TreeDescription.h"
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
    // its tree (on the entry frame what is shown of it, later all of it, the window made), the
    // connection it asked for and who joined its channels.
    std::string seen(const State& s, int frames) {
        apply(s);
        const std::size_t connectsBefore = connectIds().size();
        ChattingPopup* overlay = openChat(s.language, frames);
        if (overlay == nullptr) return "no overlay";
        std::string out;
        if (frames > 0 && !overlay->isWindowBuilt()) return "the window is not made";
        TreeDescription::describe(overlay, 0, out, frames == 0);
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

// A town that stays quiet makes the next overlay, a part a frame, after the next picture; the
// next town takes it, whole or half made, and on its entry frame and once its window is made it
// is the overlay that town would have made itself, connected and joined as that one.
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
        for (int partsBefore : {ChattingPopup::kAheadParts, 5, 2}) {
            for (int frames : {0, 30}) {
                SCOPED_TRACE(testing::Message() << c.name << ", " << partsBefore << " parts, " << frames << " frames");
                ChattingPopup::dropAhead();
                TownPicture::dropAhead();
                const std::string own = seen(c.state, frames);
                EXPECT_EQ(madeBeforeTheTown(), 0u);

                // The town before: quiet until the picture and then the overlay's parts are made,
                // one a frame.
                ChattingPopup::dropAhead();
                apply(c.state);
                openChat(c.state.language, 0);
                ASSERT_EQ(ChattingPopup::aheadParts(), 0);
                ASSERT_TRUE(h().stepUntil([] { return ChattingPopup::aheadParts() > 0; }, 120));
                EXPECT_EQ(TownPicture::aheadParts(), TownPicture::kParts) << "the picture comes first";
                for (int part = 2; part <= partsBefore; ++part) {
                    h().step();
                    EXPECT_EQ(ChattingPopup::aheadParts(), part);
                }

                const std::string taken = seen(c.state, frames);
                EXPECT_EQ(taken, own);
                if (frames == 0) {
                    EXPECT_EQ(ChattingPopup::aheadParts(), 0) << "taken";
                    EXPECT_EQ(chat()->isWindowBuilt(), partsBefore == ChattingPopup::kAheadParts);
                    EXPECT_EQ(madeBeforeTheTown(), overlayNodes() - 1) << "all but the overlay's own arrival";
                }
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
        int parts = 0;
        while (ChattingPopup::makeAheadPart()) ++parts;
        EXPECT_EQ(parts, ChattingPopup::kAheadParts);
        EXPECT_EQ(ChattingPopup::aheadParts(), ChattingPopup::kAheadParts);
        const std::string taken = seen(c.now, 30);
        EXPECT_EQ(taken, own);
        EXPECT_EQ(madeBeforeTheTown() > 0, c.taken);
    }
}

// A scene change draws both scenes and ends by letting the old one go: no part is made on its
// frames (the maker says it has more to make), and the parts follow, one a call, once it is over.
TEST_F(ChatAhead, NoPartIsMadeWhileTheSceneChanges) {
    apply(State{});
    save.setnowstage(10);
    ChattingPopup::dropAhead();
    openWindow();
    engine::Director& director = *engine::Director::getInstance();
    director.replaceScene(engine::TransitionCrossFade::create(0.2f, engine::Scene::create()));
    h().step();
    ASSERT_NE(director.getTransition(), nullptr);
    int frames = 0;
    while (director.getTransition() != nullptr && frames < 60) {
        EXPECT_TRUE(ChattingPopup::makeAheadPart());
        EXPECT_EQ(ChattingPopup::aheadParts(), 0) << "frame " << frames;
        h().step();
        ++frames;
    }
    ASSERT_EQ(director.getTransition(), nullptr);
    EXPECT_GT(frames, 5);
    for (int part = 1; part <= ChattingPopup::kAheadParts; ++part) {
        EXPECT_TRUE(ChattingPopup::makeAheadPart());
        EXPECT_EQ(ChattingPopup::aheadParts(), part);
    }
    EXPECT_FALSE(ChattingPopup::makeAheadPart()) << "made whole";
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
        EXPECT_EQ(ChattingPopup::makeAheadPart(), c.made);
        EXPECT_EQ(ChattingPopup::aheadParts(), c.made ? 1 : 0);
    }
    GameManager::getInstance()->chattingBlock = 0;
}

}  // namespace
