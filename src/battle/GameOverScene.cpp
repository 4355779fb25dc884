// The stage and tower result: its creation, the rewards and progress it books, and the layout.
#include "battle/GameOverScene.h"

#include <algorithm>
#include <cstdio>

#include "battle/ResultBuild.h"
#include "battle/ResultCardRules.h"
#include "battle/ResultLinks.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/RewardManager.h"
#include "core/Saturate.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/AlarmPopup.h"

namespace {

// Bounds the bag index. Tower rows carry material codes from 1 to 35 and book index code - 1,
// while the stage branch of serverFunction computes the index itself, from 0 to 34.
constexpr int kMaterials = 35;
// Gear codes 1 to 35: seven stars of five items.
constexpr int kGearCodes = 35;
// At this tutorial step buildTutorialHand adds neither the hand nor its hint.
constexpr int kTutorialDone = 999;

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }

// An empty file name makes a sprite without a picture, for places whose texture is set later, such
// as the title and the light behind it. The position is in the parent's coordinates.
engine::Sprite* addSprite(engine::Node* parent, const std::string& file, float x, float y, int z,
                          engine::Vec2 anchor = engine::Vec2(0.5f, 0.5f)) {
    engine::Sprite* sprite = file.empty() ? engine::Sprite::create() : engine::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at(x, y));
    parent->addChild(sprite, z);
    return sprite;
}

// The anchor stays at the engine's default, so callers that need left or right aligned text set it
// on the returned label.
engine::Label* addLabel(engine::Node* parent, const std::string& text, const std::string& font, float size, float x,
                        float y, int z) {
    engine::Label* label = engine::Label::createWithTTF(text, font, size);
    label->setPosition(at(x, y));
    parent->addChild(label, z);
    return label;
}

std::string languageFont() { return GameManager::getInstance()->getLanguageString3(); }
std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string localized(const char* folder, const std::string& file) {
    return GameManager::getInstance()->getLanguageString2(folder, file);
}

// The repeat, retry, next stage and lobby buttons, in the language's folder.
constexpr const char* kButtonPictures[4] = {"gameoverbutton1.png", "gameoverbutton2.png", "gameoverbutton3.png",
                                            "gameoverbutton4.png"};

// The new-content notices a won stage may bring, by the normal progress after the result.
struct Notice {
    // Compared with the normal progress after applyProgress has moved it.
    int progress;
    int onceFlag;  // 0: no once-flag
    // Stored in realtempvalue6 when the notice is booked.
    int kind;
    // The z order addBookedNotice gives the popup.
    int z;
};
// For example, a win that leaves the progress at 8 with once-flag 4 still 0 sets the flag and
// books kind 15. The rows for 22 and 26 have no flag, so winBookkeeping checks the progress from
// before the win for them.
constexpr Notice kNotices[] = {{2, 1, 18, 99999},  {4, 2, 13, 99999}, {6, 3, 14, 99999},
                               {8, 4, 15, 99999},  {10, 5, 16, 99999}, {11, 6, 12, 9999},
                               {22, 0, 19, 9999},  {26, 0, 20, 9999}, {41, 7, 22, 9999}};

}  // namespace

GameOverScene* GameOverScene::createScene() { return create(); }

// Collects file names and loads nothing. Pictures whose name depends on the chapter (stars, gear
// lights, the far background) are not in the list, nor is the sweep button.
std::vector<std::string> GameOverScene::picturesOfAWin(bool tower) {
    std::vector<std::string> pictures = {"Popup/popupblackcover.png"};
    for (const char* button : kButtonPictures) pictures.push_back(localized("Button", button));
    // Languages with a text title draw a label in place of this picture, the same test
    // buildCommonLayout makes.
    if (!ResultCardRules::textTitleLanguage(GameManager::getInstance()->language))
        pictures.push_back(localized("Popup", "winchar.png"));
    for (const char* picture : {"Popup/winlight.png", "Button/allcheckbutton.png", "Popup/cardbox.png", "Gear/gearframe.png",
                                "Effect/1.png", "Effect/2.png", "Gear/gearnumbercover.png", "Effect/gearlight.png",
                                "Ingame/boxframe.png", "Popup/gachasun.png", "MainScene/story1.png", "MainScene/story3.png",
                                "Popup/gameovertip.png", "Popup/ticketvalue.png"})
        pictures.emplace_back(picture);
    if (tower)
        for (const char* picture : {"Button/closebutton.png", "Button/checkbox2.png", "Button/checkImg.png"})
            pictures.emplace_back(picture);
    return pictures;
}

GameOverScene::~GameOverScene() = default;

// An unknown difficulty gives 0. The index in applyProgress starts at 1 for chapter 1, stage 1, so
// 0 does not match a stage counted from there.
int GameOverScene::progressOf(int d) const {
    switch (d) {
        case 1: return savedata.getnowstage();
        case 2: return savedata.getnowstage_2();
        case 3: return savedata.getnowstage_3();
        default: return 0;
    }
}

void GameOverScene::setProgressOf(int d, int value) {
    switch (d) {
        case 1: savedata.setnowstage(value); break;
        case 2: savedata.setnowstage_2(value); break;
        case 3: savedata.setnowstage_3(value); break;
        default: break;
    }
}

// Builds the whole scene in one call. The loop has no body because buildPart does its work inside
// the condition and returns false with the last part.
bool GameOverScene::init() {
    if (!initHead()) return false;
    while (buildPart()) {
    }
    return true;
}

// Makes the head alone: rewards and progress are booked by then, but the layout still has to come
// from repeated buildPart calls.
GameOverScene* GameOverScene::beginBuild() {
    return engine::createNodeWith<GameOverScene>([](GameOverScene* scene) { return scene->initHead(); });
}

bool GameOverScene::replaceWhenBuilt() { return ResultBuild::replaceWhenPartsBuilt(beginBuild()); }

// Everything that reads or books the stored values of the battle's end, and the listeners.
bool GameOverScene::initHead() {
    if (!engine::Scene::init()) return false;
    setName("GameOverScene");
    GameManager* manager = GameManager::getInstance();
    // Moves the scene's origin by the window offsets so that children can use 1280 by 720 design
    // coordinates. Nodes that must start at the window's left edge subtract winWidthOffset again.
    setPosition(at(static_cast<float>(manager->winWidthOffset), manager->getWindowCenterOffset().y - 360.f));
    // The x of the tip panel and its cover; every language but 8 has them 200 further left.
    tipShift = manager->language == 8 ? 0 : -200;
    sound.StopBackground();
    for (int i = 0; i < kSlots; ++i) cardFlashOpacity[i] = 255;

    battleType = savedata.getwhatcontentcnt();
    outcome = savedata.getgameovercnt();
    // Has to be read before serverFunction and applyProgress, which choose the material bag and
    // the progress counter by it.
    difficulty = savedata.getnormalstrongcnt();

    // Must come before serverFunction, whose stage branch fills exactly cardCount cards.
    countCards();
    resultChapter = savedata.getrealtempvalue8();
    resultStage = savedata.getrealtempvalue9();
    chapter = savedata.getrealtempvalue8();
    whatstageFunction();
    // Rewards are booked for a win alone, and after the chapter and stage are read, since the
    // material index is computed from them.
    if (won()) serverFunction();

    // These resets come before applyProgress, because its showAlarm(102) writes alarmcnt;
    // resetting afterwards would wipe the kind just set.
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    savedata.setgameovermovecnt(0);
    savedata.setrealtempvalue13(0);
    savedata.setrealtempvalue16(0);
    savedata.settrainingxxxonoff(2);

    // Stands before the ticket test below, so that the test reads the count set here and does not
    // stop the repeat for lack of tickets.
    if (!tutorialFinished()) savedata.setmyticketvalue(5, true);
    if (savedata.getmyticketvalue() < 1) {
        savedata.setautoonoff(0);
        savedata.setautoreonoff(0);
    }
    // Taken before applyProgress moves the counter. winBookkeeping needs the old value to tell a
    // win that has just gone from 21 to 22 from a replay while the progress already stands at 22.
    stoodAt21 = savedata.getnowstage() == 21;
    stoodAt25 = savedata.getnowstage() == 25;
    if (!towerResult()) applyProgress(stoodAt21, stoodAt25);

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    return true;
}

// The layout, a part a frame once the head is made.
bool GameOverScene::buildPart() {
    // Each call makes one part and moves the counter on; true asks for another call. Part 2 does
    // its work and still returns false, and further calls fall to the default and do nothing.
    switch (partsMade++) {
        case 0:
            buildCommonLayout();
            return true;
        case 1:
            if (won()) {
                buildVictoryLayout(stoodAt21, stoodAt25);
            } else if (lost()) {
                // Moves the step on before part 2 places the tutorial hand. Step 4 points at the
                // third button, which a defeat hides; step 5 points at the fourth, which stays.
                if (savedata.getnowstage() == 2 && savedata.gettutorialcnt() == 4) savedata.settutorialcnt(5);
                buildDefeatLayout();
                savedata.setautoonoff(0);
            }
            return true;
        case 2:
            // Has to follow part 1, where winBookkeeping books the notice for a won stage.
            addBookedNotice();
            buildBackdrop();
            buildTips();
            buildTutorialHand();
            buildTicketCounter();
            schedule(&GameOverScene::scheduleFunction);
            if (towerResult()) startTowerRepeat();
            return false;
        default:
            return false;
    }
}

// The boxes picked up and the event card; the tower shows its reward list. The scene holds ten
// cards: what comes beyond them is logged (a tower row beyond them is still booked).
void GameOverScene::countCards() {
    if (towerResult()) {
        // The card count is capped at kSlots, while serverFunction goes through the full list: of
        // 12 rows, 10 get a card and all 12 are booked.
        const int rows = static_cast<int>(RewardManager::getInstance()->getServerRewardArray().size());
        cardCount = std::min(rows, kSlots);
        if (rows > kSlots) engine::log("!!!! tower result of %d rewards: the last %d have no card", rows, rows - kSlots);
        cardsLeft = cardCount;
        const auto& list = RewardManager::getInstance()->getServerRewardArray();
        // The event reward is recognised as the last row that has a card. The cardCount test keeps
        // an empty list from being indexed at -1.
        eventCard = cardCount > 0 && list[static_cast<size_t>(cardCount - 1)]->nItem == REWARD_KIND_EVENT;
        return;
    }
    int boxes = savedata.getboxeatcnt();
    // A stage result deals at least one card; the raised count is stored too, so later readers of
    // boxeatcnt see 1.
    if (boxes < 1) {
        boxes = 1;
        savedata.setboxeatcnt(1);
    }
    if (boxes > kSlots) {
        engine::log("!!!! stage result of %d boxes: the last %d have no card", boxes, boxes - kSlots);
        boxes = kSlots;
    }
    cardCount = boxes;
    if (ResultCardRules::addEventCard(cardCount, kSlots)) eventCard = true;
    cardsLeft = cardCount;
}

void GameOverScene::whatstageFunction() {
    const int number = ResultCardRules::stageItemNumber(savedata.getrealtempvalue9());
    // A number of 0 or less leaves stageItem as it was.
    if (number > 0) stageItem = number;
}

// The progress of the difficulty played goes one stage on when this stage was its next one; a
// once-only stage of difficulties 2 and 3 that now counts as cleared stops the repeat.
void GameOverScene::applyProgress(bool, bool) {
    // Ten stages to a chapter, numbered in one row: chapter 3, stage 4 gives 30 + 4 - 10 = 24. The
    // progress holds the next stage to clear, so it moves to 25 only if it stood at 24; replaying
    // an earlier stage changes nothing.
    const int index = resultChapter * 10 + resultStage - 10;
    if (won() && progressOf(difficulty) == index) setProgressOf(difficulty, index + 1);
    // Reads the progress after the step above, so a first clear counts as well: index 24 has just
    // become 25, which is greater than 24, and the repeat stops on that same win.
    if ((difficulty == 2 || difficulty == 3) && ResultCardRules::isGearStage(resultStage) &&
        progressOf(difficulty) > index) {
        savedata.setautoonoff(0);
        savedata.setautoreonoff(0);
        showAlarm(102);
    }
}

// Takes the need of one level off at most and leaves the level number alone. With a need of 100,
// 90 stored and 30 gained, the 120 becomes 20 and the level-up popup is added. Below the need, the
// sum is stored and nothing else happens.
void GameOverScene::applyExperience(int amount) {
    savedata.setmainxp(Saturate::add(savedata.getmainxp(), amount));
    const int need = valuedata.xpfullvalueFunction(savedata.getmainlv());
    if (savedata.getmainxp() < need) return;
    savedata.setmainxp(savedata.getmainxp() - need);
    if (engine::Node* popup = ResultLinks::levelUpPopup()) {
        popup->setAnchorPoint(at(0.f, 0.f));
        // Undoes the scene's own horizontal shift from initHead, so that the popup starts at the
        // window's left edge.
        popup->setPosition(at(static_cast<float>(-GameManager::getInstance()->winWidthOffset), 0.f));
        addChild(popup, 99999);
    }
}

// Books one reward row into the saved data. The code matters for materials and gear alone; a kind
// without a case, such as the event card, changes nothing.
void GameOverScene::applyTowerRow(int kind, int amount, int code) {
    switch (kind) {
        case REWARD_KIND_MATERIAL:
        case REWARD_KIND_MATERIAL2:
            // Guards the index code - 1 used below: a code outside 1 to 35 is logged and nothing
            // is booked.
            if (code < 1 || code > kMaterials) {
                engine::log("!!!! tower reward of material %d: no such material", code);
                break;
            }
            if (kind == REWARD_KIND_MATERIAL) {
                savedata.setbagvalue(code - 1, Saturate::add(savedata.getbagvalue(code - 1), amount));
            } else {
                savedata.setbagvalue_2(code - 1, Saturate::add(savedata.getbagvalue_2(code - 1), amount));
            }
            break;
        case REWARD_KIND_GOLD:
            savedata.setmygoldvalue(savedata.getmygoldvalue() + amount);
            break;
        case REWARD_KIND_DIAMOND:
            savedata.setmydiavalue(Saturate::add(savedata.getmydiavalue(), amount));
            break;
        case REWARD_KIND_EXP:
            applyExperience(amount);
            break;
        case REWARD_KIND_TICKET:
            savedata.setmyticketvalue(Saturate::add(savedata.getmyticketvalue(), amount), true);
            // Moves the stored start time back by 600 for each ticket granted, in step with the
            // count: 3 tickets take 1800 off.
            savedata.setticketstarttime(
                Saturate::subtract(savedata.getticketstarttime(), Saturate::wideMultiply(600, amount)));
            break;
        case REWARD_KIND_SWEEP_TICKET:
            savedata.setmysotangvalue(Saturate::add(savedata.getmysotangvalue(), amount));
            break;
        case REWARD_KIND_GEAR1:
        case REWARD_KIND_GEAR3:
        case REWARD_KIND_GEAR2:
        case REWARD_KIND_GEAR4:
        case REWARD_KIND_GEAR5: {
            // Indexed by the kind's distance from REWARD_KIND_GEAR1, so the five gear kinds must
            // have consecutive values starting there. The second and third entries are crossed:
            // distance 1 gives category 3 and distance 2 gives category 2.
            static constexpr int categories[5] = {1, 3, 2, 4, 5};
            if (code < 1 || code > kGearCodes) {
                engine::log("!!!! tower reward of gear %d: no such gear", code);
                break;
            }
            const int category = categories[kind - REWARD_KIND_GEAR1];
            // Splits the code into a star and an item, both from 1. Code 13 gives star 12 / 5 + 1
            // = 3 and item 12 % 5 + 1 = 3, stored in the book at indices 2 and 2.
            const int star = (code - 1) / 5 + 1;
            const int item = (code - 1) % 5 + 1;
            // Marks the book entry and raises the new markers the first time this gear comes. An
            // entry that is no longer 0 keeps its value.
            if (savedata.getbooknewonoff(category, star - 1, item - 1) == 0) {
                savedata.setbooknewonoff(category, star - 1, item - 1, 1);
                savedata.setnewredonoff(1, 1);
                savedata.setmainvaluenew(9);
            }
            break;
        }
        default:
            break;
    }
}

// Copies the rewards into the card arrays and books them in the same pass, before any card is
// drawn. initHead calls it once per won result; a second call would book everything again.
void GameOverScene::serverFunction() {
    if (towerResult()) {
        const auto& list = RewardManager::getInstance()->getServerRewardArray();
        for (size_t i = 0; i < list.size(); ++i) {
            const ObjRewardInfo* row = list[i];
            // The card arrays hold kSlots entries, so rows past them skip the copy and go straight
            // to applyTowerRow.
            if (i < static_cast<size_t>(kSlots)) {
                cardKind[i] = row->nItem;
                cardAmount[i] = row->nMin;
                // The index of an experience row is not copied, so cardCategory keeps its earlier
                // value there.
                if (row->nItem != REWARD_KIND_EXP) cardCategory[i] = row->nItemIndex;
            }
            applyTowerRow(row->nItem, row->nMin, row->nItemIndex);
        }
        return;
    }
    const bool gearStage = ResultCardRules::isGearStage(resultStage);
    for (int i = 0; i < cardCount; ++i) {
        cardKind[i] = savedata.getrecgameover(0, i);
        cardAmount[i] = savedata.getrecgameover(1, i);
        switch (cardKind[i]) {
            case REWARD_KIND_MATERIAL: {
                // On gear stages and on difficulty 3 the card takes its category from the third
                // recorded row, and no material bag is touched here.
                if (gearStage || difficulty == 3) {
                    cardCategory[i] = savedata.getrecgameover(2, i);
                    break;
                }
                const int offset = ResultCardRules::materialOffset(resultStage);
                // Five materials to a chapter, counted from 0: chapter 3 with offset 2 gives 5 * 2
                // + 2 = 12.
                const int material = 5 * (chapter - 1) + offset;
                // The offset is tested on its own because a negative one can still land on a valid
                // index: chapter 2 with offset -1 would give 4, a material of chapter 1.
                if (offset < 0 || material < 0 || material >= kMaterials) {
                    engine::log("!!!! stage material of chapter %d, stage %d: no such material", chapter, resultStage);
                    break;
                }
                // Difficulty 1 pays into the first bag and difficulty 2 into the second;
                // difficulty 3 has already left the case above.
                if (difficulty == 1) {
                    savedata.setbagvalue(material, Saturate::add(savedata.getbagvalue(material), cardAmount[i]));
                }
                if (difficulty == 2) {
                    savedata.setbagvalue_2(material, Saturate::add(savedata.getbagvalue_2(material), cardAmount[i]));
                }
                break;
            }
            case REWARD_KIND_GOLD:
                savedata.setmygoldvalue(savedata.getmygoldvalue() + cardAmount[i]);
                break;
            case REWARD_KIND_DIAMOND:
                savedata.setmydiavalue(Saturate::add(savedata.getmydiavalue(), cardAmount[i]));
                break;
            case REWARD_KIND_EXP:
                applyExperience(cardAmount[i]);
                break;
            default:
                break;
        }
    }
}

// Leaves the text in numberText instead of returning it, so a caller has to use it before the next
// call overwrites it.
void GameOverScene::numbercommaFunction(int value) { numberText = ResultCardRules::commaText(value); }

// Runs while the victory layout is built, after initHead has applied the progress, so the progress
// read here already includes this win. Tower results skip it.
void GameOverScene::winBookkeeping(bool wasAt21, bool wasAt25) {
    savedata.setquestvalue(0, savedata.getquestvalue(0) + 1);
    if (savedata.getquestvalue(0) >= 10 && savedata.getquesttodayonoff(0) == 0) savedata.setnewredonoff(3, 1);

    const int progress = savedata.getnowstage();
    // Sets the step before buildTutorialHand reads it: step 4 puts the hand on the third button
    // and step 13 on the fourth.
    if (progress == 2 && savedata.gettutorialcnt() == 3) savedata.settutorialcnt(4);
    if (progress == 3 && savedata.gettutorialcnt() == 12) savedata.settutorialcnt(13);

    for (const Notice& notice : kNotices) {
        // Clears flag 6 on every stage win, before the progress is compared. The notice for
        // progress 11 is therefore booked again with each win that ends at 11, unlike the other
        // flagged notices.
        if (notice.onceFlag == 6) savedata.setskillbonginonoff(6, 0);
        if (progress != notice.progress) continue;
        // Without a once-flag, this test is what keeps the notice to the win that moved the
        // progress from 21 to 22; the next line does the same for 25 to 26.
        if (notice.progress == 22 && !wasAt21) continue;
        if (notice.progress == 26 && !wasAt25) continue;
        if (notice.onceFlag > 0) {
            if (savedata.getskillbonginonoff(notice.onceFlag) != 0) continue;
            savedata.setskillbonginonoff(notice.onceFlag, 1);
        }
        // The progresses of the notices differ, so a win books one at most.
        savedata.setrealtempvalue6(notice.kind);
        noticeZ = notice.z;
    }
}

void GameOverScene::addBookedNotice() {
    // A noticeZ of 0 means nothing is booked. It is set back to 0 below, so a second call adds no
    // second popup.
    if (noticeZ == 0) return;
    if (engine::Node* popup = ResultLinks::newContentsPopup()) addChild(popup, noticeZ);
    noticeZ = 0;
}

// ----- Layout --------------------------------------------------------------------------------

void GameOverScene::buildCommonLayout() {
    engine::Sprite* cover = addSprite(this, "Popup/popupblackcover.png", 640.f, 0.f, -1, at(0.5f, 0.f));
    cover->setOpacity(180);
    cover->setScale(2.f);

    tipCover = addSprite(this, "", static_cast<float>(tipShift), 0.f, 100, at(0.f, 0.f));
    tipCover->setVisible(false);

    // The title sprite exists in every language, hidden where a label replaces it, so later code
    // can move it without a test. titleLabel stays unset in the other languages and has to be
    // tested before use.
    titleSprite = addSprite(this, "", 530.f, 635.f, 100);
    if (ResultCardRules::textTitleLanguage(GameManager::getInstance()->language)) {
        titleLabel = addLabel(this, "", languageFont(), 45.f, 530.f, 645.f, 100);
        titleLabel->enableOutline(engine::Color4B::BLACK, 2);
        titleLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        titleLabel->enableGlow(engine::Color4B::BLACK);
        titleSprite->setVisible(false);
    }
    winLight = addSprite(this, "", 530.f, 635.f, 1);

    for (int i = 0; i < 4; ++i) {
        // The buttons stand at y 517, 377, 237 and 97, from first to last.
        buttons[i] = addSprite(this, localized("Button", kButtonPictures[i]), 1100.f, 517.f - 140.f * i, 5, at(0.f, 0.f));
        // A tower win hides all four, since buildTowerControls brings its own; a tower defeat
        // keeps the fourth.
        if (towerResult() && (i < 3 || won())) buttons[i]->setVisible(false);
    }
}

void GameOverScene::buildVictoryLayout(bool wasAt21, bool wasAt25) {
    sound.winsound();
    titleScale = 1.f;
    if (!towerResult()) winBookkeeping(wasAt21, wasAt25);
    GameManager* manager = GameManager::getInstance();
    if (towerResult()) buildTowerControls();

    // A sweep shows a banner in place of the title, so both title forms are hidden. The number is
    // one below the stored tower stage: 12 stored shows 11.
    if (towerResult() && manager->towerSweepMode) {
        engine::Node* strip = engine::Node::create();
        strip->setContentSize(engine::Size(1000.f, 50.f));
        strip->setPosition(at(150.f, 605.f));
        addChild(strip, 10);
        const std::string text = TextFormat::fill(textOf("globalstr1830"), {savedata.getMuhanStage() - 1});
        engine::Label* banner = addLabel(strip, text, languageFont(), 45.f, 500.f, 25.f, 1);
        banner->setColor(engine::Color3B(255, 234, 0));
        banner->enableOutline(engine::Color4B::BLACK, 2);
        titleSprite->setVisible(false);
        if (titleLabel) titleLabel->setVisible(false);
    } else if (titleLabel) {
        titleLabel->setColor(engine::Color3B(255, 234, 0));
        titleLabel->setString(textOf("globalstr1378"));
    } else {
        titleSprite->setTexture(localized("Popup", "winchar.png"));
    }
    winLight->setTexture("Popup/winlight.png");
    winLight->setVisible(false);

    allCheckButton = addSprite(this, "Button/allcheckbutton.png", 439.f, 18.f, 1, at(0.f, 0.f));
    allCheckButton->setVisible(false);
    allCheckLabel = addLabel(allCheckButton, "", languageFont(), 25.f, 101.f, 37.f, 3);
    ResultCardRules::fitLabel(allCheckLabel, textOf("globalstr1120"), languageFont(), 25.f, 160.f);
    allCheckLabel->setColor(engine::Color3B(235, 235, 235));

    buildCardSlots();

    // Tower results stand 100 further right. buildCardSlots adds the same shift to the cards, so
    // the two values must stay equal.
    const float shift = towerResult() ? 100.f : 0.f;
    if (towerResult()) {
        for (engine::Node* node : {static_cast<engine::Node*>(titleSprite), static_cast<engine::Node*>(winLight),
                                   static_cast<engine::Node*>(allCheckButton)})
            node->setPositionX(node->getPositionX() + shift);
        if (titleLabel) titleLabel->setPositionX(titleLabel->getPositionX() + shift);
    }
    // From its corner, as on the other results: centred there, its count stood past the screen's foot.
    engine::Sprite* counterFrame = addSprite(this, "Ingame/boxframe.png", 64.f, 30.f, 1, at(0.f, 0.f));
    counterLabel = addLabel(counterFrame, "", "fonts/nanum.otf", 26.f, 103.f, 25.f, 1);
    showCounter(cardsLeft);
    addSprite(this, "Popup/gachasun.png", 540.f + shift, 114.f, 1);

    // While the repeat runs, the first button changes its picture and the other three are greyed.
    // This comes after the buttons and tower controls are made, as it alters them.
    if (repeatOn()) {
        allCheckButton->setVisible(false);
        showTowerControls();
        buttons[0]->setTexture(localized("Button", "gameoverbutton7.png"));
        for (int i = 1; i < 4; ++i) buttons[i]->setColor(engine::Color3B(130, 130, 130));
    }
    whatitemFunction();
}

// The three controls are made hidden and carry tags, by which they can be found among the scene's
// children without a member for each.
void GameOverScene::buildTowerControls() {
    GameManager* manager = GameManager::getInstance();
    const bool sweep = manager->towerSweepMode != 0;
    const std::string font = languageFont();

    engine::Sprite* close = addSprite(this, "Button/closebutton.png", 414.f, 18.f, 100, at(0.f, 0.f));
    close->setTag(kTowerCloseTag);
    close->setVisible(false);
    engine::Label* closeText = addLabel(close, "", font, 28.f, 101.f, 42.f, 3);
    ResultCardRules::fitLabel(closeText, textOf("globalstr1130"), font, 28.f, 200.f);

    engine::Sprite* again =
        addSprite(this, sweep ? "Button/sotangbutton.png" : "Button/allcheckbutton.png", 650.f, 18.f, 100, at(0.f, 0.f));
    again->setTag(kTowerAgainTag);
    again->setVisible(false);
    engine::Label* againText = addLabel(again, "", font, 28.f, 101.f, 42.f, 3);
    if (sweep) {
        // The sweep button shows the remaining sweep count on a second line, so its text gets half
        // the width of the plain button's and moves 40 to the right.
        numbercommaFunction(savedata.getmysotangvalue());
        ResultCardRules::fitLabel(againText, textOf("globalstr1151") + "\n" + numberText, font, 28.f, 90.f);
        againText->setPositionX(againText->getPositionX() + 40.f);
    } else {
        ResultCardRules::fitLabel(againText, textOf("globalstr1748"), font, 28.f, 180.f);
    }

    engine::Sprite* box = addSprite(this, "Button/checkbox2.png", 900.f, 20.f, 100, at(0.f, 0.f));
    box->setTag(kTowerRepeatTag);
    box->setVisible(false);
    engine::Sprite* mark = addSprite(box, "Button/checkImg.png", 42.f, 50.f, 1);
    mark->setTag(kCheckMarkTag);
    // Shows the stored repeat setting from the start; as a child of the hidden box it appears
    // together with it.
    mark->setVisible(manager->towerAutoRepeat != 0);
    engine::Label* boxText = addLabel(box, textOf(sweep ? "globalstr1662" : "globalstr1756"), font, 25.f, 98.f, 42.f, 1);
    boxText->setAnchorPoint(at(0.f, 0.5f));
}

// The slots' places for every slot; nodes for the cards dealt only, their faces while the backs
// fade in.
void GameOverScene::buildCardSlots() {
    const float shift = towerResult() ? 100.f : 0.f;
    char star[32];
    std::snprintf(star, sizeof star, "Gear/star%i.png", chapter);
    for (int i = 0; i < kSlots; ++i) {
        float x;
        float y;
        // Up to five cards are centred in one row: three stand at x 340, 540 and 740. From six on
        // there are two rows starting at x 140: of seven cards, the last two stand at 140 and 340
        // in the lower row.
        if (cardCount <= 5) {
            x = 540.f - 100.f * static_cast<float>(cardCount - 1) + 200.f * static_cast<float>(i);
            y = 344.f;
        } else {
            x = 140.f + 200.f * static_cast<float>(i < 5 ? i : i - 5);
            y = i < 5 ? 454.f : 234.f;
        }
        x += shift;
        cardRect[i] = ScrollRect{static_cast<int>(x), static_cast<int>(y), 160, 178};
        cardState[i] = 0;
        cardGearLight[i] = 0;
        // Placed after the rectangle and states are set, so unused slots hold defined values but
        // get no nodes.
        if (i >= cardCount) continue;

        ResultCardNodes::Look look;
        look.star = star;
        // Material cards of gear stages from chapter 3 on get a flash picture chosen by the
        // chapter, and cardGearLight remembers that.
        if (cardKind[i] == REWARD_KIND_MATERIAL && chapter >= 3 && ResultCardRules::isGearStage(resultStage)) {
            char light[40];
            std::snprintf(light, sizeof light, "Effect/gearlight%i.png", chapter);
            look.flash = light;
            cardGearLight[i] = 1;
        }
        cards[i] = ResultCardNodes::buildShell(this, at(x, y), look);
        cards[i].glow->setOpacity(static_cast<uint8_t>(glowOpacity));
    }
    faces.start(cardCount, [this](int slot) { makeFace(slot); });
}

void GameOverScene::buildDefeatLayout() {
    sound.losesound();
    titleScale = 1.f;
    if (titleLabel) {
        titleLabel->setColor(engine::Color3B(140, 100, 190));
        titleLabel->setString(textOf("globalstr1327"));
        titleLabel->setPositionX(523.f);
    } else {
        titleSprite->setTexture(localized("Popup", "losechar.png"));
    }
    titleSprite->setPositionX(523.f);
    winLight->setTexture("Popup/loselight.png");
    // Leaves the fourth button as the only one on a defeat.
    for (int i = 0; i < 3; ++i) buttons[i]->setVisible(false);
}

// Difficulty 2 has its own set of far backgrounds; the others share the first set. The z orders -4
// to -2 keep the pictures behind the black cover at -1.
void GameOverScene::buildBackdrop() {
    GameManager* manager = GameManager::getInstance();
    char far[64];
    std::snprintf(far, sizeof far, "MainScene/storybackground%d_%i.png", difficulty == 2 ? 2 : 1, chapter);
    addSprite(this, far, 640.f, 720.f, -4, at(0.5f, 1.f));
    const float left = static_cast<float>(-manager->winWidthOffset);
    addSprite(this, "MainScene/story1.png", left, 0.f, -3, at(0.f, 0.f));
    addSprite(this, "MainScene/story3.png", left, 720.f, -2, at(0.f, 1.f));
}

void GameOverScene::buildTips() {
    engine::Sprite* panel = addSprite(this, "Popup/gameovertip.png", static_cast<float>(tipShift), 0.f, 12, at(0.f, 0.f));
    // The panel is created for a win as well but stays hidden, and its texts are filled in after a
    // defeat only.
    panel->setVisible(!won());
    if (!lost()) return;
    const std::string font = languageFont();
    engine::Label* heading = addLabel(panel, textOf("globalstr1273"), font, 26.f, 305.f, 476.f, 1);
    heading->setAnchorPoint(at(0.f, 0.5f));
    heading->setColor(engine::Color3B(255, 200, 200));
    heading->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    for (int i = 0; i < 3; ++i) {
        engine::Label* line = addLabel(panel, "", font, 26.f, 392.f, 370.f - 130.f * static_cast<float>(i), 1);
        line->setAnchorPoint(at(0.f, 0.5f));
        // The keys run from globalstr1274 to globalstr1276, and each text is fitted to a width of
        // 1080.
        ResultCardRules::fitLabel(line, textOf("globalstr" + std::to_string(1274 + i)), font, 26.f, 1080.f);
        line->setColor(engine::Color3B(235, 235, 235));
    }
}

void GameOverScene::buildTutorialHand() {
    const int step = savedata.gettutorialcnt();
    if (step == kTutorialDone) return;
    hand = addSprite(this, "Tutorial/tutorialhand.png", 0.f, 0.f, 102);
    handHint = addSprite(this, "Tutorial/tutorialone2.png", 0.f, 0.f, 101);
    handHint->setScale(handScale);
    // The two places match the button column: 245 is beside the third button at 237, and 105
    // beside the fourth at 97.
    if (step == 4) {
        hand->setPosition(at(1193.f, 245.f));
        handHint->setPosition(at(1153.f, 290.f));
    } else if (step == 5 || step == 13) {
        hand->setPosition(at(1193.f, 105.f));
        handHint->setPosition(at(1153.f, 150.f));
    }
}

void GameOverScene::buildTicketCounter() {
    engine::Sprite* frame = addSprite(this, "Popup/ticketvalue.png", 20.f, 700.f, 99, at(0.f, 1.f));
    ticketLabel = addLabel(frame, "", "fonts/nanum.otf", 27.f, 160.f, 30.f, 1);
    // Anchored at its right edge, so longer numbers grow to the left inside the frame.
    ticketLabel->setAnchorPoint(at(1.f, 0.5f));
    ticketLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    refreshTicketLabel();
}

// The scene's entry asks again in the frame that built the label: the same counts make the same
// text, so it is not made again.
void GameOverScene::refreshTicketLabel() {
    // The scene may be entered before the last part has built the label.
    if (!ticketLabel) return;
    const int tickets = std::max(savedata.getmyticketvalue(), 0);
    // The cap shown is the level plus 4 and at most 99: level 10 shows 14, and from level 95 on it
    // stays at 99.
    const int cap = std::min(savedata.getmainlv() + 4, 99);
    if (tickets == shownTickets && cap == shownTicketCap) return;
    shownTickets = tickets;
    shownTicketCap = cap;
    numbercommaFunction(tickets);
    char text[48];
    std::snprintf(text, sizeof text, "%s/%i", numberText.c_str(), cap);
    ticketLabel->setString(text);
}

void GameOverScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    refreshTicketLabel();
}

// The tower's automatic repeat starts on its own once the tickets it needs are there.
void GameOverScene::startTowerRepeat() {
    GameManager* manager = GameManager::getInstance();
    if (!won() || !manager->towerAutoRepeat) return;
    towerRepeatStep(&GameOverScene::schReplayOnce, 0.7f);
}

// Schedules the next step if its tickets are there, otherwise shows which are lacking: 45 both, 44
// the tickets, 42 the sweeps. The case of both is tested first, or 44 would hide it. A sweep waits
// a fixed 0.7; stageDelay counts outside sweep mode only.
void GameOverScene::towerRepeatStep(void (GameOverScene::*next)(float), float stageDelay) {
    const bool noTickets = savedata.getmyticketvalue() < 1;
    const bool noSweeps = savedata.getmysotangvalue() < 1;
    if (GameManager::getInstance()->towerSweepMode) {
        if (noSweeps && noTickets) showAlarm(45);
        else if (noTickets) showAlarm(44);
        else if (noSweeps) showAlarm(42);
        else scheduleOnce(next, 0.7f);
    } else if (noTickets) {
        showAlarm(44);
    } else {
        scheduleOnce(next, stageDelay);
    }
}

// Unschedules both steps, so the caller need not know which one is waiting.
void GameOverScene::stopTowerRepeat() {
    unschedule(&GameOverScene::schReplayOnce);
    unschedule(&GameOverScene::schReplayBattleOnce);
}

void GameOverScene::showAlarm(int kind) {
    // The kind is passed through the saved data, as create() takes no argument, so it is set
    // before the popup is made.
    savedata.setalarmcnt(kind);
    if (AlarmPopup* alarm = AlarmPopup::create()) addPopup(alarm, 99999);
}

// Puts the popup's corner on the scene's own origin, keeping the shift from initHead, unlike the
// level-up popup.
void GameOverScene::addPopup(engine::Node* popup, int z) {
    popup->setAnchorPoint(at(0.f, 0.f));
    popup->setPosition(at(0.f, 0.f));
    addChild(popup, z);
}
