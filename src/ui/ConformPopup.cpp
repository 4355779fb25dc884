/*
 * Builds a yes/no question from one kind number, starts the matching server request on confirm and
 * applies the answer to the locally kept save values. open() writes the kind to SaveData,
 * buildTitle reads it into the field, and buildBody and confirmAction work from that field. From
 * then on frameStep polls for finished requests: a finish method clears the wait state, judges
 * serverreturnvalue and then shows a message, closes the dialog or asks for the gear list. The
 * gear list's own completion, picked up by the same polling, leads to the equipment scene. The
 * inputs and results travel through SaveData, so values must be written before the step that reads
 * them.
 */
#include "ui/ConformPopup.h"

#include <algorithm>

#include "core/CRISTAL_KIND.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/Saturate.h"
#include "core/SkillGrade.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "net/ServerWait.h"
#include "ui/AlarmPopup.h"
#include "ui/ConformKind.h"
#include "ui/ScreenOpeners.h"
#include "ui/ScreenRequests.h"

namespace {

using engine::Vec2;

const engine::Color4B kBlack(0, 0, 0, 255);
constexpr int kPopupZ = 99999;

// serverWaitSteps polls for 57, 59, 110, 148 and 29. The requests that requestOf returns as plain
// literals are not polled in this dialog.
constexpr int kSkillUpgrade = 57;
constexpr int kGearPlus = 59;
constexpr int kCristalPlus = 110;
constexpr int kSeparate = 114;
constexpr int kAllCristalPlus = 148;
constexpr int kGearList = 29;

// Verdicts the finish methods compare with serverreturnvalue. finishSkillUpgrade is the exception:
// it reads the same value as the new tier, 2 or 3.
constexpr int kDone = 1;
constexpr int kUnanswered = 0;
constexpr int kNoBalance = 10000;
constexpr int kNoGear = 100;

struct KindTexts {
    const char* title;
    const char* body;
};

// Title and body keys of kinds 1 to 11 (kind 7 chooses by whatrankcnt).
KindTexts textsOf(int kind) {
    switch (kind) {
        case SKILL_UPGRADE_TIER1: return {"globalstr465", "globalstr466"};
        case GEAR_PLUS: return {"globalstr467", "globalstr468"};
        case SKILL_UPGRADE_TIER2: return {"globalstr1691", "globalstr1692"};
        case CRISTAL_PLUS: return {"globalstr467", "globalstr1763"};
        case SEPARATE_CRISTAL: return {"globalstr1813", "globalstr1814"};
        case GUILD_VERSUS: return {"globalstr1871", "globalstr1872"};
        case ARENA_REVENGE:
            return SaveData().getwhatrankcnt() == 2 ? KindTexts{"globalstr1977", "globalstr1980"}
                                                   : KindTexts{"globalstr1978", "globalstr1979"};
        case ALL_CRISTAL_PLUS: return {"globalstr467", "globalstr1763"};
        case LEVEL_PASS_NORMAL:
        case LEVEL_PASS_ALL: return {"globalstr2085", "globalstr2086"};
        case DOLL_BATTLE: return {"globalstr2118", "globalstr2119"};
        // Null keys mark an unknown kind; buildTitle and buildBody test for them before looking up
        // a text.
        default: return {nullptr, nullptr};
    }
}

// The crystal kind of the selected category: 6..9 are kinds 1..4, any other value kind 5.
CRISTAL_KIND separatedKind(int category) {
    return category >= 6 && category <= 9 ? static_cast<CRISTAL_KIND>(category - 5) : CRISTAL_KIND5;
}

// The gold a +level of a gear code costs; other codes cost nothing.
int plusPrice(int code) {
    // The bound keeps the table index within 0 to 6. Five neighbouring codes share a price: code
    // 12 gives (12 - 1) / 5 = 2, so 30000, and codes 31 to 35 cost 1000000.
    if (code < 1 || code > 35) return 0;
    static constexpr int kPrices[] = {10000, 20000, 30000, 50000, 70000, 100000, 1000000};
    return kPrices[(code - 1) / 5];
}

}  // namespace

ConformPopup::~ConformPopup() = default;

ConformPopup* ConformPopup::open(engine::Node* opener, int kind, int tag, bool openerShifted) {
    // Written before create() because the dialog takes no kind argument: buildTitle picks it up
    // from SaveData.
    SaveData().setconformcnt(kind);
    ConformPopup* popup = create();
    // With a null opener the popup is still returned, but without parent, tag or position.
    if (!popup || !opener) return popup;
    popup->setAnchorPoint(Vec2(0.f, 0.f));
    const float offset = openerShifted ? 0.f : static_cast<float>(GameManager::getInstance()->winWidthOffset);
    popup->setPosition(Vec2(offset, 0.f));
    if (tag != -1) popup->setTag(tag);
    opener->addChild(popup, kPopupZ);
    return popup;
}

int ConformPopup::requestOf(int kind) {
    switch (kind) {
        case SKILL_UPGRADE_TIER1:
        case SKILL_UPGRADE_TIER2: return kSkillUpgrade;
        case GEAR_PLUS: return kGearPlus;
        case CRISTAL_PLUS: return kCristalPlus;
        case SEPARATE_CRISTAL: return kSeparate;
        case GUILD_VERSUS: return 5;
        case ARENA_REVENGE: return 129;
        case ALL_CRISTAL_PLUS: return kAllCristalPlus;
        case LEVEL_PASS_NORMAL:
        case LEVEL_PASS_ALL: return 142;
        case DOLL_BATTLE: return 162;
        default: return 0;
    }
}

engine::Label* ConformPopup::makeBox(float size) const {
    engine::Label* label = engine::Label::createWithTTF("1", GameManager::getInstance()->getLanguageString3(), size,
                                                        engine::Size(570.f, 250.f), engine::TextHAlignment::CENTER,
                                                        engine::TextVAlignment::CENTER);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    return label;
}

void ConformPopup::buildTitle() {
    // buildBody uses this field without reading SaveData again, so the title has to be built
    // before the body.
    kind = savedata.getconformcnt();
    titlelabel = makeBox(28.f);
    addChild(titlelabel, 3);
    const KindTexts texts = textsOf(kind);
    if (!texts.title) return;
    titlelabel->setString(GameManager::getInstance()->getLanguageString(texts.title));
    titlelabel->setPosition(getPanelOrigin() + Vec2(318.f, 452.f));
    titlelabel->enableOutline(kBlack, 1);
    titlelabel->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
}

void ConformPopup::buildBody() {
    GameManager* manager = GameManager::getInstance();
    bodylabel = makeBox(24.f);
    addChild(bodylabel, 3);
    const KindTexts texts = textsOf(kind);
    if (!texts.body) return;

    std::string body = manager->getLanguageString(texts.body);
    if (kind == LEVEL_PASS_NORMAL) {
        body = TextFormat::fill(body, {manager->levelPassTotalNormalLv, manager->levelPassTotalNormalCnt});
    } else if (kind == LEVEL_PASS_ALL) {
        // One question covers both tracks, so it names the higher level and the sum of the
        // rewards: levels 12 and 9 with counts 10 and 7 fill in 12 and 17.
        const int level = std::max(manager->levelPassTotalNormalLv, manager->levelPassTotalSpecialLv);
        const int count = Saturate::add(manager->levelPassTotalNormalCnt, manager->levelPassTotalSpecialCnt);
        body = TextFormat::fill(body, {level, count});
    }
    bodylabel->setString(body);
    bodylabel->setPosition(getPanelOrigin() + Vec2(318.f, 270.f));
    bodylabel->enableOutline(kBlack, 1);
    bodylabel->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    bodylabel->setLineHeight(35.f);

    std::string extra;
    engine::Color4B colour = engine::Color4B::WHITE;
    float extraY = 150.f;
    if (kind == SEPARATE_CRISTAL) {
        // The price depends on the crystal's kind and on the touched item. Category 7 becomes kind
        // 2, while category 10 falls to kind 5.
        const int price = CristalManager::getInstance()->getSeperatePrice(separatedKind(savedata.getgardeptouchcnt()),
                                                                          savedata.getgeartouchcnt());
        extra = TextFormat::fill(manager->getLanguageString("globalstr1815"),
                                 {manager->insert_separator(std::to_string(price), ',', 3)});
        colour = engine::Color4B(30, 255, 30, 255);
        extraY = 200.f;
    } else if (kind == LEVEL_PASS_NORMAL) {
        extra = manager->getLanguageString("globalstr2087");
    } else if (kind == LEVEL_PASS_ALL) {
        extra = manager->getLanguageString("globalstr2088");
        colour = engine::Color4B(255, 0, 0, 255);
    } else {
        // The other kinds have no extra line, so extralabel stays null for them and getExtraLabel
        // returns null.
        return;
    }
    extralabel = makeBox(20.f);
    extralabel->setString(extra);
    extralabel->enableOutline(kBlack, 1);
    extralabel->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    extralabel->setLineHeight(35.f);
    extralabel->setTextColor(colour);
    extralabel->setPosition(getPanelOrigin() + Vec2(318.f, extraY));
    addChild(extralabel, 3);
}

void ConformPopup::declineAction() {
    // Reset for whatever kind is declined, not just for the two level-pass kinds.
    GameManager::getInstance()->levelPassPressState = 0;
    closeWithSound();
}

void ConformPopup::confirmAction() {
    sound.normalbuttonsound();
    // Only a message shown with kFailureMessageTag is found here; the balance message 191 is shown
    // without a tag and is not removed by a new confirm.
    if (engine::Node* failure = getChildByTag(kFailureMessageTag)) {
        savedata.setalarmnew(0);
        removeChild(failure, true);
    }
    const int code = requestOf(kind);
    // An unknown kind gets the button sound but no request, and the dialog stays open.
    if (code == 0) return;
    if (kind == GUILD_VERSUS) {
        // The versus request takes its inputs from these send values, so they are filled in before
        // startRequest. The third is the selected guild's index.
        savedata.setsendvalue1(7);
        savedata.setsendvalue2(0);
        savedata.setsendvalue3(GameManager::getInstance()->guildSelectIndex);
    }
    if (kind == SEPARATE_CRISTAL) {
        // No runner: the crystal popup hands the request to the equipment screen beneath.
        ServerWait::start(code, 1);
        removeFromParent();
        return;
    }
    startRequest(code);
}

void ConformPopup::startRequest(int code) { ScreenRequests::start(this, code, 1); }

void ConformPopup::showMessage(int alarm, int tag) {
    // AlarmPopup::create() gets no argument; the message number travels through alarmcnt and must
    // be there first.
    savedata.setalarmcnt(alarm);
    AlarmPopup* banner = AlarmPopup::create();
    if (!banner) return;
    banner->setAnchorPoint(Vec2(0.f, 0.f));
    banner->setPosition(Vec2(0.f, 0.f));
    if (tag != -1) banner->setTag(tag);
    // The banner becomes a child of this dialog, which is what lets confirmAction find it by tag,
    // and it goes away with the dialog.
    addChild(banner, kPopupZ);
}

void ConformPopup::frameStep() {
    // The back-key countdown advances only on ticks where serverWaitSteps lets the dialog carry
    // on.
    if (serverWaitSteps()) countDownBackKey();
}

bool ConformPopup::serverWaitSteps() {
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    if (ScreenRequests::isDone(kAllCristalPlus)) finishAllCristals();
    if (ScreenRequests::isDone(kCristalPlus)) finishCristal();
    if (ScreenRequests::isDone(kSkillUpgrade)) {
        finishSkillUpgrade();
        // A missing parent means the upgrade succeeded and took the dialog off the screen, so the
        // tick stops. After a refusal the dialog is still attached and polling continues.
        if (!getParent()) return false;
    }
    if (ScreenRequests::isDone(kGearPlus) && !finishGearPlus()) return false;
    if (ScreenRequests::isDone(kGearList)) {
        finishGearList();
        // The scene is being replaced at this point, so nothing further is done for this tick.
        return false;
    }
    return true;
}

void ConformPopup::reloadGearList() {
    // Copies the selected category before the reload, so the choice is kept apart from
    // gardeptouchcnt.
    savedata.setfirstgeardep(savedata.getgardeptouchcnt());
    startRequest(kGearList);
}

void ConformPopup::raiseEquippedCristal() {
    const int category = savedata.getgardeptouchcnt();
    // Only a worn crystal has a level in serverganghwa; for one that is not worn, or a category
    // outside 6 to 10, nothing is raised. Category 8, for instance, raises entry 8 by one.
    if (savedata.getrecgearingcnt() != 1 || category < 6 || category > 10) return;
    // Crystal kinds 1..5 wear in GearSlot 7..11, whose +levels are serverganghwa 6..10.
    savedata.setserverganghwa(category, Saturate::add(savedata.getserverganghwa(category), 1));
}

void ConformPopup::finishAllCristals() {
    GameManager* manager = GameManager::getInstance();
    // The two lists are emptied whatever the verdict is, so a further attempt does not start from
    // the old selection.
    manager->cristalAllGanwhaList.clear();
    manager->cristalAllGeruyList.clear();
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    if (verdict == kNoBalance) return showMessage(191);
    // Unlike finishCristal, this also treats verdict 0 as a refusal with message 70, and a refusal
    // skips the gear list reload.
    if (verdict != kDone) return showMessage(70);
    raiseEquippedCristal();
    reloadGearList();
}

void ConformPopup::finishCristal() {
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    // No verdict leaves the dialog open without a message or a reload.
    if (verdict == kUnanswered) return;
    if (verdict == kNoBalance) return showMessage(191);
    // Only the success verdict raises the crystal; any other answer leaves message 70 for the
    // equipment screen that the reload builds.
    if (verdict == kDone) {
        raiseEquippedCristal();
    } else {
        savedata.setalarmcnt(70);
    }
    reloadGearList();
}

void ConformPopup::finishSkillUpgrade() {
    ServerWait::clear();
    const int tier = savedata.getserverreturnvalue();
    // The answer is the tier reached, so anything but 2 or 3 is a refusal. The tag lets the next
    // confirm take the message away.
    if (tier != 2 && tier != 3) return showMessage(70, kFailureMessageTag);
    const int skill = savedata.getrealtempvalue2();
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    savedata.setmainvaluenew(2);
    // Read before the new tier overwrites it below, because the price is looked up by the old
    // value. Skills count from 1 and this array from 0, so skill 4 uses entry 3.
    const int before = savedata.getserverskillupcnt(skill - 1);
    savedata.setmygoldvalue(savedata.getmygoldvalue() - valuedata.getSkillLvUpPrice(SKILL_GRADE_6, before));
    // The new tier starts again at skill level 1, and the loop below switches off the skill's six
    // rune flags.
    savedata.setskilllv(skill, 1);
    savedata.setserverskillupcnt(skill - 1, tier);
    for (int rune = 0; rune < 6; ++rune) savedata.setskilllunonoff(skill, rune, 0);
    savedata.setconformcnt2(99);
    removeFromParent();
}

bool ConformPopup::finishGearPlus() {
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    if (verdict == kUnanswered) {
        showMessage(70, kFailureMessageTag);
        // True lets the tick go on to the gear list check and the back-key countdown; the dialog
        // stays open for another confirm.
        return true;
    }
    if (verdict == kNoBalance) {
        showMessage(191);
        return false;
    }
    // Verdict 1 gives message 114, 100 gives 70 and any remaining value gives 115. The reload
    // follows in all three cases, so the number is stored instead of being shown here.
    savedata.setalarmcnt(verdict == kDone ? 114 : verdict == kNoGear ? 70 : 115);
    if (verdict == kDone) {
        const int category = savedata.getgardeptouchcnt();
        const int wearing = savedata.getrecgearingcnt();
        // Maps the worn item to its serverganghwa entry. With wearing 1, categories 1 to 4 use
        // entries 0 to 3 and category 5 uses entry 5; entry 4 belongs to category 4 with wearing
        // 2. Other combinations keep -1 and raise nothing.
        int index = -1;
        if (wearing == 1 && category >= 1 && category <= 5) index = category == 5 ? 5 : category - 1;
        if (wearing == 2 && category == 4) index = 4;
        if (index >= 0) savedata.setserverganghwa(index, Saturate::add(savedata.getserverganghwa(index), 1));
    }
    // The reply carries no balances: an attempt, raised or failed, spends its three materials
    // and its gold here as the server does. A refusal spends nothing.
    if (verdict != kNoGear) {
        for (int i = 0; i < 3; ++i) {
            const int material = savedata.getrecganghwabagjeryu(i);
            if (material < 1 || material > 35) {
                // Zero is an empty material slot and is passed over silently; other values outside
                // 1 to 35 are logged and skipped, which keeps the bag index within 0 to 34.
                if (material != 0) engine::log("!!!! +level material %d is no material of bag 2", material);
                continue;
            }
            savedata.setbagvalue_2(material - 1, savedata.getbagvalue_2(material - 1) - 1);
        }
        savedata.setmygoldvalue(savedata.getmygoldvalue() - plusPrice(savedata.getgeartouchcnt()));
    }
    reloadGearList();
    return true;
}

void ConformPopup::finishGearList() {
    ServerWait::clear();
    // Set before the equipment scene is opened, so the new scene finds it on.
    savedata.setgearbackbuttononoff(1);
    ScreenOpeners::returnToGearScene();
}
