// The arena screen's cards: the opponents loaded from the stored block, the numbers of both
// sides and the small gear pictures.
#include <cstdio>
#include <string>

#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "pvp/ArenaOpponentTable.h"
#include "pvp/ArenaScreen.h"
#include "pvp/GearPower.h"
#include "pvp/SkillPower.h"

namespace {

using engine::Color3B;

// Matched against lobbyMode; it is what turns the rank and power labels into server and score.
constexpr int kWorldTown = 1;
// A rank from this on is no rank in the cross-server arena.
constexpr int kUnranked = 9999999;
constexpr int kChinese = 1;
// Has two pictures: language 1 shows Face/28_2.png, every other language Face/28.png.
constexpr int kSecondFaceCode = 28;

std::string text(const char* key) { return GameManager::getInstance()->getLanguageString(key); }

// Digits with a comma before every group of three from the right; the sign stays in front.
std::string separated(long long value) {
    // The sign is taken off before grouping, because a sign counted as a character could get a
    // comma right behind it, as in -,123,456. So -1234567 is grouped as 1234567 and comes back as
    // -1,234,567.
    const bool negative = value < 0;
    std::string digits = std::to_string(value);
    if (negative) digits.erase(0, 1);
    const std::string grouped = GameManager::getInstance()->insert_separator(digits, ',', 3);
    return negative ? "-" + grouped : grouped;
}

void standardStyle(engine::Label* label) {
    label->enableOutline(engine::Color4B::BLACK, 1);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
}

// Keeps the font and size the label was made with; only words, colour and style change.
void showNumber(engine::Label* label, const std::string& words, const Color3B& colour) {
    label->setString(words);
    label->setColor(colour);
    standardStyle(label);
}

void showAmount(engine::Label* label, const std::string& words) {
    // The init sets the words together with font and size, and the style follows it so that it
    // goes on the label as newly initialised.
    label->initWithTTF(words, "fonts/nanum.otf", 27.f, engine::Size(), engine::TextHAlignment::LEFT,
                       engine::TextVAlignment::TOP);
    standardStyle(label);
}

std::string facePicture(int code) {
    if (code == kSecondFaceCode && GameManager::getInstance()->language == kChinese) return "Face/28_2.png";
    return "Face/" + std::to_string(code) + ".png";
}

}  // namespace

// Copies the stored opponents into the members that drawOpponentNumbers and sangdeminiFunction
// read, so it has to run before them. It writes no label itself; on the screen it changes only the
// covers of empty places and the faces.
void ArenaScreen::serversangdeFunction() {
    for (int j = 0; j < kOpponents; ++j) {
        readOpponents[j] = ArenaOpponentTable::opponent(j);
        const ArenaOpponentTable::Opponent& stored = readOpponents[j];
        // Held whole, however long the stored name is.
        opponentNames[j] = stored.name;
        opponentLevels[j] = stored.level;
        opponentRanks[j] = stored.rank;
        for (int c = 0; c < kSlots; ++c) opponentGearCodes[j][c] = stored.gear[c];
        // Hidden first on each read, since a place that was empty last time may be filled now. The
        // cover can still be null here, as covers are built only once a place turns out empty.
        if (emptyOpponentCards[j]) emptyOpponentCards[j]->setVisible(false);
        std::string face = facePicture(opponentGearCodes[j][0]);
        // A rank of 0 marks a place without an opponent.
        if (opponentRanks[j] == 0) {
            opponentLevels[j] = 0;
            // Runs once for each empty place, so two empty places call it twice; after each call a
            // cover must stand at j, because the next line uses it unchecked.
            buildEmptyCards();
            emptyOpponentCards[j]->setVisible(true);
            // The stored codes are replaced in every slot, so the power and the small gear of an
            // empty place are worked out from code 1. The face was chosen from the old code above
            // and has to be set separately.
            for (int& code : opponentGearCodes[j]) code = 1;
            face = "Face/1.png";
        }
        if (facesHeld) {
            // While faces are held only the path is kept; the sprite goes on showing its old
            // picture.
            heldFaces[j] = std::move(face);
        } else {
            showFace(j, face);
        }
    }
}

void ArenaScreen::showFace(int i, const std::string& face) {
    // A face that shows its picture already is left as it is: the cool-down's seconds and a
    // fight read the same opponents again.
    if (face == shownFaces[i]) return;
    // A failed load is remembered as an empty path, so the next call with the same face tries
    // again instead of returning early.
    shownFaces[i] = opponentFaces[i]->initWithFile(face) ? face : std::string();
    opponentFaces[i]->setAnchorPoint(engine::Vec2(0.f, 0.f));
}

// Draws the opponents first, then the player's own card from members and saved values. The world
// town's texts come last because they replace rank words written here.
void ArenaScreen::numbervalueFunction() {
    sangdenumbervalueFunction();
    GearPower::Codes codes{};
    GearPower::Codes plus{};
    for (int k = 0; k < kSlots; ++k) {
        // A gear list shorter than kSlots counts as code 0 in the slots it lacks.
        codes[k] = k < static_cast<int>(myGearCodes.size()) ? myGearCodes[k] : 0;
        plus[k] = saveData.getserverganghwa(k);
    }
    showNumber(myGearPowerLabel, separated(GearPower::of(codes, plus)), Color3B(255, 35, 35));
    // An arena with a caption of its own for the second row shows those fixed words in orange, and
    // no skill power is computed.
    if (arena.secondRowCaption) {
        showNumber(mySkillPowerLabel, text(arena.secondRowCaption), Color3B(255, 120, 35));
    } else {
        SkillPower::Values grades{};
        SkillPower::Values runes{};
        SkillPower::Values tiers{};
        for (int k = 0; k < kSkills; ++k) {
            grades[k] = skillLevels[k];
            runes[k] = skillRuneCounts[k];
            tiers[k] = saveData.getserverskillupcnt(k);
        }
        showNumber(mySkillPowerLabel, separated(SkillPower::of(grades, runes, tiers)), Color3B(255, 35, 35));
    }
    // Both ranks are written in the same words: looked up once.
    const std::string rankWords = text("globalstr1295");
    showNumber(myBestRankLabel, TextFormat::fill(rankWords, {separated(bestRank)}), Color3B(30, 255, 30));
    char gold[400];
    // No decimals are printed, so 1234567 becomes the bare digits that the grouping needs. The
    // largest double has 309 digits, which the buffer holds with room to spare.
    std::snprintf(gold, sizeof gold, "%.0f", saveData.getmygoldvalue());
    showAmount(goldLabel, GameManager::getInstance()->insert_separator(gold, ',', 3));
    showAmount(diaLabel, separated(saveData.getmydiavalue()));
    showNumber(myRankLabel, TextFormat::fill(rankWords, {separated(currentRank)}), Color3B(255, 255, 0));
    // Has to stay behind both rank labels: moved up, its texts would be overwritten by theirs.
    if (GameManager::getInstance()->lobbyMode == kWorldTown) setValueLable();
}

void ArenaScreen::setValueLable() {
    if (currentRank >= kUnranked) myRankLabel->setString(text("globalstr684"));
    myBestRankLabel->setPosition(engine::Vec2(190.f, 51.f));
    // arena.bestRank points to a getter of the save data, so each kind of arena names the record
    // it shows. Only the words change; colour and outline stay as showNumber set them.
    myBestRankLabel->setString(separated((saveData.*arena.bestRank)()));
}

void ArenaScreen::sangdenumbervalueFunction() {
    // Stops at the cards built so far, since the labels of later cards may not be there yet.
    for (int j = 0; j < opponentsBuilt; ++j) drawOpponentNumbers(j);
}

// Name, level, rank and gear codes come from the members serversangdeFunction filled; plus levels,
// server and score come straight from the stored entry.
void ArenaScreen::drawOpponentNumbers(int j) {
    const std::string rankFormat = text("globalstr174");
    const bool world = GameManager::getInstance()->lobbyMode == kWorldTown;
    const std::string levelFont = arena.levelFont ? arena.levelFont : GameManager::getInstance()->getLanguageString3();
    // Skips a second read of the table when the entries were read just now. Reading here renews
    // readOpponents alone, not the names, levels, ranks and gear codes copied from it earlier.
    if (!opponentsJustRead) readOpponents[j] = ArenaOpponentTable::opponent(j);
    const ArenaOpponentTable::Opponent& stored = readOpponents[j];
    GearPower::Codes codes{};
    for (int c = 0; c < kSlots; ++c) codes[c] = opponentGearCodes[j][c];
    showNumber(opponentPowerLabels[j], separated(GearPower::of(codes, stored.plus)), Color3B(255, 35, 35));
    opponentNameLabels[j]->setString(opponentNames[j]);
    opponentLevelLabels[j]->setColor(Color3B(255, 60, 0));
    opponentLevelLabels[j]->initWithTTF(std::to_string(opponentLevels[j]), levelFont, 24.f, engine::Size(),
                                        engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    opponentLevelLabels[j]->enableOutline(engine::Color4B(0, 0, 0, 130), 2);
    standardStyle(opponentNameLabels[j]);
    std::string rankText = TextFormat::fill(rankFormat, {separated(opponentRanks[j])});
    // In the world town the rank line names the opponent's server and the power label shows the
    // score. The power label already has its colour and style, so new words are enough.
    if (world) {
        rankText = TextFormat::fill(text("globalstr1967"), {separated(stored.server)});
        opponentPowerLabels[j]->setString(separated(stored.score));
    }
    showNumber(opponentRankLabels[j], rankText, Color3B(255, 255, 0));
    // An empty place shows its cover's note alone: its rank of 0, its level of 0 and the name a
    // list without that opponent leaves ("unknown") would stand under it.
    const bool filled = opponentRanks[j] != 0;
    // Set both ways, so that a place filled by a later read gets its labels back.
    opponentRankLabels[j]->setVisible(filled);
    opponentNameLabels[j]->setVisible(filled);
    opponentLevelLabels[j]->setVisible(filled);
}

void ArenaScreen::myminiFunction() {
    // The same rule as in numbervalueFunction: a slot beyond the end of the list is dressed with
    // code 0.
    for (int s = 0; s < kSlots; ++s) myGear[s].dress(s, s < static_cast<int>(myGearCodes.size()) ? myGearCodes[s] : 0);
}

void ArenaScreen::sangdeminiFunction() {
    for (int i = 0; i < opponentsBuilt; ++i) {
        // An empty place is dressed with code 1 in each slot, as serversangdeFunction left it.
        for (int s = 0; s < kSlots; ++s) opponentGear[i][s].dress(s, opponentGearCodes[i][s], 0.54f);
    }
}
