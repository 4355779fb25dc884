#include "GearPages.h"

#include <array>
#include <string>
#include <vector>

#include "PageCall.h"
#include "PageTable.h"
#include "Player.h"

namespace gameserver {

namespace {

// Answers of the preset page, as the equipment screen reads them.
constexpr int kApplied = 1;  // the preset's gear is worn now
constexpr int kStored = 2;   // the preset held nothing: it now holds what is worn
constexpr int kRefused = 0;

constexpr int kGearSlots = 6;
constexpr int kSlots = 11;

// The gear category worn in slot s (0..10): slots 4 and 5 both wear category 4, the crystal
// slots 7..11 categories 6..10.
int categoryOfSlot(int s) { return s < 3 ? s + 1 : s < 5 ? 4 : s; }

const GearEntry* findByUid(const Player& p, int category, int uid) {
    for (const GearEntry& entry : p.gear[static_cast<size_t>(category - 1)]) {
        if (entry.uid == uid) return &entry;
    }
    return nullptr;
}

// The uid of the owned entry that each slot wears (0 for an empty slot); two slots of one
// category wear two entries.
std::array<int, kSlots> wornUids(const Player& p) {
    std::array<int, kSlots> uids{};
    for (int s = 0; s < kSlots; ++s) {
        const size_t slot = static_cast<size_t>(s);
        if (p.equipped[slot] == 0) continue;
        for (const GearEntry& entry : p.gear[static_cast<size_t>(categoryOfSlot(s) - 1)]) {
            const bool taken = s == 4 && uids[3] == entry.uid;
            if (!taken && entry.code == p.equipped[slot] && entry.plus == p.equippedPlus[slot]) {
                uids[slot] = entry.uid;
                break;
            }
        }
    }
    return uids;
}

std::array<int, kGearSlots> gearSlotsOf(const std::array<int, kSlots>& uids) {
    std::array<int, kGearSlots> gear{};
    for (int s = 0; s < kGearSlots; ++s) gear[static_cast<size_t>(s)] = uids[static_cast<size_t>(s)];
    return gear;
}

PageReply presetSetting(PageCall& call) {
    const int code = call.intParam("code", -1000000, 1000000);
    if (code < 1 || code > 3) return PageCall::refusedWith(kRefused, "no preset " + std::to_string(code));
    Player& p = call.player();
    // The active preset is what is worn; a choice of it (a re-sent request too) changes nothing
    // and is answered as the last choice was.
    if (code == p.activePreset) {
        if (p.lastPresetAnswer == 0) p.lastPresetAnswer = kApplied;
        return PageCall::returning(p.lastPresetAnswer);
    }
    const std::array<int, kGearSlots> worn = gearSlotsOf(wornUids(p));
    p.presets[static_cast<size_t>(p.activePreset - 1)] = worn;
    std::array<int, kGearSlots>& chosen = p.presets[static_cast<size_t>(code - 1)];
    bool empty = true;
    for (int uid : chosen) empty = empty && uid == 0;
    int answer = kApplied;
    if (empty) {
        chosen = worn;
        answer = kStored;
    } else {
        for (int s = 0; s < kGearSlots; ++s) {
            const size_t slot = static_cast<size_t>(s);
            const GearEntry* entry = chosen[slot] > 0 ? findByUid(p, categoryOfSlot(s), chosen[slot]) : nullptr;
            if (!entry) continue;
            p.equipped[slot] = entry->code;
            p.equippedPlus[slot] = entry->plus;
        }
    }
    p.activePreset = code;
    p.lastPresetAnswer = answer;
    return PageCall::returning(answer);
}

}  // namespace

std::vector<GearEntry> GearPages::inListOrder(const Player& player, int category) {
    const std::vector<GearEntry>& owned = player.gear[static_cast<size_t>(category - 1)];
    const std::array<int, kSlots> worn = wornUids(player);
    std::vector<GearEntry> list;
    for (int s = 0; s < kSlots; ++s) {
        if (categoryOfSlot(s) != category || worn[static_cast<size_t>(s)] == 0) continue;
        if (const GearEntry* entry = findByUid(player, category, worn[static_cast<size_t>(s)])) list.push_back(*entry);
    }
    for (const GearEntry& entry : owned) {
        bool isWorn = false;
        for (const GearEntry& first : list) isWorn = isWorn || first.uid == entry.uid;
        if (!isWorn) list.push_back(entry);
    }
    return list;
}

void GearPages::appendPresets(const Player& player, Json::Value& body) {
    Json::Value active(Json::objectValue);
    active["num"] = player.activePreset;
    Json::Value uids(Json::objectValue);
    const std::array<int, kGearSlots> preset = gearSlotsOf(wornUids(player));
    for (int s = 0; s < kGearSlots; ++s) uids["presetindex" + std::to_string(s)] = preset[static_cast<size_t>(s)];
    body.append(active);
    body.append(uids);
}

void GearPages::add(PageTable& table) {
    PageRoute route;
    route.method = "POST";
    route.path = "/presetsetting.php";
    route.refusal = Refusal::ReturnCode;
    route.handler = &presetSetting;
    table.add(std::move(route));
}

}  // namespace gameserver
