// The popups on the way to loading an account: the account link popup's load action, the guest
// warning with its confirmation box, and the choice of sign-in kind.
#include <gtest/gtest.h>

#include "BootTestFixture.h"
#include "boot/AccountLoginPopup.h"
#include "boot/GoogleGuestPopup.h"
#include "boot/LoginPopup.h"
#include "boot/ServerChangePopup.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace {

using boot_test::BootTest;

// Walks the popups that lead to loading an account with touches on an otherwise empty scene, and
// judges them by which popups are there afterwards. The popups hand state on through the save data
// and through gm()->guildSelectIndex, which holds the account kind, so both are set before a popup
// is created. A touch meant to open or close a popup is followed by at least one frame before the
// scene is searched. GuestWarning starts with the warning already open, and SignInKinds runs a
// table of choices.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
}

class AccountPopups : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        // Scripted for all tests here, as several of them end in the server list.
        answerServerList({1, 1});
        h().run(engine::Scene::create());
    }
    // The popup gets one frame on the scene before the test reads or touches it.
    template <typename T>
    T* open(int z = 99999) {
        T* popup = T::create();
        h().scene()->addChild(popup, z);
        h().step(1);
        return popup;
    }
};

TEST_F(AccountPopups, LoadingAsAGuestWarnsFirstAndAsALinkedPlayerListsTheServers) {
    for (int linked : {0, 1}) {
        SCOPED_TRACE(linked);
        data.setgoogleloginonoff(linked);
        auto* popup = open<LoginPopup>();
        h().touch(centreOf(popup->getLoadButton()));
        h().step(1);
        // The code and the kind are the same for guest and linked player; what differs is the
        // popup that follows.
        EXPECT_EQ(data.getgooglelogincode(), 1);
        EXPECT_EQ(gm()->guildSelectIndex, 1);
        EXPECT_EQ(h().find<GoogleGuestPopup>() != nullptr, linked == 0);
        EXPECT_EQ(h().find<ServerChangePopup>() != nullptr, linked == 1);
        // This has to take the guest warning away too: the linked pass expects to find none.
        popup->removeFromParent();
        h().step(1);
    }
}

TEST_F(AccountPopups, TheInformationTextSaysWhetherAnyKindIsLinked) {
    auto* guest = open<LoginPopup>();
    EXPECT_EQ(guest->getInfoLabel()->getString(), "text 770\ntext 771");
    guest->removeFromParent();
    // Apple alone is enough to count as linked, and the value need not be 1.
    data.setappleIDloginonoff(5);
    auto* linked = open<LoginPopup>();
    EXPECT_EQ(linked->getInfoLabel()->getString(), "text 773");
}

class GuestWarning : public AccountPopups {
protected:
    void SetUp() override {
        AccountPopups::SetUp();
        // The warning picks its text by this kind, so it is set before the popup opens; kind 1
        // gives "text 616".
        gm()->guildSelectIndex = 1;
        popup = open<GoogleGuestPopup>();
    }
    GoogleGuestPopup* popup = nullptr;
    // Fixed world points, not read from the buttons, so a change to the popup's layout has to be
    // repeated here.
    const engine::Vec2 ok{640.f, 185.f};
    const engine::Vec2 tick{417.f, 303.f};
    const engine::Vec2 close{942.f, 588.f};
};

TEST_F(GuestWarning, OkWithoutTheTickWarnsAndWithItOpensTheServerList) {
    EXPECT_EQ(popup->getKindLabel()->getString(), "text 616");
    h().touch(ok);
    h().step(2);
    EXPECT_TRUE(h().showsText("text 86"));
    EXPECT_EQ(h().find<ServerChangePopup>(), nullptr);

    // The refused OK left the warning open, so the same popup can be ticked and tried again.
    h().touch(tick);
    EXPECT_TRUE(popup->isTicked());
    EXPECT_TRUE(h().isShown(popup->getCheckMark()));
    h().touch(ok);
    h().step(1);
    EXPECT_NE(h().find<ServerChangePopup>(), nullptr);
}

TEST_F(GuestWarning, TwoTicksLeaveTheBoxUnticked) {
    h().touch(tick);
    h().touch(tick);
    EXPECT_FALSE(popup->isTicked());
    EXPECT_FALSE(popup->getCheckMark()->isVisible());
}

TEST_F(GuestWarning, APressThatEndsOnAnotherButtonDoesNothing) {
    // Ticked first, so that a missing tick can't be the reason why nothing opens.
    h().touch(tick);
    h().touchDown(ok.x, ok.y);
    EXPECT_TRUE(popup->getPressCover()->isVisible());
    h().touchMove(close.x, close.y);
    EXPECT_FALSE(popup->getPressCover()->isVisible());
    h().touchUp(close.x, close.y);
    h().step(1);
    EXPECT_EQ(h().find<GoogleGuestPopup>(), popup);
    EXPECT_EQ(h().find<ServerChangePopup>(), nullptr);
    // A whole press on the same point does close the popup, which shows that the slide really
    // ended on a button.
    h().touch(close);
    h().step(1);
    EXPECT_EQ(h().find<GoogleGuestPopup>(), nullptr);
}

TEST_F(GuestWarning, WhileASignInRunsNothingReactsAndTheBusyCoverShows) {
    data.setgooglelogincnt(2);
    // The popup notices the changed count in its next frame, so the touch and the key come after a
    // step.
    h().step(1);
    EXPECT_TRUE(h().isShown(popup->getBusyCover()));
    h().touch(tick);
    h().backKey();
    h().step(1);
    EXPECT_FALSE(popup->isTicked());
    EXPECT_EQ(h().find<GoogleGuestPopup>(), popup);
    data.setgooglelogincnt(0);
    h().step(1);
    EXPECT_FALSE(popup->getBusyCover()->isVisible());
    // The key that was ignored during the sign-in closes the popup once the count is back at 0.
    h().backKey();
    h().step(1);
    EXPECT_EQ(h().find<GoogleGuestPopup>(), nullptr);
}

TEST_F(AccountPopups, TheGuestWarningNamesTheAccountKind) {
    // Indexed by kind. Kinds 0 and 4 lie on either side of the three known ones and get no text.
    const char* texts[] = {"", "text 616", "text 1625", "text 1658", ""};
    for (int kind = 0; kind <= 4; ++kind) {
        gm()->guildSelectIndex = kind;
        auto* popup = open<GoogleGuestPopup>();
        EXPECT_EQ(popup->getKindLabel()->getString(), texts[kind]) << kind;
        popup->removeFromParent();
    }
}

struct KindCase {
    const char* name;
    int language;
    // The value of guildSelectIndex when the popup opens. With 500 the choice leads to the server
    // list and leaves kind 1, 2 or 3 for Google, Game Center or Apple; with 0 the kind stays 0.
    int handoff;
    const char* button;
    int kindAfter;
    bool serverList;
    bool signsIn;
};

class SignInKinds : public AccountPopups, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SignInKinds, ChooseWhatFollows) {
    const KindCase& c = GetParam();
    activity->answer("googleloginhandle", "(I)V");
    gm()->language = c.language;
    gm()->guildSelectIndex = c.handoff;
    // A layer between scene and popup shows where the list is attached: to the popup's parent,
    // since the popup itself is gone by then.
    engine::Layer* opener = engine::Layer::create();
    h().scene()->addChild(opener, 10);
    auto* popup = AccountLoginPopup::create();
    opener->addChild(popup, 99999);
    h().step(1);
    EXPECT_EQ(popup->getGoogleButton() != nullptr, c.language != 1);

    const std::string button = c.button;
    // Language 1 has no Google button, so a "google" row needs another language or centreOf would
    // get a null pointer.
    engine::ui::Button* pressed = button == "google"  ? popup->getGoogleButton()
                                  : button == "apple" ? popup->getAppleIdButton()
                                                      : popup->getGameCenterButton();
    h().touch(centreOf(pressed));
    h().step(1);
    EXPECT_EQ(h().find<AccountLoginPopup>(), nullptr);
    EXPECT_EQ(gm()->guildSelectIndex, c.kindAfter);
    auto* list = h().find<ServerChangePopup>();
    EXPECT_EQ(list != nullptr, c.serverList);
    if (list) {
        EXPECT_EQ(list->getParent(), opener);
    }
    // One press that starts a sign-in calls the activity twice; the other choices don't call it.
    EXPECT_EQ(activity->count("googleloginhandle"), c.signsIn ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SignInKinds,
                         ::testing::Values(KindCase{"google_direct", 0, 0, "google", 0, false, true},
                                           KindCase{"google_to_list", 0, 500, "google", 1, true, false},
                                           KindCase{"game_center_to_list", 0, 500, "game_center", 2, true, false},
                                           KindCase{"apple_to_list", 1, 500, "apple", 3, true, false},
                                           KindCase{"apple_alone_closes", 0, 0, "apple", 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
