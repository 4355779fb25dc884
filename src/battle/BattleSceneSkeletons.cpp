// The figures of a battle: the hero and the enemy with their doubles, skill doubles and shades, the
// shadows, the dragon or the tower, the companions, the enemy of each battle kind and the gear
// dressing of every fighter body.
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/BattleNodesAhead.h"
#include "battle/BattleScene.h"
#include "battle/NumberedName.h"
#include "core/GameManager.h"
#include "core/ObjBattleMonsterInfo.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonLoader.h"

namespace {

using Skeleton = skeleton::SkeletonAnimation;

// Taken from BattleNodesAhead instead of being spelled out again, so the fighters built here and
// the reloads in starthostileFunction name the same files.
const char* const kFighterJson = BattleNodesAhead::kFighterJson;
const char* const kFighterAtlas = BattleNodesAhead::kFighterAtlas;


bool oneOf(int value, std::initializer_list<int> set) {
    for (int v : set) {
        if (v == value) return true;
    }
    return false;
}

Skeleton* makeFighter() { return BattleNodesAhead::skeleton(kFighterJson, kFighterAtlas); }

void mirror(engine::Node* node) { node->setScaleX(-node->getScaleY()); }

// What a slot shows: `before`, the gear's number unless there is none, and `after`. The names
// are put together only where a body's data and skin are looked in: a new gear set's rule is
// made on a battle's first frame, and forty-one strings made for it cost more than its look-ups.
struct Shown {
    // Both views only point at text and do not own it. Rules are kept in a static map, so the text
    // must live as long as the program; the string literals in dressingRule do.
    std::string_view before;
    std::string_view after;
    int number = 0;
    bool numbered = false;

    static Shown plain(std::string_view name) { return Shown{name, {}, 0, false}; }
    static Shown of(std::string_view before, int number, std::string_view after = {}) {
        return Shown{before, after, number, true};
    }
    // An entry that hides gets a null attachment. "alpha" is not such an entry: it is a name like
    // the others and is looked up in the skin.
    bool hides() const { return before.empty() && !numbered && after.empty(); }
    // The name, written as NumberedName writes it, into `buffer`, or into `spare` for a name
    // longer than the buffer.
    template <std::size_t N>
    std::string_view writeTo(char (&buffer)[N], std::string& spare) const {
        // Eleven characters are the most an int needs, and to_chars writes no terminator.
        char digits[12];  // "-2147483648"
        const std::size_t count =
            numbered ? static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, number).ptr - digits) : 0;
        const std::size_t length = before.size() + count + after.size();
        char* out = buffer;
        // No terminator is added, so a name of exactly N characters still fits the buffer. The
        // returned view points into the buffer or into spare and holds until either is written
        // again.
        if (length > N) {
            spare.resize(length);
            out = spare.data();
        }
        // An empty view may carry a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!before.empty()) std::memcpy(out, before.data(), before.size());
        if (count != 0) std::memcpy(out + before.size(), digits, count);
        if (!after.empty()) std::memcpy(out + before.size() + count, after.data(), after.size());
        return std::string_view(out, length);
    }
};

using DressingRule = std::vector<std::pair<const char*, Shown>>;

// The 41 body slots of a fighter and what each shows for a helmet H, an armour A and a weapon W.
DressingRule dressingRule(int h, int a, int w, int language) {
    // Language 1 has variant pictures for some sets: helmet 28 shows helmet1_28_2 there and
    // helmet1_28 elsewhere. That is why the language is part of the key in dressingFor.
    const bool cn = language == 1;
    const Shown alpha = Shown::plain("alpha");
    // Most slots follow the armour number alone, so fa binds it once: for armour 13, fa("body1_")
    // stands for body1_13.
    auto fa = [a](std::string_view name, std::string_view after = {}) { return Shown::of(name, a, after); };
    DressingRule slots;
    slots.reserve(41);
    // The first three entries have to stay the two helmet slots and the weapon, because dress
    // picks them out by index below 3. Any new entry belongs after them, and in every rule at the
    // same index, since ruleSlotsIn reuses the slot indices of the first rule it sees.
    slots.emplace_back("helmet1", Shown::of("helmet1_", h, h == 28 && cn ? "_2" : ""));
    // The lists of numbers name the sets that have a picture for the slot. A set missing from its
    // list shows "alpha"; naming a picture the skin lacks would leave the old attachment in place,
    // as Dressing::in drops such entries.
    slots.emplace_back("helmet2", oneOf(h, {4, 10, 11, 19, 27, 31, 33, 34}) ? Shown::of("helmet2_", h) : alpha);
    slots.emplace_back("w", Shown::of("w_", w, oneOf(w, {21, 28, 30}) && cn ? "_2" : ""));
    slots.emplace_back("L_hand_copy", fa("L_hand_"));
    slots.emplace_back("L_arm2_copy", fa("L_arm2_"));
    slots.emplace_back("R_hand_copy", fa("R_hand_"));
    slots.emplace_back("R_arm2_copy", fa("R_arm2_"));
    slots.emplace_back("L_hand", fa("L_hand_"));
    slots.emplace_back("L_arm2", fa("L_arm2_"));
    const bool shoulderVariant = oneOf(a, {16, 28}) && cn;
    slots.emplace_back("R_shoulder1", fa("R_shoulder1_", shoulderVariant ? "_2" : ""));
    slots.emplace_back("R_hand", fa("R_hand_"));
    slots.emplace_back("R_arm2", fa("R_arm2_"));
    slots.emplace_back("R_arm1", fa("R_arm1_"));
    slots.emplace_back("R_shoulder2", oneOf(a, {7, 13, 14, 15, 17, 19, 20, 24, 27, 30, 31, 32, 35})
                                          ? fa("R_shoulder2_")
                                          : alpha);
    slots.emplace_back("L_shoulder1", a < 6 ? alpha : fa("L_shoulder1_", shoulderVariant ? "_2" : ""));
    slots.emplace_back("L_arm1", fa("L_arm1_"));
    const bool noDeco = oneOf(a, {1, 2, 5, 9, 12, 20});
    slots.emplace_back("R_deco1", noDeco ? alpha : fa("R_deco1_"));
    slots.emplace_back("L_deco1", noDeco ? alpha : fa("L_deco1_"));
    const bool shortLegs = oneOf(a, {2, 4});
    // Slot and picture names differ for the second set of legs: L_leg9 shows the L_leg3_ picture,
    // L_leg7 that of L_leg1_, L_leg8 that of L_leg2_ and L_foot4 that of L_foot_.
    slots.emplace_back("L_leg9", shortLegs ? alpha : fa("L_leg3_"));
    const bool deco2 = oneOf(a, {13, 15, 16, 19, 22, 23, 27, 29});
    slots.emplace_back("L_deco2", deco2 ? fa("L_deco2_") : alpha);
    slots.emplace_back("R_deco2", deco2 ? fa("R_deco2_") : alpha);
    slots.emplace_back("body1", fa("body1_"));
    slots.emplace_back("C_deco", oneOf(a, {1, 3, 5, 12, 15, 18, 20}) ? alpha : fa("C_deco_"));
    slots.emplace_back("body2", oneOf(a, {1, 2, 3, 5, 13, 18, 20, 27}) ? fa("body2_") : alpha);
    slots.emplace_back("B_deco1",
                       oneOf(a, {8, 9, 11, 15, 16, 22, 24, 25, 27, 29, 30, 32}) ? fa("B_deco1_") : alpha);
    slots.emplace_back("L_leg7", fa("L_leg1_"));
    slots.emplace_back("L_leg3", shortLegs ? alpha : fa("L_leg3_"));
    slots.emplace_back("L_leg1", fa("L_leg1_"));
    slots.emplace_back("L_leg8", fa("L_leg2_"));
    slots.emplace_back("L_leg2", fa("L_leg2_"));
    slots.emplace_back("L_foot4", fa("L_foot_"));
    slots.emplace_back("L_foot", fa("L_foot_"));
    slots.emplace_back("R_leg3", shortLegs ? alpha : fa("R_leg3_"));
    slots.emplace_back("R_leg1", fa("R_leg1_"));
    slots.emplace_back("R_leg2", fa("R_leg2_"));
    slots.emplace_back("R_foot", fa("R_foot_"));
    slots.emplace_back("body3", oneOf(a, {13, 15, 19, 20, 24, 27, 29, 30}) ? fa("body3_") : alpha);
    slots.emplace_back("L_shoulder2", oneOf(a, {7, 15, 19, 24, 30, 31, 32, 35}) ? fa("L_shoulder2_") : alpha);
    slots.emplace_back("cloak", oneOf(a, {6, 9, 11, 12, 14, 17, 18, 20, 23, 25, 27, 28, 33, 34, 35}) ? fa("cloak_")
                                                                                                  : alpha);
    // The wings use the second shoulder pictures. Sets 21, 26 and 29 are in neither second
    // shoulder list, so such a picture does not appear on the shoulder and the wing at once.
    const bool wings = oneOf(a, {21, 26, 29});
    slots.emplace_back("L_wing", wings ? fa("L_shoulder2_") : alpha);
    slots.emplace_back("R_wing", wings ? fa("R_shoulder2_") : alpha);
    return slots;
}

// The rule's slots' indices in a skeleton data. Every rule names the same slots in the same order
// (only what they show differs), so the indices are looked up by name once per data, not once
// per gear set. Few datas dress fighters; old ones are let go.
const std::vector<int>& ruleSlotsIn(const skeleton::Skeleton& body, const DressingRule& rule) {
    struct Kept {
        std::shared_ptr<const skeleton::SkeletonData> data;  // keeps its address from being reused
        std::vector<int> slots;
    };
    constexpr std::size_t kMostKept = 4;
    // The returned reference points into this vector, and a later call that adds an entry can move
    // or erase it. Dressing::in finishes with it before any other call.
    static std::vector<Kept> kept;
    for (const Kept& k : kept) {
        if (k.data == body.getSharedData()) return k.slots;
    }
    if (kept.size() >= kMostKept) kept.erase(kept.begin());
    Kept k{body.getSharedData(), {}};
    k.slots.reserve(rule.size());
    // One index is stored per rule entry, including the negative result for a slot the data lacks,
    // so that position i here still matches position i in the rule.
    for (const auto& [slot, shown] : rule) k.slots.push_back(body.getData().findSlot(slot));
    kept.push_back(std::move(k));
    return kept.back().slots;
}

// A gear set's rule, and the rule found in the skeleton data and skin of the bodies it has
// dressed: the slot and the attachment of each entry, looked up by name once.
struct Dressing {
    // Keeps the index in the rule because entries may be left out: position in the entries no
    // longer tells dress which slots are the helmet and the weapon.
    struct Entry {
        std::size_t rule;  // index in the rule
        int slot;
        const skeleton::Attachment* attachment;
    };
    struct Found {
        std::shared_ptr<const skeleton::SkeletonData> data;  // keeps the attachments alive
        const skeleton::Skin* skin;
        std::vector<Entry> entries;
    };

    DressingRule rule;
    std::vector<Found> found;

    // An entry whose slot or attachment the data lacks is left out: naming it changes nothing.
    const std::vector<Entry>& in(const skeleton::Skeleton& body) {
        // The skin is compared as well as the data, since the attachments were found through the
        // skin and another skin may hold different ones under the same names.
        for (const Found& f : found) {
            if (f.data == body.getSharedData() && f.skin == body.getSkin()) return f.entries;
        }
        // Few datas dress fighters; old ones (a reloaded file) are let go.
        constexpr std::size_t kMostFound = 4;
        // New finds are added at the back, so the front one is the oldest. The erase and the push
        // below can invalidate a reference returned earlier, so callers should use the entries
        // before asking for another body.
        if (found.size() >= kMostFound) found.erase(found.begin());
        Found f{body.getSharedData(), body.getSkin(), {}};
        f.entries.reserve(rule.size());
        const std::vector<int>& slots = ruleSlotsIn(body, rule);
        char name[32];
        std::string longName;
        for (std::size_t i = 0; i < rule.size(); ++i) {
            const int slot = slots[i];
            if (slot < 0) continue;
            const Shown& shown = rule[i].second;
            const skeleton::Attachment* attachment = nullptr;
            if (!shown.hides()) {
                attachment = body.getAttachment(slot, shown.writeTo(name, longName));
                // Leaving the entry out keeps what the slot already shows; storing a null
                // attachment would clear it.
                if (!attachment) continue;
            }
            f.entries.push_back(Entry{i, slot, attachment});
        }
        found.push_back(std::move(f));
        return found.back().entries;
    }
};

// The rule is made once per gear set: battles dress the same few sets again and again.
Dressing& dressingFor(int h, int a, int w, int language) {
    constexpr std::size_t kMostKept = 64;
    static std::map<std::array<int, 4>, Dressing> kept;
    const std::array<int, 4> key{h, a, w, language};
    if (auto it = kept.find(key); it != kept.end()) return it->second;
    // At 64 sets the whole map is emptied, which ends every Dressing handed out before. The
    // callers pass the reference straight to dress and do not keep it. Below that limit a new set
    // leaves the others where they are, as std::map does not move its elements.
    if (kept.size() >= kMostKept) kept.clear();
    return kept.emplace(key, Dressing{dressingRule(h, a, w, language), {}}).first->second;
}

// Sets every slot of the rule on each existing body, in the rule's order; with headOnMain the
// first three slots (helmet and weapon) go to the first body only.
void dress(Dressing& dressing, Skeleton* const (&bodies)[4], bool headOnMain) {
    // Position in the array matters: index 0 must be the main body, the one that headOnMain
    // dresses fully. Missing bodies are skipped.
    for (int b = 0; b < 4; ++b) {
        if (!bodies[b]) continue;
        skeleton::Skeleton& body = bodies[b]->getSkeleton();
        std::vector<skeleton::Skeleton::Slot>& slots = body.getSlots();
        for (const Dressing::Entry& entry : dressing.in(body)) {
            // The other bodies keep whatever helmet and weapon attachments they had; they are not
            // cleared.
            if (headOnMain && entry.rule < 3 && b > 0) continue;
            slots[static_cast<std::size_t>(entry.slot)].attachment = entry.attachment;
        }
    }
}

// A companion's skin: the code, with the variant pictures of two companions in simplified Chinese.
std::string petSkin(int code) {
    // Code 28 gives the skin "28", or "28_2" in language 1.
    std::string skin = NumberedName::of("", code);
    if ((code == 28 || code == 30) && GameManager::getInstance()->language == 1) skin += "_2";
    return skin;
}

// A campaign stage's opponent: a fighter on the stages that have one (its code), else 0 and a monster.
int stageOpponentCode(int chapter, int stage) {
    // Each chapter owns five codes in a row, from 5c - 4 to 5c, given to stages 2, 4, 6, 8 and 9.
    // Chapter 3, stage 6 gives 5 * 3 - 2 = 13. The code also serves as the number of the
    // opponent's helmet, armour and weapon.
    const int c = chapter;
    return stage == 2 ? 5 * c - 4 : stage == 4 ? 5 * c - 3 : stage == 6 ? 5 * c - 2 : stage == 8 ? 5 * c - 1
           : stage == 9 ? 5 * c : 0;
}

// Stage 10 has its own monster: chapter 3 uses MainScene/monster3_2 there and MainScene/monster3_1
// on its other monster stages. The caves use the "_2" files too, so cave 3 shows the monster of
// chapter 3's stage 10.
std::string stageMonsterBase(int chapter, int stage) {
    return NumberedName::of("MainScene/monster", chapter, stage == 10 ? "_2" : "_1");
}

std::string caveMonsterBase(int cave) { return NumberedName::of("MainScene/monster", cave, "_2"); }

// The scale of 1 is the one starthostileFunction loads with, so both ask for the same skeleton.
void readAhead(const std::string& base) { skeleton::SkeletonLoader::preload(base + ".json", base + ".atlas", 1.f); }

// The animation name carries the plain code, without the language suffix that the skin may have:
// code 28 plays idle28.
void showPet(Skeleton* pet, int code) {
    if (!pet) return;
    pet->setSkin(petSkin(code));
    pet->setAnimation(0, NumberedName::of("idle", code), true);
}

}  // namespace

bool BattleScene::getCheckMonsterType() { return monsterinfo && !monsterinfo->strMonster.empty(); }

bool BattleScene::getCheckDragonType() { return monsterinfo && monsterinfo->nDragonType > 0; }

// A companion as opponent is recognised by a helmet code of 0 together with a companion code.
// petwhatFunction asks getCheckMonsterType first, so a named monster wins over this.
bool BattleScene::getCheckPetType() { return monsterinfo && monsterinfo->nHelmet == 0 && monsterinfo->nPet > 0; }

// Builds the bodies and sets them to their starting places; who the enemy really is comes later.
// starthostileFunction then loads the enemy's files into sangdeskeleton where needed and dresses
// it, and InitPetSpine hangs companions on the bodies made here, so it must run after this.
void BattleScene::InitSpine() {
    const bool playerOpponent = battletype == BATTLE_TYPE_ARENA || battletype == BATTLE_TYPE_GUILDVS ||
                                battletype == BATTLE_TYPE_PUREARENA || battletype == BATTLE_TYPE_ILLUSION;
    const bool copyOpponent = battletype == BATTLE_TYPE_MIRROR || battletype == BATTLE_TYPE_HELL;
    // Mirror and hell battles are kept out of the monsterinfo test, so their copy of the hero is
    // built in the next branch even when monsterinfo is set.
    if (playerOpponent || (!copyOpponent && monsterinfo && monsterinfo->strMonster.empty())) {
        sangdeskeleton = makeFighter();
        sangdeskeleton->setPosition(static_cast<float>(sangdex), 220.f);
        sangdeskeleton->setAnimation(0, "walk", true);
        mirror(sangdeskeleton);
    } else if (copyOpponent) {
        // Neither placed nor mirrored here: starthostileFunction does both for mirror and hell
        // battles.
        sangdeskeleton = makeFighter();
        sangdeskeleton->setAnimation(0, "walk", true);
    } else {
        // Stands in until starthostileFunction loads the stage's, the cave's or the named
        // monster's files into this same node.
        sangdeskeleton = BattleNodesAhead::skeleton("MainScene/monster1_1.json", "MainScene/monster1_1.atlas");
        sangdeskeleton->setAnimation(0, "idle", true);
    }
    addChild(sangdeskeleton, 4);

    sangdeoverlay = makeFighter();
    sangdeoverlay->setPosition(900.f, 220.f);
    sangdeoverlay->setVisible(false);
    mirror(sangdeoverlay);
    sangdeoverlay->setAnimation(0, "idle", true);
    addChild(sangdeoverlay, 3);

    // The skill doubles and shades of both sides sit above 1000000, in front of the bodies,
    // shadows and the dragon at 900, with each double one step above its shade.
    sangdeskilldouble = makeFighter();
    sangdeskilldouble->setPosition(800.f, 220.f);
    sangdeskilldouble->setVisible(false);
    mirror(sangdeskilldouble);
    addChild(sangdeskilldouble, 1000003);

    sangdeskillshade = makeFighter();
    sangdeskillshade->setPosition(900.f, 220.f);
    sangdeskillshade->setVisible(false);
    mirror(sangdeskillshade);
    sangdeskillshade->setOpacity(170);
    addChild(sangdeskillshade, 1000002);

    const bool walksIn = playerOpponent || copyOpponent;
    sangdeshadow = BattleNodesAhead::sprite("Ingame/shadow.png");
    sangdeshadow->setPosition(walksIn ? static_cast<float>(sangdex - 6) : 794.f, 247.f);
    addChild(sangdeshadow, 3);

    heroskeleton = makeFighter();
    heroskeleton->setPosition(static_cast<float>(herox), 220.f);
    heroskeleton->setAnimation(0, "walk", true);
    addChild(heroskeleton, 5);

    herooverlay = makeFighter();
    herooverlay->setPosition(380.f, 220.f);
    herooverlay->setVisible(false);
    addChild(herooverlay, 4);

    heroskilldouble = makeFighter();
    heroskilldouble->setPosition(480.f, 220.f);
    heroskilldouble->setVisible(false);
    addChild(heroskilldouble, 1000003);

    heroskillshade = makeFighter();
    heroskillshade->setPosition(380.f, 220.f);
    heroskillshade->setVisible(false);
    heroskillshade->setOpacity(170);
    addChild(heroskillshade, 1000002);

    heroshadow = BattleNodesAhead::sprite("Ingame/shadow.png");
    heroshadow->setPosition(static_cast<float>(herox + 6), 247.f);
    addChild(heroshadow, 3);

    GameManager* gm = GameManager::getInstance();
    // The dragon layout moves the hero 50 lower, from 220 to 170, and his shadow from 247 to 197,
    // and puts both further back in the drawing order. This branch is asked first, so a dragon in
    // monsterinfo wins over the tower defence type.
    if (battletype == BATTLE_TYPE_DRAGONRAID || getCheckDragonType()) {
        heroshadow->setPosition(521.f, 197.f);
        reorderChild(heroshadow, 0);
        heroskeleton->setPosition(515.f, 170.f);
        heroskeleton->setAnimation(0, "idle", true);
        reorderChild(heroskeleton, 3);
        herooverlay->setPosition(415.f, 170.f);
        reorderChild(herooverlay, 2);
        heroskilldouble->setPosition(515.f, 170.f);
        heroskillshade->setPosition(415.f, 170.f);

        // Level 100 changes the file name as well as the folder: dragonRaid100/phoenix.json, where
        // level 5 would read dragonRaid5/dragon.json.
        const bool phoenix = dragonlevel == 100;
        const char* file = phoenix ? "phoenix" : "dragon";
        char json[96];
        char atlas[96];
        std::snprintf(json, sizeof json, "MainScene/dragon/dragonRaid%d/%s.json", dragonlevel, file);
        std::snprintf(atlas, sizeof atlas, "MainScene/dragon/dragonRaid%d/%s.atlas", dragonlevel, file);
        bossskeleton = BattleNodesAhead::skeleton(json, atlas);
        if (gm->wideScreenFlag == 0) {
            bossskeleton->setPosition(1080.f, 30.f);
        } else {
            bossskeleton->setScale(1.1f);
            bossskeleton->setPosition(1200.f, 30.f);
        }
        // Comes after the placing for the screen's width, since it replaces the height of 30 set
        // there and keeps the x.
        if (phoenix) bossskeleton->setPositionY(-140.f);
        bossskeleton->setAnimation(0, "breath_start", true);
        addChild(bossskeleton, 900);
    } else if (battletype == BATTLE_TYPE_TOWERDEFENCE) {
        if (gm->lobbyMode == 1) {
            bossskeleton = BattleNodesAhead::skeleton("MainScene/world/spine/world_tower.json",
                                                      "MainScene/world/spine/world_tower.atlas");
        } else {
            bossskeleton = BattleNodesAhead::skeleton("GuildScene/spine/3.json", "GuildScene/spine/3.atlas");
        }
        bossskeleton->setPosition(850.f, 150.f);
        bossskeleton->setAnimation(0, "3", true);
        // Order 1 keeps the tower behind the hero at 3 and his overlay at 2, unlike the dragon,
        // which stands in front of them at 900.
        addChild(bossskeleton, 1);

        heroskeleton->setPosition(static_cast<float>(herox), 170.f);
        heroskeleton->setAnimation(0, "idle", true);
        reorderChild(heroskeleton, 3);
        herooverlay->setPosition(415.f, 170.f);
        reorderChild(herooverlay, 2);
        heroskilldouble->setPosition(515.f, 170.f);
        heroskillshade->setPosition(415.f, 170.f);
        heroshadow->setPosition(static_cast<float>(herox + 6), 197.f);
    }

    // The main bodies and skill doubles report their animation events here; the overlays and
    // shades get no listener, so their animations do not count as further strikes. The lambdas
    // hold this, so the scene must outlive the skeletons' events.
    heroskeleton->setEventListener(
        [this](int track, const skeleton::Event& event) { heroeventFunction(track, event.getName().c_str()); });
    heroskilldouble->setEventListener(
        [this](int track, const skeleton::Event& event) { heroskilleventFunction(track, event.getName().c_str()); });
    sangdeskilldouble->setEventListener(
        [this](int track, const skeleton::Event& event) { sangdeskilleventFunction(track, event.getName().c_str()); });
    if (bossskeleton) {
        // The dragon or the tower is the opponent: the enemy's own body stays out of the fight.
        sangdeskeleton->setVisible(false);
        bossskeleton->setEventListener(
            [this](int track, const skeleton::Event& event) { bosseventFunction(track, event.getName().c_str()); });
    }
    // The enemy's body listens in every battle: a tower floor may bring a dragon and then a
    // fighter again. Its events count only outside the dragon layout.
    sangdeskeleton->setEventListener(
        [this](int track, const skeleton::Event& event) { sangdeeventFunction(track, event.getName().c_str()); });
}

// Decides which bodies get a companion: monsterinfo gives all of them, whatever the battle type,
// and otherwise the type chooses. Skins and animations are not set here; petwhatFunction does that
// once the gear codes are known.
void BattleScene::InitPetSpine() {
    bool own = false;
    bool enemy = false;
    bool ownDouble = false;
    bool enemyDouble = false;
    bool standAlone = false;
    if (monsterinfo) {
        own = enemy = ownDouble = enemyDouble = standAlone = true;
    } else {
        switch (battletype) {
            case BATTLE_TYPE_ARENA:
            case BATTLE_TYPE_GUILDVS:
            case BATTLE_TYPE_ILLUSION: own = enemy = ownDouble = enemyDouble = true; break;
            case BATTLE_TYPE_MIRROR: own = enemy = ownDouble = true; break;
            case BATTLE_TYPE_STAGE: own = enemy = ownDouble = standAlone = true; break;
            case BATTLE_TYPE_PUREARENA: own = enemy = true; break;
            case BATTLE_TYPE_DRAGONRAID:
            case BATTLE_TYPE_HELL:
            case BATTLE_TYPE_TOWERDEFENCE:
            case BATTLE_TYPE_CAVE: own = ownDouble = true; break;
            default: break;
        }
    }
    // The companion is a child of its fighter, so it moves, scales and hides with it, and its
    // position is counted from the fighter's own origin.
    auto attach = [](engine::Node* owner) -> Skeleton* {
        if (!owner) return nullptr;
        Skeleton* pet = BattleNodesAhead::skeleton("MainScene/pet.json", "MainScene/pet.atlas");
        mirror(pet);
        pet->setPosition(-200.f, 170.f);
        owner->addChild(pet);
        return pet;
    };
    if (own) mypetskeleton = attach(heroskeleton);
    if (enemy) sangdepetskeleton = attach(sangdeskeleton);
    if (ownDouble) mypetdouble = attach(heroskilldouble);
    if (enemyDouble) sangdepetdouble = attach(sangdeskilldouble);
    if (standAlone) {
        stagepetskeleton = BattleNodesAhead::skeleton("MainScene/pet.json", "MainScene/pet.atlas");
        stagepetskeleton->setPosition(795.f, 240.f);
        stagepetskeleton->setScale(1.5f);
        mirror(stagepetskeleton);
        stagepetskeleton->setVisible(false);
        // Added to the scene and not to the enemy's body, because petwhatFunction hides that body
        // when the companion is itself the opponent, and a child would vanish with it.
        addChild(stagepetskeleton, 0);
    }
}

// Gives the companions of both sides their skin and animation. Place 5 of a gear array holds the
// companion code, with 0 for none. Needs InitPetSpine to have run; showPet passes over companions
// it did not make.
void BattleScene::petwhatFunction() {
    const int ownCode = mygear[5];
    if (ownCode != 0) {
        showPet(mypetskeleton, ownCode);
        showPet(mypetdouble, ownCode);
    }

    if (battletype == BATTLE_TYPE_STAGE) {
        if (savedata.getnormalstrongcnt() != 3) return;
        const int c = savedata.getrealtempvalue8();
        const int s = savedata.getrealtempvalue9();
        // n matches the stage opponent's place within its chapter, so the companion gets the
        // fighter's own code: chapter 2, stage 6 gives 5 * 2 + 3 - 5 = 8, the same as
        // stageOpponentCode.
        const int n = s == 4 ? 2 : s == 6 ? 3 : s == 8 ? 4 : s == 9 ? 5 : 1;
        showPet(sangdepetskeleton, 5 * c + n - 5);
        if (oneOf(s, {1, 3, 5, 7, 10})) {
            // The stage's enemy is itself a companion creature.
            stagepetopacity = 255;
            if (sangdeskeleton) sangdeskeleton->setVisible(false);
            // The five monster stages 1, 3, 5, 7 and 10 take the chapter's companions in order:
            // chapter 2, stage 7 shows 5 * 2 + 4 - 5 = 9.
            const int m = s == 3 ? 2 : s == 5 ? 3 : s == 7 ? 4 : s == 10 ? 5 : 1;
            if (stagepetskeleton) {
                stagepetskeleton->setVisible(true);
                showPet(stagepetskeleton, 5 * c + m - 5);
            }
        }
        // Campaign battles end here, so the enemy's gear array is not read for them.
        return;
    }

    const int enemyCode = sangdegear[5];
    if (enemyCode == 0) return;
    showPet(sangdepetskeleton, enemyCode);
    showPet(sangdepetdouble, enemyCode);
    if (!monsterinfo) return;
    if (getCheckMonsterType()) {
        if (sangdepetskeleton) sangdepetskeleton->setVisible(false);
        if (sangdepetdouble) sangdepetdouble->setVisible(false);
    } else if (getCheckPetType()) {
        stagepetopacity = 255;
        if (stagepetskeleton) {
            stagepetskeleton->setVisible(true);
            showPet(stagepetskeleton, enemyCode);
        }
        if (sangdeskeleton) sangdeskeleton->setVisible(false);
        if (sangdepetskeleton) sangdepetskeleton->setVisible(false);
        if (sangdepetdouble) sangdepetdouble->setVisible(false);
        // The enemy's body is hidden in this case, so its shadow has to go too or it would lie
        // under nothing.
        if (sangdeshadow) sangdeshadow->setVisible(false);
    } else {
        for (Skeleton* pet : {sangdepetskeleton, sangdepetdouble}) {
            if (!pet) continue;
            // Undoes scale and place for a fighter's companion. setScale makes the width positive
            // again, so the mirroring must follow it.
            pet->setScale(1.f);
            mirror(pet);
            pet->setPosition(-200.f, 170.f);
        }
    }
}

// Reads the coming monster's files before the battle exists, with names from the same helpers as
// starthostileFunction so that the two agree. Values 1 to 6 mean a campaign stage and 7 a cave; a
// stage with a fighter needs no monster files, and other values read nothing.
void BattleScene::readEnemyAhead(int loadingBackground) {
    SaveData save;
    if (loadingBackground >= 1 && loadingBackground <= 6) {
        const int chapter = save.getrealtempvalue8();
        const int stage = save.getrealtempvalue9();
        if (stageOpponentCode(chapter, stage) == 0) readAhead(stageMonsterBase(chapter, stage));
    } else if (loadingBackground == 7) {
        readAhead(caveMonsterBase(save.getrealtempvalue7()));
    }
}

void BattleScene::starthostileFunction() {
    sangdetier = 0;
    // Loads new files into the existing node instead of making another, so the pointer and the
    // node's place in the scene stay as InitSpine set them.
    auto reload = [this](const std::string& json, const std::string& atlas, const char* animation) {
        sangdeskeleton->initWithJsonFile(json, atlas, 1.f);
        sangdeskeleton->setAnimation(0, animation, true);
    };

    if (battletype == BATTLE_TYPE_STAGE) {
        const int c = savedata.getrealtempvalue8();
        const int s = savedata.getrealtempvalue9();
        const int code = stageOpponentCode(c, s);
        // Has to be set before hostilewearFunction, which dresses a campaign fighter in the
        // helmet, armour and weapon of this number.
        sangdetier = code;
        sangdegearpassive[0].code =
            static_cast<int>(valuedata.trainingvalue(c, s, 5, savedata.getnormalstrongcnt()));
        if (code != 0) {
            // Codes 29 and 34 are the opponents of stage 8 in chapters 6 and 7. The flag gives
            // them one gear revival, which enemyRevivalStep clears when it is used.
            if (code == 29 || code == 34) sangderevival = 1;
            reload(kFighterJson, kFighterAtlas, "idle");
            mirror(sangdeskeleton);
            sangdeskeleton->setPosition(800.f, 220.f);
            // The dressing writes attachments found in the current skeleton data, so it must
            // follow the reload; the new skeleton does not carry over the old one's slots.
            hostilewearFunction();
        } else {
            const std::string base = stageMonsterBase(c, s);
            reload(base + ".json", base + ".atlas", "idle");
            monsterscaleFunction();
        }
    } else if (battletype == BATTLE_TYPE_MIRROR || battletype == BATTLE_TYPE_HELL) {
        mirror(sangdeskeleton);
        sangdeskeleton->setPosition(static_cast<float>(sangdex), 220.f);
        hostilewearFunction();
    } else if (battletype == BATTLE_TYPE_CAVE) {
        const int k = savedata.getrealtempvalue7();
        sangdegearpassive[0].code = static_cast<int>(valuedata.cavehostilevalue(k, 5));
        const std::string base = caveMonsterBase(k);
        reload(base + ".json", base + ".atlas", "idle");
        monsterscaleFunction();
    } else if (monsterinfo) {
        if (getCheckMonsterType()) {
            const std::string base = "MainScene/monster" + monsterinfo->strMonster;
            reload(base + ".json", base + ".atlas", "idle");
            sangdeskeleton->setScale(0.95f);
            sangdeshadow->setPosition(static_cast<float>(772 + sangdexoffset), 241.f);
            sangdeskeleton->setPosition(static_cast<float>(775 + sangdexoffset), 227.f);
        } else {
            // The tier comes from the weapon's range: weapon 15 gives 3, and a code outside 1..35
            // leaves it at 0. It does not affect the clothes here, since with monsterinfo set
            // hostilewearFunction reads sangdegear.
            const int weapon = sangdegear[2];
            if (weapon >= 1 && weapon <= 10) {
                sangdetier = 1;
            } else if (weapon >= 11 && weapon <= 20) {
                sangdetier = 3;
            } else if (weapon >= 21 && weapon <= 35) {
                sangdetier = 5;
            }
            reload(kFighterJson, kFighterAtlas, "walk");
            mirror(sangdeskeleton);
            sangdeskeleton->setPosition(800.f, 220.f);
            hostilewearFunction();
        }
    }
}

// Chooses where the enemy's three gear numbers come from: its own gear array, the hero's saved
// gear in a mirror battle, fixed first pieces in hell, or the campaign code for all three. The
// main body is listed first, as dress requires.
void BattleScene::hostilewearFunction() {
    const int language = GameManager::getInstance()->language;
    Skeleton* const bodies[4] = {sangdeskeleton, sangdeoverlay, sangdeskilldouble, sangdeskillshade};
    const bool fighterBuild = battletype == BATTLE_TYPE_ARENA || battletype == BATTLE_TYPE_GUILDVS ||
                              battletype == BATTLE_TYPE_PUREARENA || battletype == BATTLE_TYPE_ILLUSION || monsterinfo;
    if (fighterBuild) {
        dress(dressingFor(sangdegear[0], sangdegear[1], sangdegear[2], language), bodies, false);
    } else if (battletype == BATTLE_TYPE_MIRROR) {
        dress(dressingFor(savedata.getwhatitemgearing1(), savedata.getwhatitemgearing2(),
                           savedata.getwhatitemgearing3(), language),
              bodies, false);
    } else if (battletype == BATTLE_TYPE_HELL) {
        // Hell's copies wear a fixed first helmet and weapon on the main body only.
        dress(dressingFor(1, 1, 1, language), bodies, true);
    } else {
        dress(dressingFor(sangdetier, sangdetier, sangdetier, language), bodies, false);
    }
}

// Sizes and places a campaign or cave monster and its shadow from two tables with one row per
// chapter or cave. Chapter 3, stage 5 uses row 3 of kOther: scale 0.91, offset 30, shadow at (804,
// 243) and enemy at (805, 230). Other battle types leave everything as it is.
void BattleScene::monsterscaleFunction() {
    struct Cell {
        float scale;
        int offset;  // -1 leaves sangdexoffset as it is
        float shadowX, shadowY, enemyX, enemyY;
    };
    static const Cell kOther[7] = {
        {0.95f, -1, 772, 241, 775, 227}, {0.91f, -1, 775, 243, 775, 230}, {0.91f, 30, 804, 243, 805, 230},
        {0.87f, 40, 816, 243, 815, 230}, {0.87f, 30, 806, 239, 805, 226}, {0.87f, 30, 805, 241, 805, 228},
        {0.87f, 30, 805, 241, 805, 228},
    };
    static const Cell kBoss[7] = {
        {0.95f, -1, 773, 242, 775, 227}, {0.95f, -1, 773, 243, 775, 230}, {0.95f, 40, 815, 243, 815, 230},
        {0.88f, 55, 831, 243, 830, 230}, {0.90f, 60, 835, 245, 835, 232}, {0.90f, 75, 849, 243, 850, 230},
        {0.90f, 75, 849, 243, 850, 230},
    };
    int row = 0;
    bool boss = false;
    if (battletype == BATTLE_TYPE_STAGE) {
        row = savedata.getrealtempvalue8();
        boss = savedata.getrealtempvalue9() == 10;
        sangdeshadow->setScale(boss ? 0.8f : 0.7f);
    } else if (battletype == BATTLE_TYPE_CAVE) {
        row = savedata.getrealtempvalue7();
        // A cave uses the "_2" monsters of the campaign's stage 10, so it takes the measures made
        // for them.
        boss = true;
        sangdeshadow->setScale(0.8f);
    } else {
        return;
    }
    // Guards the table index. A row outside 1..7 keeps the monster's present scale and place,
    // though the shadow's scale has been set by then.
    if (row < 1 || row > 7) return;
    const Cell& cell = boss ? kBoss[row - 1] : kOther[row - 1];
    sangdeskeleton->setScale(cell.scale);
    if (cell.offset >= 0) sangdexoffset = cell.offset;
    sangdeshadow->setPosition(cell.shadowX, cell.shadowY);
    sangdeskeleton->setPosition(cell.enemyX, cell.enemyY);
}

void BattleScene::wearOwnFighters() {
    Skeleton* const bodies[4] = {heroskeleton, herooverlay, heroskilldouble, heroskillshade};
    std::vector<int> codes = mygearlist;
    // Works on a copy, so mygearlist stays as it is. Missing places are filled with 0 and any
    // beyond the third are dropped, which makes the three reads below valid for a short or empty
    // list.
    codes.resize(3, 0);
    dress(dressingFor(codes[0], codes[1], codes[2], GameManager::getInstance()->language), bodies, false);
}
