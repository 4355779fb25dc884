// The mailbox made over frames, as the town opens it: its panel, its list, its server rows one a
// frame (a few a frame when there are many), then the list's end, then it is added; it shows what
// the mailbox made at once shows.
#include <string>
#include <vector>

#include "PostPopupFixture.h"

namespace {

class MailboxOverFrames : public PostPopupFixture {
public:
    // Opens the mailbox over frames onto the scene; counts the shows.
    void openOverFrames() {
        if (!hasWindow()) openWindow();
        PostPopup::openOverFrames([this](PostPopup* popup) {
            ++shows;
            popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
            popup->setPosition(engine::Vec2(0.f, 0.f));
            h().scene()->addChild(popup, 99999);
        });
    }
    // What a row shows: its title, second line, time left, amount and icon.
    std::vector<std::string> rowOf(const PostPopup* popup, int slot) const {
        return {text(popup->titleOf(slot)), text(popup->secondOf(slot)), text(popup->expiryOf(slot)),
                popup->amountOf(slot)->getString(), picture(popup->iconOf(slot))};
    }
    int shows = 0;
};

TEST_F(MailboxOverFrames, ARowAFrameThenTheListsEndThenTheShow) {
    // posts -> frames until it shows: the panel, the list, a frame per row (up to 12 posts; more
    // take ceil(posts / 12) rows a frame: 13 take 2 a frame on 7 frames, 99 take 9 on 11), the
    // list's end, the show.
    const struct {
        int posts;
        int frames;
    } cases[] = {{0, 4}, {1, 5}, {2, 6}, {5, 9}, {12, 16}, {13, 11}, {99, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.posts);
        posts(ticketPosts(c.posts));
        shows = 0;
        openOverFrames();
        EXPECT_TRUE(engine::Director::getInstance()->isBuildingOverFrames());
        h().step(c.frames - 1);
        EXPECT_EQ(mailbox(), nullptr) << "not shown before its last part's next frame";
        EXPECT_EQ(shows, 0);
        h().step();
        PostPopup* popup = mailbox();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(shows, 1);
        EXPECT_FALSE(engine::Director::getInstance()->isBuildingOverFrames());
        EXPECT_EQ(popup->serverPostCount(), c.posts);
        EXPECT_EQ(popup->getCountLabel()->getString(), "rows " + std::to_string(c.posts));
        EXPECT_EQ(popup->getEmptyLabel()->isVisible(), c.posts == 0);
        for (int slot = 0; slot < PostPopup::kSlots; ++slot) ASSERT_EQ(popup->slotInUse(slot), slot >= 99 - c.posts) << slot;
        popup->removeFromParent();
        h().step();
    }
}

TEST_F(MailboxOverFrames, ItShowsWhatTheMailboxMadeAtOnceShowsAndAsksThePlatformOnce) {
    // Posts of several kinds and times left.
    posts({{1, 1, 3600, 11}, {2, 0, 90000, 12}, {10, 1500, 3600, 13}, {2, 0, 60, 14}, {7, 3, 7200, 15}});
    PostPopup* atOnce = open();
    std::vector<std::vector<std::string>> expected;
    for (int slot = 94; slot < PostPopup::kSlots; ++slot) expected.push_back(rowOf(atOnce, slot));
    atOnce->removeFromParent();
    h().step();
    http->clearRequests();

    openOverFrames();
    ASSERT_TRUE(h().stepUntil([this] { return mailbox() != nullptr; }, 10));
    PostPopup* popup = mailbox();
    for (int slot = 94; slot < PostPopup::kSlots; ++slot) {
        EXPECT_EQ(rowOf(popup, slot), expected[static_cast<std::size_t>(slot - 94)]) << slot;
    }
    EXPECT_EQ(popup->getCountLabel()->getString(), "rows 5");
    EXPECT_EQ(platformFunctions(), (std::vector<std::string>{"getMailList"}));
}

TEST_F(MailboxOverFrames, ItAnswersTouchesOnlyOnceShown) {
    posts(ticketPosts(3));
    openOverFrames();
    h().step(3);
    // A tap on the close corner while it is made goes nowhere; once shown, the close closes it.
    h().touch(closePoint());
    h().step(4);
    ASSERT_NE(mailbox(), nullptr) << "the tap before it showed did not close it";
    h().touch(closePoint());
    h().step();
    EXPECT_EQ(mailbox(), nullptr);
}

}  // namespace
