#include "CrystalPrices.h"

#include "core/CristalManager.h"

namespace gameserver {

namespace {

// The table's row for the crystal, as its kind (category - 5) and step; null when none.
const CristalManager* pricedBy(int category, int step, CRISTAL_KIND& kind) {
    if (category < 6 || category > 10) return nullptr;
    kind = static_cast<CRISTAL_KIND>(category - 5);
    const CristalManager* table = CristalManager::getInstance();
    return table->hasRow(kind, step) ? table : nullptr;
}

}  // namespace

std::optional<long long> CrystalPrices::separation(int category, int step) {
    CRISTAL_KIND kind{};
    if (const CristalManager* table = pricedBy(category, step, kind)) return table->getSeperatePrice(kind, step);
    return std::nullopt;
}

std::optional<long long> CrystalPrices::refine(int category, int step) {
    CRISTAL_KIND kind{};
    if (const CristalManager* table = pricedBy(category, step, kind)) return table->getSegonPrice(kind, step);
    return std::nullopt;
}

std::optional<long long> CrystalPrices::plusStep(int category, int step, int level) {
    CRISTAL_KIND kind{};
    if (const CristalManager* table = pricedBy(category, step, kind)) return table->getGangWhaPrice(kind, step, level);
    return std::nullopt;
}

}  // namespace gameserver
