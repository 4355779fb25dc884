#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "pvp/MiniGearSlot.h"
#include "ui/FighterScreenFrame.h"
#include "ui/MadeInLanguage.h"

namespace engine {
class Label;
class Sprite;
class Texture2D;
}  // namespace engine

struct ArenaVariant;

// The nodes of an arena screen made before it opens: the frame with the fighter, the player's card
// with its empty numbers, the captions, the entry area, and each opponent card's frames, empty
// labels and captions; and the fighter and the player's small gear dressed in the worn gear, with
// their +level badges. What the rest of the player's state decides (the seals, the record mark,
// the numbers, the opponents' names and gear) the screen adds when it opens.
//
// Made in parts, one a call, by a quiet town or a quiet arena for the next arena of a kind, as
// the town's street (TownPicture) is; made for another language, window or town it is made again,
// and dressed in gear the player no longer wears it is dressed again by the next quiet frame, or
// when it is taken.
class ArenaScreenPicture final {
public:
    static constexpr int kOpponents = 3;
    static constexpr int kScreenParts = 8;
    static constexpr int kParts = kScreenParts + kOpponents;

    // A node and the z-order the screen gives it.
    struct Placed {
        engine::RefPtr<engine::Node> node;
        int z = 0;
    };

    // One opponent card without its name label, which goes in after the id frame.
    struct Card {
        std::vector<Placed> beforeName;
        std::vector<Placed> afterName;
        engine::Sprite* idFrame = nullptr;
        engine::Label* levelLabel = nullptr;
        engine::Sprite* levelFrame = nullptr;
        engine::Label* rankLabel = nullptr;
        MiniGearSlot gear[MiniGearSlot::kShownSlots];
        engine::Label* powerLabel = nullptr;
    };

    explicit ArenaScreenPicture(const ArenaVariant& variant);
    ~ArenaScreenPicture();
    ArenaScreenPicture(const ArenaScreenPicture&) = delete;
    ArenaScreenPicture& operator=(const ArenaScreenPicture&) = delete;

    // Makes the next part; false once every part is made.
    bool makeNext();
    int parts() const { return madeParts; }
    bool isMade() const { return madeParts >= kParts; }
    bool screenMade() const { return madeParts >= kScreenParts; }
    bool cardMade(int opponent) const { return madeParts > kScreenParts + opponent; }
    // Made in the language the game speaks now, for the window and the town it has now.
    bool fits() const;
    // The eleven worn gear codes, as the settings hold them now.
    static std::vector<int> wornCodes();

    // The picture for a new screen of `variant`: the one made ahead, its screen parts finished
    // now if need be and dressed in what the player wears now, or one made now. Its cards are left
    // to be made when the screen asks.
    static std::unique_ptr<ArenaScreenPicture> take(const ArenaVariant& variant);
    // One part of the picture of the next screen of `variant`, or its dress put on again where the
    // player's gear changed since; false once it is made and dressed in what the player wears.
    static bool makeAheadFor(const ArenaVariant& variant);
    // One part of the pictures of the two arenas the town leads to; false once both are made and
    // dressed.
    static bool makeAheadPart();
    static int aheadParts(const ArenaVariant& variant);
    // What a new process starts with: nothing made ahead.
    static void dropAhead();
    // The picture made ahead for `variant`, if any.
    static const ArenaScreenPicture* peekAhead(const ArenaVariant& variant);

    // The frame's nodes, the player's card and currency frame, in the order the screen adds them;
    // the seals, made by the screen, go in at `sealsAt`.
    std::vector<Placed> screenParts;
    std::size_t sealsAt = 0;
    FighterScreenFrame::Parts frame;
    MiniGearSlot myGear[MiniGearSlot::kShownSlots];
    engine::Label* goldLabel = nullptr;
    engine::Label* diaLabel = nullptr;
    engine::Sprite* currencyFrame = nullptr;
    engine::Label* myRankLabel = nullptr;
    engine::Label* myGearPowerLabel = nullptr;
    engine::Label* mySkillPowerLabel = nullptr;
    engine::Label* myBestRankLabel = nullptr;
    engine::Sprite* entryActionButton = nullptr;
    engine::Label* actionCaptionLabels[2] = {};
    engine::Label* buyPriceLabel = nullptr;
    engine::Label* cooldownLabel = nullptr;
    engine::Label* entriesLabel = nullptr;
    engine::Sprite* miniPressCover = nullptr;
    engine::Sprite* helpButton = nullptr;
    engine::Label* buyCountLabel = nullptr;
    engine::Sprite* recordButton = nullptr;
    engine::Label* recordCaption = nullptr;
    engine::Sprite* recordNewMark = nullptr;
    engine::Label* refreshWaitLabel = nullptr;
    Card cards[kOpponents];

    // The arena's pieces in the panels' style.
    static engine::Sprite* picture(const char* file, float x, float y, const engine::Vec2& anchor);
    static engine::Label* emptyLabel(float size, float x, float y, const engine::Vec2& anchor);
    // A caption fitted into a width, added to `parent` at `z`.
    static engine::Label* caption(engine::Node* parent, int z, const std::string& words, float size, float width,
                                  float x, float y, const engine::Vec2& anchor = engine::Vec2(0.5f, 0.5f));
    // Where opponent i's gear slot j stands.
    static engine::Vec2 opponentMiniPlace(int i, int j);

private:
    void loadFramePictures();
    void makeFrame();
    void makeMyCard();
    void makeMyNumbersAndCaptions();
    void makeEntryArea();
    void dressFighter();
    void dressMyGear(int first);
    static std::vector<int> plusLevels();
    // True when anything had to be put on again.
    bool dressAgainIn(const std::vector<int>& worn);
    void makeCard(int i);
    void place(std::vector<Placed>& list, engine::Node* node, int z);
    engine::Label* placeCaption(std::vector<Placed>& list, int z, const std::string& words, float size, float width,
                                float x, float y, const engine::Vec2& anchor = engine::Vec2(0.5f, 0.5f));

    std::vector<engine::RefPtr<engine::Texture2D>> framePictures;
    const ArenaVariant& arena;
    int madeParts = 0;
    MadeInLanguage madeIn;
    int windowOffset = 0;
    bool world = false;
    // What the fighter and the small gear were dressed in; empty until they are.
    std::vector<int> fighterCodes;
    std::vector<int> gearCodes;
    std::vector<int> gearPlus;
};
