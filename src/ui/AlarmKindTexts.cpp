#include "ui/AlarmKindTexts.h"

#include "core/GameManager.h"

// One slot a kind, in static storage: keeping a text makes no room beyond the text's own.
AlarmKindTexts::Kept* AlarmKindTexts::slots() {
    static Kept kept[kSlots];
    return kept;
}

const std::string& AlarmKindTexts::text(int kind, int number, const std::string& key) {
    const GameManager* manager = GameManager::getInstance();
    if (kind < 0 || kind >= kSlots) {
        // No slot: read each time.
        static std::string looked;
        looked = manager->getLanguageString(key);
        return looked;
    }
    Kept& slot = slots()[kind];
    const std::uint64_t table = manager->textTable.stamp();
    if (slot.number != number || slot.language != manager->language || slot.table != table) {
        slot.text = manager->getLanguageString(key);
        slot.number = number;
        slot.language = manager->language;
        slot.table = table;
    }
    return slot.text;
}

void AlarmKindTexts::forget() {
    Kept* kept = slots();
    for (int i = 0; i < kSlots; ++i) kept[i] = Kept();
}
