// The chat overlay's view: the channels and tabs of a player, the input lock of the notice tab,
// folding, and the line lists of the tabs.
#include "ChatTestFixture.h"

namespace {

using ExitGames::Common::JString;

// Adds nothing to the base fixture; it only gives the tests below a common name. GoogleTest makes
// a new object for each TEST_F, but singletons such as GameManager keep their values from one test
// to the next.
class ChatView : public ChatTestFixture {};

// Each row stores server, guild and test switch, opens an overlay and compares its tabs with the
// list in the row. The order is notice, world, local, guild. The notice tab is there for Korean
// and for the test server, and the guild tab only with a guild index other than 0.
TEST_F(ChatView, EachPlayerGetsTheChannelsOfHisServerLanguageAndGuild) {
    struct Case {
        const char* name;
        int language;
        // 999 selects the test server. Its channel names carry neither server nor guild number, so
        // guild 3 there gives plain guild_Test.
        int server;
        int guild;
        // Gives the test channels on an ordinary server too: the last row has server 5 and Korean,
        // yet gets noticeTest instead of noticeCh.
        bool testServer;
        std::vector<std::string> tabs;
        bool locked;  // for a player who is not the administrator, on the first tab
    };
    // Only Korean guild names contain the server: server 12 and guild 5 give guild_KR125, while
    // Japanese guild 2 on server 3 is guild_JP2. With a two-digit guild the server is padded to
    // two digits, so server 3 and guild 57 give 0357. Without the zero that would be 357, which is
    // also what server 35 and guild 7 give when joined as in the first row.
    const Case cases[] = {
        {"Korean", 8, 12, 5, false, {"noticeCh", "worldCh_KR", "localCh_KR12", "guild_KR125"}, true},
        {"Korean, two-digit guild", 8, 3, 57, false, {"noticeCh", "worldCh_KR", "localCh_KR3", "guild_KR0357"}, true},
        {"Korean without a guild", 8, 12, 0, false, {"noticeCh", "worldCh_KR", "localCh_KR12"}, true},
        {"Japanese", 9, 3, 2, false, {"worldCh_JP", "localCh_JP3", "guild_JP2"}, false},
        {"Chinese", 1, 4, 0, false, {"worldCh_CH", "localCh_CH4"}, false},
        {"Chinese, traditional", 20, 4, 9, false, {"worldCh_CH", "localCh_CH4", "guild_CH9"}, false},
        {"English", 0, 13, 7, false, {"worldCh_EN", "localCh_EN13", "guild_EN7"}, false},
        {"French", 2, 13, 0, false, {"worldCh_EN", "localCh_EN13"}, false},
        {"the test server", 0, 999, 3, false, {"noticeTest", "worldCh_Test", "localCh_Test", "guild_Test"}, true},
        {"the test switch", 8, 5, 0, true, {"noticeTest", "worldCh_Test", "localCh_Test"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Server, guild and switch are set before openChat, because the overlay picks its channels
        // from them and nothing here refreshes it afterwards.
        store().setInt("savsetrealphoneservercnt", c.server);
        save.setserverGuildIndex(c.guild);
        GameManager::getInstance()->testServer = c.testServer ? 1 : 0;
        ChattingPopup* overlay = openChat(c.language);
        ASSERT_NE(overlay, nullptr);
        // Asserted, not just expected: the loop below indexes c.tabs and the four entries of xs by
        // tab number, so a wrong count would read past their ends.
        ASSERT_EQ(overlay->getChannelCount(), static_cast<int>(c.tabs.size()));
        // The tabs stand 130 points apart, whichever channels they hold: tab 3 is at 60 + 2 x 130
        // = 320.
        const float xs[] = {60.f, 190.f, 320.f, 450.f};
        // Tab numbers and button tags start at 1, the expected names and positions at 0.
        for (int t = 1; t <= overlay->getChannelCount(); ++t) {
            engine::ui::Button* tab = overlay->getTabButton(t);
            ASSERT_NE(tab, nullptr);
            EXPECT_EQ(tab->getName(), c.tabs[static_cast<std::size_t>(t - 1)]);
            EXPECT_EQ(tab->getTag(), t);
            EXPECT_EQ(tab->getPosition(), engine::Vec2(xs[t - 1], 415.f));
            // The connection joined the tab's channel.
            EXPECT_EQ(hub.getSubscribers(JString(tab->getName())).size(), 1u) << tab->getName();
        }
        // A tab number above the count gives null, not a stale button. French without a guild has
        // two tabs, so 3 and 4 are asked.
        for (int t = overlay->getChannelCount() + 1; t <= 4; ++t) EXPECT_EQ(overlay->getTabButton(t), nullptr);
        EXPECT_EQ(overlay->getCurrentTab(), 1);
        EXPECT_EQ(overlay->getCurrentChannel(), c.tabs.front());
        EXPECT_EQ(overlay->getInputBox()->isEnabled(), !c.locked);
        EXPECT_EQ(overlay->getSendButton()->isEnabled(), !c.locked);
        EXPECT_EQ(overlay->getInputBox()->getPlaceHolder(), c.locked ? "ADMIN LOCK" : "globalstr1689");
        // GameManager outlives this test and the last row turns the switch on, so it is put back
        // to 0.
        GameManager::getInstance()->testServer = 0;
    }
}

// The administrator is known by server and user index together; the third case has the right index
// on server 12 and stays locked.
TEST_F(ChatView, TheNoticeTabIsLockedForAllButTheAdministrator) {
    engine::DeploymentSettings::getInstance().set(std::string(ChatSettings::kAdminServer), "13");
    engine::DeploymentSettings::getInstance().set(std::string(ChatSettings::kAdminUserIndex), "31405");
    struct Case {
        const char* name;
        int userIndex;
        int server;
        bool admin;
    };
    for (const Case c : {Case{"a player", 7, 13, false}, Case{"the administrator", 31405, 13, true},
                         Case{"his index on another server", 31405, 12, false}}) {
        SCOPED_TRACE(c.name);
        GameManager::getInstance()->currentUserIndex = c.userIndex;
        store().setInt("savsetrealphoneservercnt", c.server);
        ChattingPopup* overlay = openChat(8);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->isAdministrator(), c.admin);
        // The overlay opens folded with its window hidden, so the window is unfolded before its
        // tabs are tapped.
        unfold();
        // The first tap is on the tab already shown, the second leaves the notice tab, and the
        // third returns to it. The last one proves that the lock comes back after an unlocked tab.
        for (int tab : {1, 2, 1}) {
            tap(overlay->getTabButton(tab));
            const bool locked = !c.admin && tab == 1;
            EXPECT_EQ(overlay->getCurrentTab(), tab);
            EXPECT_EQ(overlay->getInputBox()->isEnabled(), !locked) << "tab " << tab;
            EXPECT_EQ(overlay->getSendButton()->isEnabled(), !locked) << "tab " << tab;
            EXPECT_EQ(overlay->getInputBox()->getPlaceHolder(), locked ? "ADMIN LOCK" : "globalstr1689");
            // The shown tab is bright, the others dark; the input row shows its channel's icon.
            EXPECT_EQ(colourOf(overlay->getTabButton(tab)), engine::Color3B::WHITE);
            EXPECT_EQ(colourOf(overlay->getTabButton(tab == 1 ? 2 : 1)), engine::Color3B(80, 80, 80));
            // In Korean the icon number equals the tab number because the notice channel comes
            // first. Where there is no notice tab, the first tab shows icon 2.
            EXPECT_NE(overlay->getChannelIcon()->getTexture()->getPath().find("chIcon" + std::to_string(tab)),
                      std::string::npos);
        }
    }
}

// The window can be made in two ways: on the frames after the town is built, or at once when a
// getter asks for one of its parts. Both must end in the same state.
TEST_F(ChatView, TheHiddenWindowIsMadeLaterInTheStateTheOverlayIsIn) {
    struct Case {
        const char* name;
        int language;  // 8: the notice tab comes first and is locked for a player
        bool off;
        const char* placeholder;
        bool typing;
        // The number in the first tab's icon file: 1 for the notice channel, 2 for the world
        // channel.
        int firstKind;
    };
    // Two settings meet here. For the placeholder, being switched off wins over the lock, so the
    // last row reads "disconnect". Typing depends on the lock alone, so the box stays enabled in
    // the second row although the chat is off.
    const Case cases[] = {
        {"open", 0, false, "globalstr1689", true, 2},
        {"switched off", 0, true, "disconnect", true, 2},
        {"notice locked", 8, false, "ADMIN LOCK", false, 1},
        {"locked and off", 8, true, "disconnect", false, 1},
    };
    for (const Case& c : cases) {
        for (const bool onItsFrames : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (onItsFrames ? ", on its frames" : ", first asked"));
            save.setchattingInOut(c.off);
            // With 0 as second argument the overlay comes back before the window is made, and the
            // frames can be counted from the start.
            ChattingPopup* overlay = openChat(c.language, 0);
            ASSERT_NE(overlay, nullptr);
            // The town's first frames show the folded bar; the window's parts wait.
            EXPECT_TRUE(h().isShown(overlay->getFoldedBar()));
            EXPECT_TRUE(h().isShown(overlay->getPreviewLabel(1)));
            if (onItsFrames) {
                // Not while the town makes its buttons, nor on the two frames after that make the
                // tabs' buttons and lists: the input row comes on the third.
                for (int frame = 0; frame <= 16; ++frame) {
                    // The box is searched for in the node tree because getInputBox would itself
                    // make the window and spoil the count.
                    EXPECT_TRUE(h().findAllOf<engine::ui::EditBox>(overlay).empty()) << frame;
                    EXPECT_EQ(town->isBuilt(), frame >= 14) << frame;
                    h().step();
                }
                EXPECT_EQ(h().findAllOf<engine::ui::EditBox>(overlay).size(), 1u);
            } else {
                EXPECT_TRUE(h().findAllOf<engine::ui::EditBox>(overlay).empty());
            }
            // In the second pass this call is the first to ask for a window part, so it makes the
            // window here.
            EXPECT_EQ(overlay->getInputBox()->getPlaceHolder(), c.placeholder);
            EXPECT_EQ(overlay->getInputBox()->isEnabled(), c.typing);
            EXPECT_EQ(overlay->getSendButton()->isEnabled(), c.typing);
            EXPECT_EQ(overlay->getOnButton()->isVisible(), !c.off);
            EXPECT_EQ(overlay->getOffButton()->isVisible(), c.off);
            EXPECT_EQ(colourOf(overlay->getTabButton(1)), engine::Color3B::WHITE);
            EXPECT_EQ(colourOf(overlay->getTabButton(2)), engine::Color3B(80, 80, 80));
            EXPECT_NE(overlay->getChannelIcon()->getTexture()->getPath().find("chIcon" + std::to_string(c.firstKind)),
                      std::string::npos);
            EXPECT_TRUE(overlay->getTabList(1)->isVisible());
            EXPECT_FALSE(overlay->getTabList(2)->isVisible());
            EXPECT_FALSE(h().isShown(overlay->getChatWindow())) << "made, and still folded";
            // Counted after all the getters above, so neither they nor the frames have added a
            // second input box.
            EXPECT_EQ(h().findAllOf<engine::ui::EditBox>(overlay).size(), 1u) << "made once";
        }
    }
}

// Lines that arrive before the hidden window is made need only their tabs' lists; the window's
// other parts follow on their own frames, and the window, once made and unfolded, shows the
// lines on the shown tab. The Korean administrator's notice strip is part of the window, so a
// notice line makes the window whole at once.
TEST_F(ChatView, LinesBeforeTheWindowGoToTheirTabsAndTheWindowFollowsWhole) {
    engine::DeploymentSettings::getInstance().set(std::string(ChatSettings::kAdminServer), "13");
    engine::DeploymentSettings::getInstance().set(std::string(ChatSettings::kAdminUserIndex), "7");
    struct Case {
        const char* name;
        int language;
        const char* channel;
        bool wholeAtOnce;  // the window is made in the frame the lines arrive
    };
    const Case cases[] = {
        {"a player's world lines", 0, "worldCh_EN", false},
        {"the administrator's notice lines", 8, "noticeCh", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hub replays earlier lines to whoever joins a channel, so lines from a previous row
        // must be removed first.
        hub.clearHistory();
        // Published before the overlay exists, so the lines arrive from the history once it has
        // joined. The part up to # is not shown and a closing quote is added: 9#"old 3 from
        // 13_Mira becomes [13_Mira] : "old 3".
        for (int n = 1; n <= 3; ++n) publishAs("13_Mira", c.channel, "9#\"old " + std::to_string(n));
        ChattingPopup* overlay = openChat(c.language, 0);
        ASSERT_NE(overlay, nullptr);
        const int tab = 1;  // the channel's tab comes first for both
        int frame = 0;
        // Stops in the very frame that brings the lines. The limit of 10 lies below the 14 frames
        // the town needs, so the usual frame-by-frame building cannot have begun yet.
        while (overlay->getLines(tab).size() < 3u && frame < 10) {
            h().step();
            ++frame;
        }
        ASSERT_EQ(overlay->getLines(tab).size(), 3u);
        EXPECT_EQ(overlay->getPreviewLabel(tab)->getString(), "[13_Mira] : \"old 3\"");
        // Every tab has its list by now, though only the first has received lines. The number is
        // kept to show later that no second set is made.
        const std::size_t lists = h().findAllOf<engine::extension::TableView>(overlay).size();
        EXPECT_EQ(lists, static_cast<std::size_t>(overlay->getChannelCount()));
        // Asked before any getter of a window part, since such a getter would make the window and
        // hide the difference between the two rows.
        EXPECT_EQ(overlay->isWindowBuilt(), c.wholeAtOnce) << "frame " << frame;
        if (c.wholeAtOnce) {
            EXPECT_EQ(overlay->getNoticeLabel()->getString(), "[13_Mira] : \"old 3\"");
        }

        // The rest on the frames after, once the town has made its own parts.
        EXPECT_TRUE(h().stepUntil([overlay] { return overlay->isWindowBuilt(); }, 19));
        EXPECT_EQ(h().findAllOf<engine::ui::EditBox>(overlay).size(), 1u);
        EXPECT_EQ(h().findAllOf<engine::extension::TableView>(overlay).size(), lists) << "the lists made once";
        unfold();
        EXPECT_TRUE(h().isShown(overlay->getChatWindow()));
        EXPECT_TRUE(h().isShown(overlay->getTabList(tab)));
        for (int other = 1; other <= overlay->getChannelCount(); ++other) {
            if (other != tab) {
                EXPECT_FALSE(overlay->getTabList(other)->isVisible()) << other;
            }
        }
        EXPECT_EQ(lineTexts(tab), (std::vector<std::string>{"[13_Mira] : \"old 1\"", "[13_Mira] : \"old 2\"",
                                                             "[13_Mira] : \"old 3\""}));
        for (const auto& line : overlay->getLines(tab)) EXPECT_TRUE(h().isShown(line.label)) << line.text;
    }
}

// Folding only changes what is visible: the shown tab, the half-typed text, the lines and the
// connection must all survive it.
TEST_F(ChatView, FoldingShowsTheBarOrTheWindowAndKeepsEverythingElse) {
    ChattingPopup* overlay = openChat(8);
    ASSERT_NE(overlay, nullptr);
    publishAs("13_Mira", "worldCh_KR", "9#\"hello");
    h().step();
    EXPECT_FALSE(overlay->isUnfolded());
    EXPECT_TRUE(h().isShown(overlay->getFoldedBar()));
    EXPECT_FALSE(h().isShown(overlay->getChatWindow()));

    unfold();
    EXPECT_TRUE(overlay->isUnfolded());
    EXPECT_TRUE(h().isShown(overlay->getChatWindow()));
    EXPECT_TRUE(h().isShown(overlay->getUpButton()));
    EXPECT_FALSE(h().isShown(overlay->getFoldedBar()));
    // Tab 2 is the Korean world channel, where the line above went. It is also open for typing,
    // unlike the notice tab.
    tap(overlay->getTabButton(2));
    overlay->getInputBox()->setText("half typed");

    tap(overlay->getUpButton());
    EXPECT_FALSE(overlay->isUnfolded());
    EXPECT_TRUE(h().isShown(overlay->getFoldedBar()));
    EXPECT_TRUE(h().isShown(overlay->getDownButton()));
    EXPECT_FALSE(h().isShown(overlay->getChatWindow()));
    EXPECT_EQ(overlay->getCurrentTab(), 2);
    EXPECT_EQ(overlay->getInputBox()->getText(), "half typed");
    EXPECT_EQ(lineTexts(2), (std::vector<std::string>{"[13_Mira] : \"hello\""}));
    // The hub knows a player by server number and name joined with an underscore.
    EXPECT_TRUE(hub.isConnected(JString("13_Hero")));
    // The folded bar shows the shown tab's newest line.
    EXPECT_TRUE(h().isShown(overlay->getPreviewLabel(2)));
    EXPECT_EQ(overlay->getPreviewLabel(2)->getString(), "[13_Mira] : \"hello\"");
}

TEST_F(ChatView, ALineForAHiddenTabChangesOnlyThatTab) {
    store().setInt("savsetrealphoneservercnt", 12);
    ChattingPopup* overlay = openChat(8);
    ASSERT_NE(overlay, nullptr);
    publishAs("12_Mira", "localCh_KR12", "9#\"over here");
    h().step();
    EXPECT_EQ(lineTexts(3), (std::vector<std::string>{"[12_Mira] : \"over here\""}));
    EXPECT_EQ(overlay->getPreviewLabel(3)->getString(), "[12_Mira] : \"over here\"");
    // The hidden preview already holds the new text, so it is up to date when its tab is shown.
    EXPECT_FALSE(overlay->getPreviewLabel(3)->isVisible());
    EXPECT_TRUE(lineTexts(1).empty());
    EXPECT_EQ(overlay->getPreviewLabel(1)->getString(), "");
    EXPECT_EQ(overlay->getCurrentTab(), 1);
    EXPECT_EQ(colourOf(overlay->getTabButton(1)), engine::Color3B::WHITE);
    EXPECT_EQ(colourOf(overlay->getTabButton(3)), engine::Color3B(80, 80, 80));
    EXPECT_FALSE(overlay->getInputBox()->isEnabled()) << "the notice tab stays locked";

    // The local and guild rules go by the name's stem: another server's local channel is a
    // local channel too; a name of no rule goes to the shown tab.
    overlay->addMessage("localCh_KR7", "7_Sol", "far away", engine::Color3B::WHITE);
    // Tab 1 is the shown tab and takes this line although it is locked: the lock stops typing, not
    // receiving. Text given straight to addMessage appears without the quotes that lines from the
    // hub carry.
    overlay->addMessage("somewhere", "7_Sol", "lost", engine::Color3B::WHITE);
    // Only the last line is compared, because the tab still holds "over here" from above.
    EXPECT_EQ(lineTexts(3).back(), "[7_Sol] : far away");
    EXPECT_EQ(lineTexts(1), (std::vector<std::string>{"[7_Sol] : lost"}));
}

TEST_F(ChatView, TheTestServerFilesLinesUnderItsOwnTabs) {
    store().setInt("savsetrealphoneservercnt", 999);
    ChattingPopup* overlay = openChat(0);
    ASSERT_NE(overlay, nullptr);
    publishAs("999_Mira", "worldCh_Test", "9#\"world");
    publishAs("999_Mira", "localCh_Test", "9#\"local");
    h().step();
    // A name that matches no rule would land on the shown tab, which is this one. That it stays
    // empty shows that both names were matched and not merely caught by the fallback.
    EXPECT_TRUE(lineTexts(1).empty());
    EXPECT_EQ(lineTexts(2), (std::vector<std::string>{"[999_Mira] : \"world\""}));
    EXPECT_EQ(lineTexts(3), (std::vector<std::string>{"[999_Mira] : \"local\""}));
}

TEST_F(ChatView, ATabKeepsItsSixtyNewestLinesStackedFromTheBottom) {
    struct Case {
        int lines;
        float contentHeight;  // 26 points a one-line label (size 21), at least 340
    };
    for (const Case c : {Case{1, 340.f}, Case{13, 340.f}, Case{14, 364.f}, Case{61, 1560.f}}) {
        SCOPED_TRACE(c.lines);
        hub.clearHistory();
        ChattingPopup* overlay = openChat(0);
        ASSERT_NE(overlay, nullptr);
        for (int n = 1; n <= c.lines; ++n) publishAs("13_Mira", "worldCh_EN", "9#\"line " + std::to_string(n));
        h().step();
        const int kept = std::min(c.lines, 60);
        ASSERT_EQ(overlay->getLines(1).size(), static_cast<std::size_t>(kept));
        // The serial counts every line received, dropped ones included, so it reads 61 while 60
        // lines remain.
        EXPECT_EQ(overlay->getLineSerial(1), c.lines);
        // With 61 lines the oldest one kept is 61 - 60 + 1 = 2.
        EXPECT_EQ(overlay->getLines(1).front().text, "\"line " + std::to_string(c.lines - kept + 1) + "\"");
        // A label's tag is its line's serial, so tags stay unique after old lines are dropped.
        EXPECT_EQ(overlay->getLines(1).back().label->getTag(), c.lines);
        // For 61 lines this looks up tag 1, the dropped line. For the shorter cases it looks up
        // tag 0, which no label has because serials start at 1.
        EXPECT_EQ(overlay->getTabLayer(1)->getChildByTag(c.lines - kept), nullptr) << "the dropped line's label";
        // Dropping a line must also take its label off the layer, or labels would pile up behind
        // the list.
        EXPECT_EQ(overlay->getTabLayer(1)->getChildren().size(), static_cast<std::size_t>(kept));
        // The newest line's top edge is 26 points up, the oldest's at the stack's top.
        EXPECT_EQ(overlay->getLines(1).back().label->getPosition(), engine::Vec2(0.f, 26.f));
        EXPECT_EQ(overlay->getLines(1).front().label->getPosition(), engine::Vec2(0.f, 26.f * kept));
        EXPECT_EQ(overlay->getTabList(1)->getContentSize(), engine::Size(750.f, c.contentHeight));
        // Offset 0 shows the bottom of the content, where the newest line stands.
        EXPECT_EQ(overlay->getTabList(1)->getContentOffset(), engine::Vec2(0.f, 0.f));
    }
}

TEST_F(ChatView, ALongLineTakesTheHeightOfItsTextLines) {
    ChattingPopup* overlay = openChat(0);
    ASSERT_NE(overlay, nullptr);
    // 100 Latin letters of 21 points: 63 fit the 750-point box, so two text lines.
    overlay->addMessage("worldCh_EN", "", std::string(100, 'w'), engine::Color3B(1, 2, 3));
    // The short line comes second and so lies at the bottom, pushing the long one up by its own
    // height of 26.
    overlay->addMessage("worldCh_EN", "", "short", engine::Color3B::WHITE);
    ASSERT_EQ(overlay->getLines(1).size(), 2u);
    EXPECT_EQ(overlay->getLines(1)[0].height, 52);
    EXPECT_EQ(overlay->getLines(1)[1].height, 26);
    // The position is the label's top edge: 26 for the short line below plus 52 for its own two
    // text lines.
    EXPECT_EQ(overlay->getLines(1)[0].label->getPosition(), engine::Vec2(0.f, 78.f));
    EXPECT_EQ(colourOf(overlay->getLines(1)[0].label), engine::Color3B(1, 2, 3));
    // An empty sender shows the text alone, on the list and on the folded bar.
    EXPECT_EQ(overlay->getPreviewLabel(1)->getString(), "short");
}

}  // namespace
