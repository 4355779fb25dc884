// The hub's frame tick: an ordered table of small steps, the operations they share, and the
// steps of the guild town (versus, rankings, the membership chain, the street's motion, the
// reload handling).
#include <string>

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "guild/GuildMembership.h"
#include "guild/GuildOKPopup.h"
#include "guild/GuildScene.h"
#include "guild/GuildSceneOpeners.h"
#include "lobby/TownStreet.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "pvp/ListPopupChores.h"
#include "ui/AlarmPopup.h"
#include "ui/PopupPlacement.h"

namespace {

// Answers of the server that refusal() tells apart: 10000 gets message 191 whatever the step,
// 11000 gets the message the step names for it, and other values get the step's last message.
constexpr int kRefused = 10000;
constexpr int kNotOpen = 11000;
// Steps 1 to 4, 9 and 10, and the membership group each act at most once a frame.
constexpr int kWorldWarChain = 1;
// The numbers just tell the groups apart: scheduleFunction() compares them for equality and treats
// 0 as no group, so a new chain needs a nonzero value that is not used here.
constexpr int kRankingChain = 9;
constexpr int kMembershipChain = 33;

}  // namespace

using Step = GuildScene::TickStep;

// The order is part of the behaviour. A step that sends a new code, as 161 sends 160, may stand
// before the step that takes that code's reply; the shared chain keeps the later one from looking
// at it until the next frame. A chain's steps must stay together, since scheduleFunction()
// remembers just the last chain that acted. Steps with chain 0 are not skipped when another step
// has acted, so the street keeps moving while a reply is handled.
const std::vector<Step>& GuildScene::tickSteps() {
    // Built on the first call and shared by all hubs: the rows hold member pointers and no scene,
    // which scheduleFunction() supplies with this.
    static const std::vector<Step> steps = {
        {"163 world war battle reported", kWorldWarChain, &GuildScene::stepWorldWarReport},
        {"161 world war matching", kWorldWarChain, &GuildScene::stepWorldMatching},
        {"160 world war state", kWorldWarChain, &GuildScene::stepWorldWarState},
        {"159 world war result", kWorldWarChain, &GuildScene::stepWorldWarResult},
        {"137 guild versus check", 0, &GuildScene::stepGuildVsCheck},
        {"144 World raid", 0, &GuildScene::stepWorldRaid},
        {"138 World tower", 0, &GuildScene::stepWorldTower},
        {"165 world guild ranking", 0, &GuildScene::stepWorldGuildRanking},
        {"125 versus point ranking", kRankingChain, &GuildScene::stepVsPointRanking},
        {"126 weekly versus point ranking", kRankingChain, &GuildScene::stepWeeklyVsPointRanking},
        {"banned account", 0, &GuildScene::stepBanned},
        {"video back-key lock", 0, &GuildScene::stepVideoLock},
        {"61 promotion grant", 0, &GuildScene::stepPromotionGrant},
        {"62 daily video reward", 0, &GuildScene::stepDailyVideo},
        {"video reward toast", 0, &GuildScene::stepVideoReward},
        {"pending store purchase", 0, &GuildScene::stepPendingPurchase},
        {"sky strips", 0, &GuildScene::stepStrips},
        {"parallax", 0, &GuildScene::stepParallax},
        {"cover fade", 0, &GuildScene::stepCoverFade},
        {"confirmation message", 0, &GuildScene::stepConfirmation},
        {"ticket and pack popups", 0, &GuildScene::stepPurchasePopups},
        {"re-send", 0, &GuildScene::stepResend},
        {"reload popup", 0, &GuildScene::stepReloadPopup},
        {"23 arena list", 0, &GuildScene::stepArenaList},
        {"31 gear list", 0, &GuildScene::stepGearList},
        {"133 World hell", 0, &GuildScene::stepWorldHell},
        {"37 or 132 ranking list", 0, &GuildScene::stepRankingList},
        {"41 dragon raid", 0, &GuildScene::stepDragon},
        {"42 hell training", 0, &GuildScene::stepHell},
        {"47 skills", 0, &GuildScene::stepSkills},
        {"48 daily quests reset", 0, &GuildScene::stepQuestReset},
        {"102 gear video reward", 0, &GuildScene::stepGearVideo},
        {"daily quests due", 0, &GuildScene::stepDayQuest},
        {"68 guild point ranking", kMembershipChain, &GuildScene::stepGuildPointRanking},
        {"153 world guild card", kMembershipChain, &GuildScene::stepWorldGuildCard},
        {"73 my guild", kMembershipChain, &GuildScene::stepMyGuild},
        {"72 recommended guilds", kMembershipChain, &GuildScene::stepRecommendedGuilds},
        {"150 world recommended opponents", kMembershipChain, &GuildScene::stepWorldRecommended},
        {"121 versus opponents", kMembershipChain, &GuildScene::stepVsOpponents},
        {"5 versus battle contents", kMembershipChain, &GuildScene::stepVsBattleContents},
        {"71 guild tower", kMembershipChain, &GuildScene::stepGuildTower},
        {"76 pending application", kMembershipChain, &GuildScene::stepPendingApplication},
        {"90 membership read", kMembershipChain, &GuildScene::stepMembership},
        {"1002 guild shop", kMembershipChain, &GuildScene::stepGuildShop},
        {"86 acknowledgement", kMembershipChain, &GuildScene::stepAcknowledgement},
        {"versus battle loaded", 0, &GuildScene::stepVsBattle},
        {"nickname changed", 0, &GuildScene::stepNicknameChanged},
        {"join tutorial finished", 0, &GuildScene::stepJoinTutorial},
        {"tutorial hand", 0, &GuildScene::stepTutorialHand},
        {"back-key guard", 0, &GuildScene::stepBackKeyGuard},
        {"ticket clock", 0, &GuildScene::stepTicketClock},
        {"pending message", 0, &GuildScene::stepPendingMessage},
        {"top-bar refresh", 0, &GuildScene::stepTopBar},
        {"value refresh", 0, &GuildScene::stepValueRefresh},
        {"face picture", 0, &GuildScene::stepFace},
        {"127 World arena list", 0, &GuildScene::stepWorldArenaList},
    };
    return steps;
}

void GuildScene::scheduleFunction(float dt) {
    // A scene that replaces this hub is built before this hub's last frame: its requests are its
    // own, so only the hub that is up takes completions.
    const GameManager* manager = GameManager::getInstance();
    if (manager->liveGuildScene != this || manager->liveMainScene != nullptr) return;
    // The town left for this hub ticks through the change and may take a redraw asked for
    // meanwhile: the bar shows the stored values once this hub takes its first tick.
    if (!tookFirstTick) {
        // Set before the call, so the redraw is made once per hub, on the first tick that passes
        // the check above.
        tookFirstTick = true;
        valueFunction();
    }
    // -1 matches no row: 0 means unchained, and the chains in the table are positive.
    int actedChain = -1;
    for (const Step& step : tickSteps()) {
        // Chains are consecutive in the table: one that acted skips its other steps.
        if (step.chain != 0 && step.chain == actedChain) continue;
        // Acted stops just the rest of its own chain, while EndFrame drops all the rows below it
        // for this frame. Idle lets the loop go on.
        const StepResult result = (this->*step.run)(dt);
        if (result == StepResult::EndFrame) return;
        if (result == StepResult::Acted && step.chain != 0) actedChain = step.chain;
    }
}

// ----- the operations the steps share -------------------------------------------------------

bool GuildScene::done(int code) const {
    // Both halves matter: the code tells whose reply it is, the counts whether it is complete.
    // With one reply awaited, 1 of 1 is done and 0 of 1 is not. The test changes nothing, so a
    // step that takes a reply has to call reset() or start another request, or it would take the
    // same reply again on the next tick.
    return savedata.getwhatserverloading() == code && savedata.getnowloadingcnt() >= savedata.getfullloadingcnt();
}

// Steps call this before they send, because a reset after send() would wipe the new request.
void GuildScene::reset() { ServerWait::clear(); }

// The wait for one reply is set up before the runner is made, so the code is already in place when
// the runner starts. At 100000 the runner lies above the reload popup, which stepReloadPopup()
// adds at 99999.
void GuildScene::send(int code) {
    ServerWait::start(code, 1);
    addAtOrigin(ServerLoadingPopup::create(), 100000);
}

// The kind is stored first because AlarmPopup::create() takes no argument: the message number
// reaches the popup through alarmcnt.
void GuildScene::alarm(int kind, int z) {
    savedata.setalarmcnt(kind);
    addAtOrigin(AlarmPopup::create(), z);
}

// For example, refusal(answer, 192, 194) shows 191 for 10000, 192 for 11000 and 194 for 0. The
// caller has to deal with success first, since an answer of 1 would end in the last message too.
void GuildScene::refusal(int answer, int notOpen, int other) {
    if (answer == kRefused) return alarm(191);
    if (answer == kNotOpen) return alarm(notOpen);
    alarm(other);
}

void GuildScene::addAtOrigin(engine::Node* node, int z, int tag) { PopupPlacement::place(this, node, z, tag); }

void GuildScene::resetMessageValues() { ListPopupChores::resetMessage(); }

// The callback is a plain function pointer and can't carry this scene along, so what it needs has
// to be reachable without it.
void GuildScene::fadeTo(void (*then)()) {
    fadingOut = true;
    TownStreet::fadeOut(this, then);
}

void GuildScene::pushArena() {
    // 1 and 2 pick the arena; other values leave the cover and the saved values untouched.
    // GuildSerchPopup stores 3 here when it asks for the defence record, and that opens no arena.
    const int arena = savedata.getvspuretouchcnt();
    if (arena != 1 && arena != 2) return;
    // The cover stands over the hub until it shows again (the fade step takes it away).
    savedata.setloadingbackgroundcnt(arena == 1 ? 12 : 11);
    savedata.setvspurebackbuttononoff(1);
    // Full opacity goes into both the counter and the sprite: stepCoverFade() lowers the counter
    // from here, and with just one of them set the cover would jump at the first fade step.
    coverOpacity = 255;
    cover->setOpacity(255);
    resetMessageValues();
    if (arena == 1) {
        GuildSceneOpeners::pushVsPopup();
    } else {
        GuildSceneOpeners::pushPureVsPopup();
    }
}

// ----- guild versus --------------------------------------------------------------------------

GuildScene::StepResult GuildScene::stepGuildVsCheck(float) {
    // A passed check goes on in one of two ways. With no opponent stored, the versus list is asked
    // for, marked 2000 so that stepVsOpponents() takes it. With one stored, its battle contents
    // are fetched at once for stepVsBattleContents(), which reads the opponent back from
    // sendvalue3.
    GameManager* manager = GameManager::getInstance();
    if (!done(137) || !manager->guildVsMode) return StepResult::Idle;
    const int answer = savedata.getserverreturnvalue();
    if (answer == 1) {
        if (savedata.getTempVsSangdae() < 1) {
            manager->guildPendingAction = 2000;
            send(121);
        } else {
            savedata.setsendvalue1(7);
            savedata.setsendvalue2(1);
            savedata.setsendvalue3(savedata.getTempVsSangdae());
            send(5);
        }
        return StepResult::Acted;
    }
    // The mode goes off with the refusal, so the other versus steps stay idle afterwards.
    manager->guildVsMode = 0;
    reset();
    refusal(answer, 192, 194);
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepVsOpponents(float) {
    GameManager* manager = GameManager::getInstance();
    // 2000 marks a list the hub asked for. The finder sets 2001 for its own lists under the same
    // code; without this test the hub would take that reply and open a second finder.
    if (!done(121) || manager->guildPendingAction != 2000) return StepResult::Idle;
    reset();
    if (savedata.getserverreturnvalue() == kNotOpen) {
        manager->guildVsMode = 0;
        alarm(192);
    } else {
        GuildSceneOpeners::openGuildSerchPopup(this);
    }
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepVsBattleContents(float) {
    GameManager* manager = GameManager::getInstance();
    // The rankings popup fetches its rows' sheets under the same code: those replies are its own.
    if (!done(5) || !manager->guildVsMode || GuildSceneOpeners::hasAllRankingPopup(this)) return StepResult::Idle;
    reset();
    const int answer = savedata.getserverreturnvalue();
    // 20000 goes on to the loading popup just as 1 does, but with endBattleAtStart raised.
    if (answer == 1 || answer == 20000) {
        if (answer == 20000) manager->endBattleAtStart = 1;
        // The duel's end names its opponent: a revenge from the defence records fetched this one.
        savedata.setTempVsSangdae(savedata.getsendvalue3());
        // Copied before the popup is opened, so that its loading starts with the values of this
        // reply.
        savedata.setloadingwhatgear1(savedata.getrecsangdegear(0));
        savedata.setloadingwhatgear2(savedata.getrecsangdegear(1));
        savedata.setloadingwhatgear3(savedata.getrecsangdegear(2));
        GuildSceneOpeners::openLoadingPopup(this);
    } else {
        // guildVsMode stays on here, unlike after a refusal in stepGuildVsCheck(): a finder that
        // is still open reads it at each use and stays a versus list.
        refusal(answer, 192, 70);
    }
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepVsBattle(float) {
    if (savedata.getloadingcnt() != 1 || !GameManager::getInstance()->guildVsMode) return StepResult::Idle;
    // Taken back at once: left at 1, it would start the fade again on the next tick.
    savedata.setloadingcnt(0);
    fadeTo(&GuildScene::goToVsScene);
    return StepResult::Acted;
}

// ----- guild rankings ------------------------------------------------------------------------

GuildScene::StepResult GuildScene::stepVsPointRanking(float) {
    if (!done(125)) return StepResult::Idle;
    // Codes 125 and 126 open their popup under one tag, so the one already up is taken down first
    // and the two rankings replace each other instead of piling up.
    removeChildByTag(kRankingPopupTag, true);
    GameManager* manager = GameManager::getInstance();
    manager->guildVsMode = 0;
    reset();
    // Stored before the popup is made. The modes are 3 for this list, 4 for the weekly one and 1
    // for the lists of codes 68 and 165.
    manager->guildRankingMode = 3;
    GuildSceneOpeners::openGuildRankingPopup(this, kRankingPopupTag);
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepWeeklyVsPointRanking(float) {
    if (!done(126)) return StepResult::Idle;
    removeChildByTag(kRankingPopupTag, true);
    GameManager* manager = GameManager::getInstance();
    manager->guildVsMode = 0;
    reset();
    manager->guildRankingMode = 4;
    GuildSceneOpeners::openGuildRankingPopup(this, kRankingPopupTag);
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepGuildPointRanking(float) {
    if (!done(68)) return StepResult::Idle;
    reset();
    GameManager::getInstance()->guildRankingMode = 1;
    GuildSceneOpeners::openGuildRankingPopup(this, -1);
    return StepResult::Acted;
}

// ----- the membership chain ------------------------------------------------------------------

GuildScene::StepResult GuildScene::stepMyGuild(float) {
    if (!done(73)) return StepResult::Idle;
    reset();
    // In lobby mode 3 a further request is needed: stepWorldGuildCard() takes the reply to 153 and
    // opens the same info popup.
    if (GameManager::getInstance()->lobbyMode == 3) {
        send(153);
    } else {
        GuildSceneOpeners::openGuildInfoPopup(this);
    }
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepRecommendedGuilds(float) {
    // A list marked 2001 is left to the open finder, whose own tick rebuilds its rows from it.
    if (!done(72) || GameManager::getInstance()->guildPendingAction != 2000) return StepResult::Idle;
    reset();
    GuildSceneOpeners::openGuildSerchPopup(this);
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepGuildTower(float) {
    if (!done(71)) return StepResult::Idle;
    reset();
    GuildSceneOpeners::openGuildDefendTopPopup(this);
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepPendingApplication(float) {
    if (!done(76)) return StepResult::Idle;
    reset();
    GuildSceneOpeners::openGuildSerchPopup(this);
    // Set after the popup is opened, so 2000 stands whatever opening it stored.
    GameManager::getInstance()->guildPendingAction = 2000;
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepMembership(float) {
    if (!done(90)) return StepResult::Idle;
    reset();
    GameManager* manager = GameManager::getInstance();
    // The membership is read once the reply to 90 is in, and guildPendingAction tells what the
    // read was for. With 3001, for example, a player without a guild gets message 136, and one
    // with a guild gets the request for 68.
    const GuildMembership member = GuildMembership::stored();
    engine::log("!!!!! onGuildInfoBtn guild   index : %d   code: %d", member.index(), member.code());
    const bool noGuild = !member.inGuild();
    switch (manager->guildPendingAction) {
        case 3000:
            // Index 0 asks for the recommended guilds, marked 2000 so that stepRecommendedGuilds()
            // takes them; a pending application asks for 76; a settled member asks for 73. A
            // membership that fits none of the three sends nothing, and the wait is already
            // cleared.
            if (member.index() == 0) {
                manager->guildPendingAction = 2000;
                send(72);
                engine::log("!!!!! 추천길드 목록 호출");
            } else if (member.applicationPending()) {
                send(76);
                engine::log("!!!!! 승인대기중 호출");
            } else if (member.settledMember()) {
                send(73);
                engine::log("!!!!! 나의 길드정보 호출");
            }
            break;
        case 3001:
            if (noGuild) {
                alarm(136);
            } else {
                send(68);
            }
            break;
        case 3002:
            if (noGuild) {
                alarm(136);
            } else {
                send(71);
            }
            break;
        case 3003:
            if (noGuild) {
                alarm(136);
            } else {
                // stepGuildShop() ignores a 1002 reply while guildTargetUser is 4000, so a 4000
                // left over from elsewhere would keep the shop from opening.
                manager->guildTargetUser = 0;
                send(1002);
            }
            break;
        case 3010:
            reset();
            if (member.inGuild()) {
                // Stored before the scene is replaced, so that the next hub finds mode 3 when it
                // is built.
                manager->lobbyMode = 3;
                GuildSceneOpeners::replaceWithGuildScene();
            } else {
                alarm(136);
            }
            break;
        // An action not listed above ends in the fade to the main scene.
        default: fadeTo(&GuildScene::goToMainScene); break;
    }
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepGuildShop(float) {
    if (!done(1002) || GameManager::getInstance()->guildTargetUser == 4000) return StepResult::Idle;
    reset();
    GuildSceneOpeners::pushGuildShopScene(true);
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepAcknowledgement(float) {
    if (!done(86)) return StepResult::Idle;
    reset();
    const int notice = GuildMembership::acknowledgeStored();
    // A notice of 0 shows nothing, but the acknowledgement has been taken all the same.
    if (notice != 0) GuildOKPopup::openOn(this, notice, "", 10000);
    return StepResult::Acted;
}

// ----- the street's motion ---------------------------------------------------------------------

GuildScene::StepResult GuildScene::stepStrips(float) {
    stripFrameCount += 1;
    // The strips move one pixel every fourth frame, but their positions are written on each tick.
    if (stripFrameCount >= 4) {
        stripFrameCount = 0;
        for (int& x : stripX) x -= 1;
    }
    for (int i = 0; i < 3; ++i) {
        // The jump from -1280 to 2560 is 3840, three times 1280, so strips that start 1280 apart
        // follow each other without a gap. Equality is enough because x falls by 1 at a time and
        // is tested after each move; a larger step could pass over -1280.
        if (stripX[i] == -1280) stripX[i] = 2560;
        strips[i]->setPosition(static_cast<float>(stripX[i]), 720.f);
    }
    return StepResult::Idle;
}

GuildScene::StepResult GuildScene::stepParallax(float) {
    // Both layers follow the scrolled town at a fraction of its way: an inner x of -1000 puts
    // farLayer at about -455.6 and nearLayer at about -217.4.
    const double innerX = townScroll->getInnerContainerPosition().x;
    farLayer->setPositionX(static_cast<float>(innerX / 2.195));
    nearLayer->setPositionX(static_cast<float>(innerX / 4.6));
    return StepResult::Idle;
}

GuildScene::StepResult GuildScene::stepCoverFade(float) {
    if (coverOpacity <= 0) return StepResult::Idle;
    // From 255, twelve steps lead to 15 and the thirteenth to 0. The test against 20 keeps the
    // value from falling below 0, which would wrap round to a high opacity in the uint8_t below.
    coverOpacity = coverOpacity > 20 ? coverOpacity - 20 : 0;
    cover->setOpacity(static_cast<uint8_t>(coverOpacity));
    return StepResult::Idle;
}

// ----- reload handling -------------------------------------------------------------------------

GuildScene::StepResult GuildScene::stepResend(float) {
    if (savedata.getreloadonoff() != RELOAD_RETRY) return StepResult::Idle;
    savedata.setreloadonoff(RELOAD_NORMAL);
    // Replies counted in the failed try no longer count, while the awaited code stays as it is.
    // The new runner works on the same request, and the step that waits for it needs no change.
    savedata.setnowloadingcnt(0);
    addAtOrigin(ServerLoadingPopup::create(), 100000);
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepReloadPopup(float) {
    if (savedata.getreloadonoff() != RELOAD_GAVE_UP) return StepResult::Idle;
    // Moved on before the popup is made, so the next tick finds another state and does not add a
    // second popup.
    savedata.setreloadonoff(RELOAD_POPUP_SHOWN);
    if (ReloadPopup* popup = ReloadPopup::create()) {
        popup->setPopupType(0);
        addAtOrigin(popup, 99999);
    }
    return StepResult::Acted;
}
