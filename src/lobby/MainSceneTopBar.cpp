// The top bar (level, experience, nickname, tickets, gold, diamonds), the ticket clock that
// derives the ticket count from the server's clock, and the red "new" dots.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "core/WholeNumberText.h"
#include "engine/Engine.h"
#include "lobby/MainScene.h"
#include "lobby/TicketClock.h"

namespace {

constexpr const char* kNumberFont = "fonts/nanum.otf";
// Written on every refresh of the bar: the path, too long for a string's own room, is made once.
const std::string& nicknameFont() {
    static const std::string path = "fonts/nicknamefont.otf";
    return path;
}
const engine::Color4B kShadow(0, 0, 0, 255);

// The value labels, by their index in MainScene::valueLabels (1 is the nickname).
constexpr int kLevelLabel = 0;
constexpr int kTicketsLabel = 2;
constexpr int kGoldLabel = 3;
constexpr int kDiamondsLabel = 4;
constexpr int kPercentLabel = 5;

constexpr unsigned labelBit(int label) { return 1u << label; }

void writeBalance(engine::Label* label, const std::string& text, float size) {
    label->initWithTTF(text, kNumberFont, size);
    label->enableShadow(kShadow, engine::Size(2.f, -2.f));
}

// The daily quests' targets; quests 17 and 19 never count.
int questTarget(int quest) {
    switch (quest) {
        case 0: case 20: return 10;
        case 7: case 10: return 5;
        case 11: case 16: return 3;
        case 17: case 19: return 0;
        default: return 1;
    }
}

}  // namespace

void MainScene::setNicknameLabel(float size) {
    nicknameSize = size;
    engine::Label* label = valueLabels[1];
    if (!label) return;
    label->initWithTTF(nickname, nicknameFont(), size);
    label->enableOutline(engine::Color4B(0, 0, 0, 130), 2);
    label->enableShadow(kShadow, engine::Size(2.f, -2.f));
}

// The texts are composed again only from values that changed since they were last composed:
// the town refreshes the bar after every reply and flag, mostly to what it shows.
void MainScene::valueFunction() {
    GameManager* manager = GameManager::getInstance();
    const int level = savedata.getmainlv();
    const int experience = savedata.getmainxp();
    if (!composedFrom.progress || level != composedFrom.level || experience != composedFrom.experience) {
        const int need = std::max(1, valuedata.xpfullvalueFunction(level));
        shownValues.expWidth =
            experience < need ? 155.f / static_cast<float>(need) * static_cast<float>(experience) : 155.f;
        int percent = static_cast<int>(static_cast<float>(experience) / static_cast<float>(need) * 100.f);
        if (percent > 100) percent = 100;
        shownValues.percent = std::to_string(percent) + "%";
        shownValues.level = std::to_string(level);
        unwrittenLabels |= labelBit(kLevelLabel) | labelBit(kPercentLabel);
        composedFrom.progress = true;
        composedFrom.level = level;
        composedFrom.experience = experience;
    }
    nicknameSize = nickname.size() > 8 ? 22.f : 25.f;

    if (savedata.getmainvaluenew() == 111) {
        showValues(false);
        return;
    }

    ticketCap = level > 95 ? 99 : level + 4;
    const int tickets = std::max(savedata.getmyticketvalue(), 0);
    if (!shownValues.balances || tickets != composedFrom.tickets || ticketCap != composedFrom.ticketCap) {
        shownValues.tickets = manager->insert_separator(std::to_string(tickets), ',', 3) + "/" + std::to_string(ticketCap);
        unwrittenLabels |= labelBit(kTicketsLabel);
        composedFrom.tickets = tickets;
        composedFrom.ticketCap = ticketCap;
    }
    const double goldValue = savedata.getmygoldvalue();
    // Bit for bit: -0 and 0 are written differently.
    if (!shownValues.balances || std::bit_cast<uint64_t>(goldValue) != composedFrom.goldBits) {
        shownValues.gold = manager->insert_separator(WholeNumberText::of(goldValue), ',', 3);
        shownValues.goldSize = goldValue > 1000000000.0 ? 22.f : 27.f;
        unwrittenLabels |= labelBit(kGoldLabel);
        composedFrom.goldBits = std::bit_cast<uint64_t>(goldValue);
    }
    const int diamonds = savedata.getmydiavalue();
    engine::log("my dia: %d", diamonds);
    if (goldValue > 1000000000.0) engine::log("!!!!TestTest-5 %s", shownValues.gold.c_str());
    if (!shownValues.balances || diamonds != composedFrom.diamonds) {
        shownValues.diamonds = manager->insert_separator(std::to_string(diamonds), ',', 3);
        unwrittenLabels |= labelBit(kDiamondsLabel);
        composedFrom.diamonds = diamonds;
    }
    shownValues.balances = true;
    showValues(true);
}

// The values as last composed; the top bar shows them when it is made, if it was not yet.
void MainScene::showValues(bool balances) {
    if (!expBar) return;
    if (expBarWidth != shownValues.expWidth) {
        expBar->initWithFile("MainScene/xpbar.png", engine::Rect(0.f, 0.f, shownValues.expWidth, 17.f));
        expBar->setFlippedX(true);
        expBar->setAnchorPoint(engine::Vec2(0.f, 0.f));
        expBarWidth = shownValues.expWidth;
    }

    // A label whose text was not composed anew since it was written already shows it, with its
    // effects: only the texts composed since are written.
    if (takeUnwritten(kPercentLabel)) {
        valueLabels[5]->initWithTTF(shownValues.percent, kNumberFont, 14.f);
        valueLabels[5]->enableOutline(engine::Color4B(26, 54, 109, 255), 1);
        valueLabels[5]->enableShadow(engine::Color4B(26, 54, 109, 255), engine::Size(2.f, -2.f));
    }

    valueLabels[0]->setColor(engine::Color3B(255, 60, 0));
    if (takeUnwritten(kLevelLabel)) {
        valueLabels[0]->initWithTTF(shownValues.level, kNumberFont, 24.f);
        valueLabels[0]->enableOutline(engine::Color4B(0, 0, 0, 130), 2);
    }

    setNicknameLabel(nicknameSize);

    if (!balances) return;
    if (takeUnwritten(kTicketsLabel)) writeBalance(valueLabels[2], shownValues.tickets, 27.f);
    if (takeUnwritten(kGoldLabel)) writeBalance(valueLabels[3], shownValues.gold, shownValues.goldSize);
    if (takeUnwritten(kDiamondsLabel)) writeBalance(valueLabels[4], shownValues.diamonds, 27.f);
}

bool MainScene::takeUnwritten(int label) {
    if (!(unwrittenLabels & labelBit(label))) return false;
    unwrittenLabels &= ~labelBit(label);
    return true;
}

void MainScene::tickettimeFunction() { TicketClock::update(ticketCap, ticketFullShown, ticketInfoLabel); }

void MainScene::newredFunction() {
    const int tutorial = savedata.gettutorialcnt();
    for (int i = 0; i <= 6; ++i) {
        const bool due = savedata.getnewredonoff(i) == 1;
        bool shown = due;
        if ((i == 1 || i == 2) && tutorial <= 8) shown = false;
        if (i == 3 && due) shown = bCheckQuestSucess();
        if (i == 6 && tutorial != 999) shown = false;
        redDotShown[i] = shown;
        if (newRedDots[i]) newRedDots[i]->setVisible(shown);
    }
    if (street.arenaNewDot) street.arenaNewDot->setVisible(savedata.getvsnewonoff() == 1 || savedata.getpurenewonoff() == 1);
    if (street.goldMineNewDot) street.goldMineNewDot->setVisible(savedata.getgoldmakenewonoff() == 1);
}

bool MainScene::bCheckQuestSucess() {
    for (int quest = 0; quest <= 23; ++quest) {
        if (savedata.getquesttodayonoff(quest) == 1) continue;
        const int target = questTarget(quest);
        if (target > 0 && savedata.getquestvalue(quest) >= target) return true;
    }
    return false;
}
