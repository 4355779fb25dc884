#pragma once

#include <string>

#include "PageCall.h"

namespace gameserver {

class PageTable;
struct GearEntry;
struct Player;

// What the gear information popups send: the equip and the auxiliary equip, the grade-up of a
// six-star gear, and the refine and separation of one crystal.
class GearInfoPages final {
public:
    static void add(PageTable& table);

    // An owned entry of categories first..last by its uid, with its category; null when none.
    static GearEntry* findUid(Player& player, int uid, int firstCategory, int lastCategory, int& category);
    // The entry is what its category's slot wears (the worn copy is one with the slot's code and
    // +level; category 4 has two slots).
    static bool isWorn(const Player& player, int category, const GearEntry& entry);
    static bool inPreset(const Player& player, int uid);
    // The slot (1..11) a category is worn in; 0 for category 4, which has two.
    static int slotOf(int category);
    // Why the crystal `uid` cannot be refined (100 no such crystal, 2 worn or the last step; `why`
    // says which), or 0 when it can; and the refine itself: the next step at +0.
    static int refineRefusal(Player& player, int uid, std::string& why);
    static void refineCristal(Player& player, int uid);
    // Why a crystal of a step the crystal table holds no row for is not taken at any price.
    static std::string unpriced(const GearEntry& cristal);
    // The crystal pages' reply: "return" and the gold balance "returngold".
    static PageReply cristalAnswer(int verdict, double gold, std::string why = {});
};

}  // namespace gameserver
