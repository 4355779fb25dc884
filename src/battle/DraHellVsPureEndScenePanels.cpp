// The arena and raid result's content panels: backdrop, title and light, the record rows and the
// rank change, the guild-versus points, the sounds and flags they write, and the cross-server
// arena points.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "battle/DraHellVsPureEndScene.h"
#include "battle/ResultCardRules.h"
#include "core/GameManager.h"
#include "core/Saturate.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

const engine::Color3B kGold(255, 234, 0);
const engine::Color3B kLilac(140, 100, 190);
// Indexed by row, like valueLabel, so setRow takes 0 to 2: red, green, yellow.
const engine::Color3B kRowColours[3] = {{255, 0, 0}, {30, 255, 30}, {255, 255, 0}};

// A caption at its start size, one point smaller while wider than the limit.
engine::Label* fittedCaption(const std::string& text, float limit) {
    engine::Label* label = engine::Label::createWithTTF("", font(), 25.f);
    ResultCardRules::fitLabel(label, text, font(), 25.f, limit);
    // Anchored at its lower left corner, so a caller can put the value right behind it at the
    // caption's x plus its width.
    label->setAnchorPoint(at(0.f, 0.f));
    return label;
}

}  // namespace

// The longest int64_t text, minus sign included, is 20 characters, so the 32 bytes also hold the
// terminator. The separator call then groups the digits in threes: 1234567 becomes 1,234,567.
std::string DraHellVsPureEndScene::numberText(int64_t value) const {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%" PRId64, value);
    return GameManager::getInstance()->insert_separator(digits, ',', 3);
}

std::string DraHellVsPureEndScene::rankText(int64_t rank) const {
    return TextFormat::fill(textOf("globalstr1295"), {numberText(rank)});
}

// The look is applied after the text and font are set, so a row can be filled again and still end
// with its colour, outline and shadow. Position is not touched here; callers that move a row do it
// afterwards.
void DraHellVsPureEndScene::setRow(int row, const std::string& text, const std::string& fontFile) {
    engine::Label* label = valueLabel[row];
    label->initWithTTF(text, fontFile, 24.f);
    label->setColor(kRowColours[row]);
    label->enableOutline(engine::Color4B::BLACK, 1);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
}

// Created on first use and kept, so a panel that calls showTitle twice changes the text of one
// label instead of stacking two. While titleLabel is null, no text title has been asked for, which
// arenaPanel tests before it changes the glow.
engine::Label* DraHellVsPureEndScene::ensureTitleLabel() {
    if (titleLabel) return titleLabel;
    titleLabel = engine::Label::createWithTTF("", font(), 45.f);
    titleLabel->setPosition(at(640.f, 645.f));
    titleLabel->enableOutline(engine::Color4B::BLACK, 2);
    titleLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    titleLabel->enableGlow(engine::Color4B::BLACK);
    addChild(titleLabel, 100);
    return titleLabel;
}

// Shows the title either as text in the label or as a picture on titleSprite. Text is used when
// labelAlways is set or the language is one with text titles. A null file is meant for calls with
// labelAlways; without that flag, in a picture language, it leaves the sprite as it was.
void DraHellVsPureEndScene::showTitle(const char* key, const engine::Color3B& color, const char* folder,
                                      const char* file, bool labelAlways) {
    GameManager* manager = GameManager::getInstance();
    if (labelAlways || ResultCardRules::textTitleLanguage(manager->language)) {
        engine::Label* label = ensureTitleLabel();
        label->setColor(color);
        label->setString(textOf(key));
    } else if (file) {
        titleSprite->setTexture(manager->getLanguageString2(folder, file));
    }
}

// The guild duel's panel comes in two parts of its own (guildVersusCards, guildVersusLines).
void DraHellVsPureEndScene::contentPanel() {
    // Contents 1 and 6 share one panel and 3, 5 and 8 the other; any other content leaves the
    // scene untouched here.
    if (content == 1) arenaPanel();
    if (content == 3 || content == 5 || content == 8) recordPanel();
    if (content == 6) arenaPanel();
}

void DraHellVsPureEndScene::arenaPanel() {
    GameManager* manager = GameManager::getInstance();
    const bool vs = content == 1;
    backdrop->setTexture(vs ? "MainScene/vsscene.png" : "MainScene/purescene.png");
    // The flag is written just for a loss on the own server outside a guild duel, so guildVsMode
    // must still hold its value when this runs; guildVersusLines sets it back to 0.
    if (lost() && !crossServer() && manager->guildVsMode == 0) {
        if (vs) savedata.setvsnewonoff(1);
        else savedata.setpurenewonoff(1);
    }
    // If neither won() nor lost() holds, title, light, sound and review count stay as they are.
    if (won()) {
        showTitle(vs ? "globalstr1231" : "globalstr1228", kGold, "Popup", vs ? "charvswin.png" : "charpurewin.png");
        titleLight->setTexture("Popup/winlight.png");
        sound.winsound();
        savedata.setreviewcnt(savedata.getreviewcnt() + 1);
    } else if (lost()) {
        showTitle(vs ? "globalstr1230" : "globalstr1227", kLilac, "Popup", vs ? "charvslose.png" : "charpurelose.png");
        // The glow belongs to the text title. With a picture title the label was not created, so
        // the pointer has to be tested first.
        if (vs && titleLabel) titleLabel->enableGlow(engine::Color4B(140, 100, 190, 255));
        titleLight->setTexture("Popup/loselight.png");
        sound.losesound();
    }

    captionLabel[0]->initWithTTF(textOf("globalstr1252"), font(), 23.f);
    captionLabel[1]->setVisible(false);
    captionLabel[2]->setVisible(false);
    // After a loss on the own server the row shows the rank held at the start; in the other cases
    // it shows rankValue.
    const int64_t shownRank = !crossServer() && lost() ? savedata.getstartvsrank() : rankValue;
    setRow(2, rankText(shownRank), font());
    valueLabel[2]->setPosition(at(373.f, 191.f));

    rankChangeLabel = engine::Label::createWithTTF("", "fonts/nanum.otf", 24.f);
    // Must run after setRow(2, ...), because it reads the width of the rank text to stand 5 units
    // behind it: a text 100 wide at x 373 puts the change at x 478. The opacity is taken from the
    // current fadeAlpha, so the new label joins the fade at the step it has reached. Each call
    // rebuilds the text, so a later call replaces the arrow of an earlier one.
    auto placeChange = [this](const char* arrow, int64_t places, const engine::Color3B& colour) {
        rankChangeLabel->initWithTTF(std::string("(") + arrow + numberText(places) + ")", "fonts/nanum.otf", 24.f);
        rankChangeLabel->setPosition(at(378.f + valueLabel[2]->getContentSize().width, 191.f));
        rankChangeLabel->setAnchorPoint(at(0.f, 0.5f));
        rankChangeLabel->setOpacity(static_cast<uint8_t>(fadeAlpha));
        rankChangeLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        rankChangeLabel->setColor(colour);
    };
    placeChange("▲", savedata.getstartvsrank(), engine::Color3B(0, 255, 0));
    addChild(rankChangeLabel, 2);
    if (lost()) rankChangeLabel->setVisible(false);
    // Across servers the comparison with worldScore decides, not the battle's outcome, so a label
    // hidden by the loss is first shown again. Equal values hide it. A larger rankValue is a drop:
    // from 120 to 150 it reads (▼30) in red. A smaller one keeps the green label built above.
    if (crossServer()) {
        rankChangeLabel->setVisible(true);
        if (rankValue == manager->worldScore) {
            rankChangeLabel->setVisible(false);
        } else if (rankValue > manager->worldScore) {
            placeChange("▼", Saturate::wideSubtract(rankValue, manager->worldScore), engine::Color3B(255, 0, 0));
        }
    }
}

void DraHellVsPureEndScene::recordPanel() {
    GameManager* manager = GameManager::getInstance();
    const bool world = crossServer();
    // contentPanel lets in 3, 5 and 8, so the default case stands for 8.
    switch (content) {
        case 3:
            backdrop->setTexture(world ? "MainScene/worlddragonscene.png" : "MainScene/dragonscene.png");
            break;
        case 5: backdrop->setTexture("MainScene/hellscene.png"); break;
        default:
            backdrop->setTexture(world ? "MainScene/world/background/towerbackground_world.png"
                                       : "GuildScene/towerbackground.png");
            break;
    }
    // Unlike arenaPanel, this panel does not ask won(): a record result counts for the review and
    // plays the win sound whatever the outcome.
    savedata.setreviewcnt(savedata.getreviewcnt() + 1);
    sound.winsound();
    if (content == 3) {
        if (world) showTitle("globalstr2083", kGold, "Popup", nullptr, true);
        else showTitle("globalstr1222", kGold, "Popup", "chardragon.png");
    } else if (content == 5) {
        showTitle("globalstr1224", kGold, "Popup", "charhell.png");
    } else {
        showTitle("globalstr1185", kGold, "GuildScene", "towerbosangchar.png");
        if (world) {
            if (manager->language == 8) titleSprite->setTexture("MainScene/world/worldtowerbosangchar.png");
            else showTitle("globalstr2002", kGold, "Popup", nullptr, true);
        }
    }
    titleLight->setTexture("Popup/winlight.png");

    const std::string nanum = "fonts/nanum.otf";
    // Plain digits use the fixed nanum font. Rows built from a language string use the language's
    // own font, since they hold translated words.
    if (content == 3) {
        setRow(0, numberText(scoreValue), nanum);
        setRow(1, numberText(bestValue), nanum);
    } else if (content == 5) {
        setRow(0, TextFormat::fill(textOf("globalstr172"), {numberText(scoreValue)}), font());
        setRow(1, TextFormat::fill(textOf("globalstr172"), {numberText(bestValue)}), font());
    } else if (!world) {
        setRow(0, numberText(scoreValue), nanum);
        // towerDamageText is a string already, so it goes straight to the separator without
        // passing through numberText.
        setRow(1, GameManager::getInstance()->insert_separator(towerDamageText, ',', 3), nanum);
    } else {
        // In the cross-server tower the score moves down to row 1, and row 0 takes the tower
        // damage kept in savedata.
        setRow(0, numberText(savedata.getserverTowerDamage()), nanum);
        setRow(1, numberText(scoreValue), nanum);
    }
    setRow(2, rankText(rankValue), font());
    // The other contents keep the captions they already have; the tower alone needs its own.
    if (content != 8) return;
    // Rows 1 and 2 change places to suit the cross-server backdrop: the rank stands at y 211, 40
    // above row 1, with each caption 10 to the left of its value. Row 0 is not moved.
    if (world) {
        captionLabel[2]->setPosition(at(923.f, 211.f));
        valueLabel[2]->setPosition(at(933.f, 211.f));
        captionLabel[1]->setPosition(at(923.f, 171.f));
        valueLabel[1]->setPosition(at(933.f, 171.f));
        engine::log("worldtower 3 = %" PRId64, scoreValue);
        engine::log("worldtower 4 = %s", numberText(scoreValue).c_str());
    }
    // Both lists are in row order, so caption i describes valueLabel[i].
    static const char* const local[3] = {"globalstr1296", "globalstr1297", "globalstr656"};
    static const char* const across[3] = {"globalstr1741", "globalstr1210", "globalstr1252"};
    for (int i = 0; i < 3; ++i) captionLabel[i]->initWithTTF(textOf((world ? across : local)[i]), font(), 23.f);
}

// A guild duel has nothing to pick, so the cards are turned at once and put straight into state 2
// with light stage 1. Each gets the same point picture, the same name and the fixed text +100.
// Since no card is left to open, the all-check button gives way to the close button.
void DraHellVsPureEndScene::guildVersusCards() {
    sound.winsound();
    backdrop->setTexture("MainScene/vsscene.png");
    allCheckButton->setVisible(false);
    closeButton->setVisible(true);
    faces.finish();
    for (int i = 0; i < cardCount; ++i) {
        ResultCardNodes& card = cards[i];
        card.turn();
        // A card may have no star, so the pointer is tested.
        if (card.star) card.star->setVisible(false);
        cardState[i] = 2;
        cardLightStage[i] = 1;
        card.face->setTexture("GuildScene/guildPointIconIcon.png");
        card.face->setAnchorPoint(at(0.5f, 1.f));
        // Hung by its top edge and centred: in a frame 150 wide the picture sits at x 75.
        card.face->setPosition(at(card.frame->getContentSize().width / 2.f, 125.f));
        engine::Sprite* cover = engine::Sprite::create("Gear/gearnumbercover.png");
        cover->setAnchorPoint(at(0.f, 0.f));
        cover->setPosition(at(0.f, 0.f));
        card.frame->addChild(cover, 3);
        ResultCardRules::fitLabel(card.name, textOf("globalstr1863"), font(), 18.f, 140.f);
        card.amount->initWithTTF("+100", "fonts/nanum.otf", 18.f);
    }
    for (engine::Label* caption : captionLabel) caption->setVisible(false);
}

// Draws lines from up to, but not including, to, so the list can appear in several calls; to may
// be at most kGuildVersusLines. Sum and places are worked out anew per call and do not depend on
// an earlier one. The first bonus is widened to 64 bits so the addition cannot overflow before the
// sum is limited.
void DraHellVsPureEndScene::guildVersusLines(int from, int to) {
    GameManager* manager = GameManager::getInstance();
    // The bonuses are the server's: their sum is held to the int range.
    const int sum = Saturate::into(static_cast<int64_t>(manager->guildVsWinBonus) + manager->guildVsLevelBonus +
                                   manager->guildVsGuildBonus);
    struct Line {
        std::string caption;
        float limit;
        std::string value;
        engine::Color3B colour;
        bool shown;
    };
    // Level and guild bonuses of 0 are hidden, while the result, the sum and the new points are
    // shown in any case. With 500 points and a sum of 120 the last line reads 500(+120).
    const Line lines[kGuildVersusLines] = {
        {won() ? "globalstr1864" : "globalstr1865", 110.f, "+" + std::to_string(manager->guildVsWinBonus), {255, 255, 0}, true},
        {"globalstr1866", 110.f, "+" + std::to_string(manager->guildVsLevelBonus), {255, 255, 0},
         manager->guildVsLevelBonus != 0},
        {"globalstr1867", 200.f, "+" + std::to_string(manager->guildVsGuildBonus), {255, 255, 0},
         manager->guildVsGuildBonus != 0},
        {"globalstr1868", 200.f, "+" + std::to_string(sum), {102, 254, 52}, true},
        {"globalstr1869", 200.f, std::to_string(manager->guildVsPoint) + "(+" + std::to_string(sum) + ")", {255, 50, 0},
         true},
    };
    for (int i = from; i < to; ++i) {
        // A hidden line gives its place to the next one.
        float y = 250.f;
        for (int k = 1; k <= std::min(i, 3); ++k)
            if (lines[k].shown) y -= 35.f;
        // The fifth line starts a column of its own on the right, level with the sum.
        const float x = i == 4 ? 800.f : 200.f;
        engine::Label* caption = fittedCaption(textOf(lines[i].caption), lines[i].limit);
        caption->setPosition(at(x, y));
        caption->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        caption->setVisible(lines[i].shown);
        addChild(caption, 4);
        engine::Label* value = engine::Label::createWithTTF(lines[i].value, font(), 25.f);
        value->setAnchorPoint(at(0.f, 0.f));
        value->setPosition(at(x + caption->getContentSize().width + 20.f, y));
        value->setColor(lines[i].colour);
        value->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        value->setVisible(lines[i].shown);
        addChild(value, 4);
    }
    // Title, light and the reset of guildVsMode wait for the call that draws the last line, so the
    // duel mode still holds while earlier parts are drawn.
    if (to < kGuildVersusLines) return;
    showTitle("globalstr1870", kGold, "Popup", nullptr, true);
    titleLight->setTexture("Popup/winlight.png");
    manager->guildVsMode = 0;
}

// Adds the point lines for a cross-server arena result and does nothing for any other. A win lists
// both parts and their sum, for example 30, 5 and 35; otherwise the sum stands alone. The total
// follows in brackets behind the last value.
void DraHellVsPureEndScene::crossServerPoints() {
    if (!crossServer() || !arena()) return;
    const int score = savedata.getsendvspuregear(14, 0);
    const int count = savedata.getsendvspuregear(14, 1);
    const int total = savedata.getsendvspuregear(14, 2);
    // The points are the server's: their sum is held to the int range.
    const int sum = Saturate::add(score, count);
    struct Line {
        const char* caption;
        float y;
        int value;
    };
    std::vector<Line> lines;
    if (won()) lines = {{"globalstr1981", 225.f, score}, {"globalstr1982", 190.f, count}, {"globalstr1983", 155.f, sum}};
    else lines = {{"globalstr1983", 190.f, sum}};
    // Both lists hold at least one line, so last is set when the bracket is placed. size likewise
    // carries over the final line's fitted size, which keeps the bracket as large as the number
    // before it.
    engine::Label* last = nullptr;
    float size = 25.f;
    for (const Line& line : lines) {
        engine::Label* caption = engine::Label::createWithTTF("", font(), 25.f);
        size = ResultCardRules::fitLabel(caption, textOf(line.caption), font(), 25.f, 160.f);
        caption->setAnchorPoint(at(0.f, 0.f));
        caption->setPosition(at(800.f, line.y));
        addChild(caption, 100);
        // The value takes the size its caption was fitted to, so a long translation shrinks both
        // alike.
        last = engine::Label::createWithTTF(std::to_string(line.value), font(), size);
        last->setAnchorPoint(at(0.f, 0.f));
        last->setPosition(at(800.f + caption->getContentSize().width + 20.f, line.y));
        last->setColor(engine::Color3B(255, 255, 0));
        addChild(last, 100);
    }
    engine::Label* bracket = engine::Label::createWithTTF("(" + std::to_string(total) + ")", font(), size);
    bracket->setAnchorPoint(at(0.f, 0.f));
    bracket->setPosition(at(last->getPositionX() + last->getContentSize().width + 10.f, last->getPositionY()));
    bracket->setColor(won() ? engine::Color3B(0, 255, 0) : engine::Color3B(255, 0, 0));
    addChild(bracket, 100);
}
