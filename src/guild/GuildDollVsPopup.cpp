/*
 * Lays out both guilds' cards, the opposing doll and the attack and help buttons on the base
 * class's panel, and starts the doll battle. The figures come from GameManager's world-guild
 * fields, filled before the screen opens. An attack runs through three stages: onClickButton opens
 * the confirmation, scheduleFunction waits for the reply to request 162, and a granted reply fades
 * out and ends in goToBattleScene. SaveData's loading counters and return value are the only link
 * between the request and this screen.
 */
#include "guild/GuildDollVsPopup.h"

#include <string>

#include "battle/BATTLE_TYPE.h"
#include "battle/BattleScene.h"
#include "battle/LoadingPopup.h"
#include "core/GameManager.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "guild/WorldWarKit.h"
#include "lobby/InformationPopup.h"
#include "net/ServerWait.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/ConformKind.h"
#include "ui/ConformPopup.h"
#include "ui/PopupPlacement.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"

using engine::Color4B;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;

namespace {

// The panel's size. Nearly all positions below are worked out from these two, so changing them
// moves the cards, dividers and texts together, while literals such as the close button's place
// stay put.
constexpr float W = 760.f;
constexpr float H = 700.f;
// Replies to request 162, as told apart in scheduleFunction; a value outside these four gets the
// general message 70.
constexpr int kDone = 1;
constexpr int kNoTickets = 2;
constexpr int kRefusedBalance = 10000;
constexpr int kRefusedState = 11000;
constexpr float kValueWidth = 200.f;
constexpr float kNameWidth = 137.f;
const Color4B kYellow(255, 255, 0, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kRed(255, 0, 0, 255);

GameManager* manager() { return GameManager::getInstance(); }

// The scale falls in steps as the index grows: 4 gives 0.8, 5 and 10 both give 0.6, and 11 gives
// 0.58.
float dollScale(int index) { return index < 5 ? 0.8f : index <= 10 ? 0.6f : 0.58f; }

// A caption and its value on the values row: the caption at x, the value 10 after it.
void addValue(engine::Node* panel, const std::string& key, const std::string& value, float x, float y) {
    engine::Label* caption = WorldWarKit::label(WorldWarKit::text(key), 28.f, 1, true);
    caption->setTextColor(kYellow);
    caption->setAnchorPoint(Vec2(0.f, 0.f));
    caption->setPosition(Vec2(x, y));
    panel->addChild(caption, 12);
    engine::Label* number = WorldWarKit::label(value, 22.f, 1, true);
    // Long figures are fitted to 200 so that they keep to their column; the caption keeps its full
    // size.
    WorldWarKit::fit(number, 22.f, kValueWidth);
    number->setTextColor(kWhite);
    number->setAnchorPoint(Vec2(0.f, 0.f));
    // The value follows the caption's real width, which changes with the language: a caption 90
    // wide at x 60 puts the value at 60 + 90 + 10 = 160.
    number->setPosition(Vec2(x + caption->getContentSize().width + 10.f, y));
    panel->addChild(number, 12);
}

// Returns a line that has no parent yet; the caller has to add it to the panel.
engine::Sprite* divider(float y) {
    engine::Sprite* line = engine::Sprite::create("GuildScene/world/win_line.png");
    line->setScaleX(0.9f);
    line->setScaleY(0.2f);
    line->setAnchorPoint(Vec2(0.5f, 0.5f));
    line->setPosition(Vec2(W / 2.f, y));
    return line;
}

}  // namespace

GuildDollVsPopup* GuildDollVsPopup::create() { return engine::createNode<GuildDollVsPopup>(); }

GuildDollVsPopup* GuildDollVsPopup::openOn(engine::Node* hub) {
    return PopupPlacement::addTo<GuildDollVsPopup>(hub, Vec2(0.f, 0.f));
}

GuildDollVsPopup::~GuildDollVsPopup() = default;

bool GuildDollVsPopup::init() {
    // createUI hangs everything on panel, so the frame has to exist first. If it can't be built,
    // init fails before anything is scheduled.
    if (!buildFrame(Size(W, H), 1, Vec2(713.f, 650.f), "globalstr2077")) return false;
    schedule(&GuildDollVsPopup::scheduleFunction);
    createUI();
    return true;
}

void GuildDollVsPopup::createUI() {
    GameManager* gm = manager();

    engine::Layer* mine = createInfo(gm->worldGuildMark, savedata.getrealphoneservercnt(), gm->selectedName,
                                     gm->worldGuildScore);
    // Each card is 320 wide in a half of 380, so 30 on the left leaves 30 on the right as well.
    // The card is as tall as the panel, and the -80 brings its top down to 620, under the title.
    mine->setPosition(Vec2(30.f, -80.f));
    panel->addChild(mine, 0);

    engine::Label* versus = WorldWarKit::label("VS", 50.f, 1, false, Size(300.f, 100.f), TextHAlignment::CENTER,
                                               TextVAlignment::TOP);
    versus->setTextColor(kRed);
    versus->setAnchorPoint(Vec2(0.5f, 0.5f));
    versus->setPosition(Vec2(W / 2.f, 540.f));
    panel->addChild(versus, 0);

    engine::Layer* theirs = createInfo(gm->worldGuildOpponentMark, gm->worldGuildOpponentServer,
                                       gm->worldGuildOpponentName, gm->worldGuildOpponentScore);
    theirs->setPosition(Vec2(W / 2.f + 30.f, -80.f));
    panel->addChild(theirs, 0);

    panel->addChild(divider(500.f), 0);

    const float dollY = 270.f;
    // Without a figure for this index the doll is simply left out; the name and values below are
    // still shown.
    if (skeleton::SkeletonAnimation* doll = WorldWarKit::dollFigure(gm->worldGuildOpponentDoll)) {
        doll->setScale(dollScale(gm->worldGuildOpponentDoll));
        doll->setAnchorPoint(Vec2(0.5f, 0.f));
        // The anchor at the bottom middle makes the doll stand on y 270, so its feet stay in place
        // whatever the scale.
        doll->setPosition(Vec2(W / 2.f, dollY));
        panel->addChild(doll, 0);
    }
    // The default is written back to GameManager and not just to the label, so later readers of
    // this field see "Guardian" too, until the name is set again.
    if (gm->worldGuildOpponentDollName.empty()) gm->worldGuildOpponentDollName = "Guardian";
    engine::Label* dollName = WorldWarKit::label(gm->worldGuildOpponentDollName, 28.f, 1, false, Size(W, 100.f),
                                                 TextHAlignment::CENTER, TextVAlignment::TOP);
    dollName->setTextColor(kWhite);
    dollName->setAnchorPoint(Vec2(0.5f, 0.f));
    dollName->setPosition(Vec2(W / 2.f, dollY - 80.f));
    panel->addChild(dollName, 0);

    const float valuesY = 200.f;
    // The three columns start at x 60, 310 and 560, so they are 250 apart.
    addValue(panel, "globalstr297", WorldWarKit::grouped(gm->worldGuildOpponentDollHp), 60.f, valuesY);
    addValue(panel, "globalstr299", WorldWarKit::grouped(gm->worldGuildOpponentAttack), W / 2.f - 70.f, valuesY);
    addValue(panel, "globalstr298", WorldWarKit::grouped(gm->worldGuildOpponentDefence), 560.f, valuesY);

    panel->addChild(divider(180.f), 0);

    engine::Label* tickets =
        WorldWarKit::label(WorldWarKit::withNumber("globalstr527", gm->worldGuildTickets), 28.f, 1, false,
                           Size(W, 100.f), TextHAlignment::CENTER, TextVAlignment::BOTTOM);
    tickets->setTextColor(kWhite);
    tickets->setAnchorPoint(Vec2(0.5f, 0.f));
    tickets->setPosition(Vec2(W / 2.f, 120.f));
    panel->addChild(tickets, 0);

    // Both buttons share this callback, and onClickButton tells them apart by tag.
    auto callback = [this](engine::Ref* sender) { onClickButton(sender); };
    RQMenuItem* attack = RQMenuItem::create("Button/composebutton.png", "Button/composebutton.png", callback);
    attack->m_bScaleEffect = true;
    attack->setTag(kAttackTag);
    attack->setAnchorPoint(Vec2(0.5f, 0.5f));
    attack->setPosition(Vec2(W / 2.f, 60.f));
    WorldWarKit::caption(attack, "globalstr1677");

    RQMenuItem* help = RQMenuItem::create("Button/mulumbutton.png", "Button/mulumbutton.png", callback);
    help->m_bScaleEffect = true;
    help->setTag(kHelpTag);
    help->setAnchorPoint(Vec2(0.f, 1.f));
    help->setPosition(Vec2(10.f, H - 5.f));

    // The nullptr ends the variable argument list; further items have to go before it.
    RQMenu* menu = RQMenu::create(attack, help, nullptr);
    menu->setPosition(Vec2(0.f, 0.f));
    panel->addChild(menu, 100);
}

engine::Layer* GuildDollVsPopup::createInfo(int mark, int server, std::string name, int64_t score) {
    engine::Layer* card = engine::Layer::create();
    // 760 / 2 - 60 = 320, the width both cards are laid out in.
    const float w = W / 2.f - 60.f;
    card->setContentSize(Size(w, H));

    engine::Sprite* picture = engine::Sprite::create(WorldWarKit::markPicture(mark));
    picture->setAnchorPoint(Vec2(0.5f, 1.f));
    picture->setPosition(Vec2(w / 2.f - 100.f, H));
    card->addChild(picture);
    const Size markSize = picture->getContentSize();
    // The text column is centred 100 beyond the mark's right edge. The mark's centre is at 320 / 2
    // - 100 = 60, so a mark 100 wide puts the column at 60 + 50 + 100 = 210. The three lines hang
    // from the card's top at 0, 30 and 70 below it.
    const float x = picture->getPositionX() + markSize.width / 2.f + 100.f;
    const float y = picture->getPositionY();

    engine::Label* serverLine = WorldWarKit::label(WorldWarKit::serverText(server), 24.f, 1, false,
                                                   Size(150.f, markSize.height), TextHAlignment::CENTER,
                                                   TextVAlignment::TOP);
    serverLine->setTextColor(kWhite);
    serverLine->setAnchorPoint(Vec2(0.5f, 1.f));
    serverLine->setPosition(Vec2(x, y));
    card->addChild(serverLine);

    // A guild without a name is shown as "GUEST"; the stored name is left alone, unlike the
    // doll's.
    engine::Label* nameLabel = WorldWarKit::label(name.empty() ? "GUEST" : name, 24.f, 1, false);
    WorldWarKit::fit(nameLabel, 24.f, kNameWidth);
    nameLabel->setTextColor(kWhite);
    nameLabel->setAnchorPoint(Vec2(0.5f, 1.f));
    nameLabel->setPosition(Vec2(x, y - 30.f));
    card->addChild(nameLabel);

    engine::Label* scoreLine =
        WorldWarKit::label(WorldWarKit::withText("globalstr172", WorldWarKit::grouped(score)), 24.f, 1, false);
    WorldWarKit::fit(scoreLine, 24.f, w - 50.f);
    scoreLine->setTextColor(kWhite);
    scoreLine->setAnchorPoint(Vec2(0.5f, 1.f));
    scoreLine->setPosition(Vec2(x, y - 70.f));
    card->addChild(scoreLine);
    return card;
}

void GuildDollVsPopup::onClickButton(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    // The -1 for a sender that is not a Node can't match the attack tag, so such a click falls
    // through to the help page.
    const int tag = item ? item->getTag() : -1;
    engine::log("onClickButton tag = %d", tag);
    sound.normalbuttonsound();
    if (tag == kAttackTag) {
        // Checked here so that no request is sent without a ticket. The server can still refuse
        // for the same reason, and scheduleFunction then shows the same message 44.
        if (manager()->worldGuildTickets > 0) {
            // Takes away a confirmation that is still open, so two never share the tag by which
            // scheduleFunction removes it.
            removeChildByTag(kConfirmTag);
            savedata.setLoseRecodeIndex(0);
            ConformPopup::open(this, DOLL_BATTLE, kConfirmTag, false);
        } else {
            WorldWarKit::message(this, 44);
        }
        return;
    }
    // Reached for every tag but the attack one, so a new button needs its own branch above.
    InformationPopup::openOn(this, kHelpTopic, false);
}

void GuildDollVsPopup::goToBattleScene() {
    BattleScene::replaceWhenBuilt(BATTLE_TYPE_GUILDDOLL);
}

void GuildDollVsPopup::scheduleFunction(float) {
    // Two waits in one: the first test ignores replies to other requests, the second holds back
    // until the loading count has reached its full value.
    if (savedata.getwhatserverloading() != kStartRequest) return;
    if (savedata.getnowloadingcnt() < savedata.getfullloadingcnt()) return;
    removeChildByTag(kConfirmTag);
    // Ends the wait before the reply is acted on; otherwise the next tick would pass both tests
    // again and handle the same reply twice. The return value is read after this, so the clear
    // must leave it untouched.
    ServerWait::clear();
    switch (savedata.getserverreturnvalue()) {
        case kDone: {
            // The callback holds a bare pointer to this popup, which therefore has to live until
            // the fade calls it.
            LoadingPopup::fadeToBattle(this, [this] { goToBattleScene(); });
            break;
        }
        case kNoTickets: WorldWarKit::message(this, 44); break;
        case kRefusedBalance: WorldWarKit::message(this, 191); break;
        case kRefusedState: WorldWarKit::message(this, 193); break;
        default: WorldWarKit::message(this, 70); break;
    }
}
