/*
 * Keeps the pending figures in one function-local static: hold replaces them, and take empties it
 * as it hands them out.
 */
#include "net/DailyBuyAnswer.h"

#include <utility>

namespace {
std::optional<DailyBuyAnswer::Figures>& held() {
    static std::optional<DailyBuyAnswer::Figures> figures;
    return figures;
}
}  // namespace

void DailyBuyAnswer::hold(const Figures& figures) { held() = figures; }

void DailyBuyAnswer::clear() { held().reset(); }

std::optional<DailyBuyAnswer::Figures> DailyBuyAnswer::take() { return std::exchange(held(), std::nullopt); }
