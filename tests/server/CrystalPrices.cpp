/*
 * Looks up crystal prices in a table it only refers to, so the GameTables passed in must outlive
 * the object. Each query first goes through rowOf, which turns category and step into a table kind
 * or stops with nullopt, so the table's getters are reached only for a row it holds.
 */
#include "CrystalPrices.h"

#include "GameTables.h"
#include "core/CristalManager.h"

namespace gameserver {

namespace {

// The table's kind of a crystal category, when the table holds a row for it and its step.
std::optional<CRISTAL_KIND> rowOf(const CristalManager& table, int category, int step) {
    if (category < 6 || category > 10) return std::nullopt;
    // Categories 6 to 10 become kinds 1 to 5; the range check above keeps other numbers out of the
    // cast.
    const auto kind = static_cast<CRISTAL_KIND>(category - 5);
    if (!table.hasRow(kind, step)) return std::nullopt;
    return kind;
}

}  // namespace

CrystalPrices::CrystalPrices(const GameTables& tables) : m_table(tables.crystals()) {}

std::optional<long long> CrystalPrices::separation(int category, int step) const {
    if (const auto kind = rowOf(m_table, category, step)) return m_table.getSeperatePrice(*kind, step);
    return std::nullopt;
}

std::optional<long long> CrystalPrices::refine(int category, int step) const {
    if (const auto kind = rowOf(m_table, category, step)) return m_table.getSegonPrice(*kind, step);
    return std::nullopt;
}

std::optional<long long> CrystalPrices::plusStep(int category, int step, int level) const {
    if (const auto kind = rowOf(m_table, category, step)) return m_table.getGangWhaPrice(*kind, step, level);
    return std::nullopt;
}

std::optional<bool> CrystalPrices::raisable(int category, int step, int level) const {
    // Nullopt means no row and false means a row that allows no raise, so callers must test the
    // two apart.
    if (const auto kind = rowOf(m_table, category, step)) return m_table.checkGangwha(*kind, step, level);
    return std::nullopt;
}

}  // namespace gameserver
