#include "CrystalBatchPages.h"

#include <optional>
#include <string>
#include <vector>

#include "CrystalPrices.h"
#include "GanghwaPages.h"
#include "GameWorld.h"
#include "GearInfoPages.h"
#include "PageCall.h"
#include "PageTable.h"
#include "Player.h"

namespace gameserver {

namespace {

constexpr int kDone = 1;
constexpr int kNoCristal = 100;
constexpr int kNoBalance = 10000;

// The uids of a list the client joins with "_" (an empty text is an empty list).
std::vector<int> uidList(const PageCall& call, const char* key) {
    const std::string text = call.textParam(key);
    std::vector<int> uids;
    if (text.empty()) return uids;
    size_t start = 0;
    while (true) {
        const size_t cut = text.find('_', start);
        const std::string part = text.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        const auto value = FormParams::toInteger(part);
        if (!value || *value < 0 || *value > 2147483647) throw BadRequest(std::string("\"") + key + "\" is no uid list");
        uids.push_back(static_cast<int>(*value));
        if (cut == std::string::npos) return uids;
        start = cut + 1;
    }
}

// The batch's total as the client names it.
double priceOf(const PageCall& call) {
    const auto value = FormParams::toInteger(call.textParam("price"));
    if (!value || *value < 0) throw BadRequest("\"price\" is no amount");
    return static_cast<double>(*value);
}

// The batch's total by the crystal table, each stored crystal priced as it stands; nullopt when a
// crystal is missing (its step refuses it), with `unpriced` set when the table cannot price one.
template <typename Price>
std::optional<long long> tableTotal(Player& p, const std::vector<int>& cristals, Price price, std::string& unpriced) {
    long long total = 0;
    for (const int uid : cristals) {
        int category = 0;
        const GearEntry* cristal = GearInfoPages::findUid(p, uid, 6, 10, category);
        if (!cristal) return std::nullopt;
        const std::optional<long long> one = price(category, *cristal);
        if (!one) {
            unpriced = GearInfoPages::unpriced(*cristal);
            return std::nullopt;
        }
        total += *one;
    }
    return total;
}

// A named total the table's does not match, or a crystal the table cannot price: refused before
// anything is tried.
template <typename Price>
std::optional<PageReply> totalRefusal(Player& p, const std::vector<int>& cristals, Price price, double named) {
    std::string unpriced;
    const std::optional<long long> total = tableTotal(p, cristals, price, unpriced);
    if (!unpriced.empty()) return GearInfoPages::cristalAnswer(kNoCristal, p.gold, unpriced);
    if (!total || static_cast<double>(*total) == named) return std::nullopt;
    return GearInfoPages::cristalAnswer(kNoCristal, p.gold,
                                        PageCall::mismatch("the batch costs " + std::to_string(*total) + ", not " +
                                                           std::to_string(static_cast<long long>(named))));
}

// Every step is tried on a copy of the player, so that a refusal at any place leaves nothing
// changed; the gold is checked once the steps are known to go.
template <typename Step>
PageReply applyBatch(PageCall& call, size_t count, double price, Step step) {
    Player& p = call.player();
    if (count == 0) return GearInfoPages::cristalAnswer(kNoCristal, p.gold, "an empty batch");
    Player trial = p;
    for (size_t i = 0; i < count; ++i) {
        std::string why;
        if (const int verdict = step(trial, i, why)) return GearInfoPages::cristalAnswer(verdict, p.gold, why);
    }
    if (trial.gold < price) return GearInfoPages::cristalAnswer(kNoBalance, p.gold, "gold");
    trial.gold -= price;
    p = std::move(trial);
    return GearInfoPages::cristalAnswer(kDone, p.gold);
}

PageReply raiseAll(PageCall& call) {
    const std::vector<int> cristals = uidList(call, "ganwha");
    const std::vector<int> materials = uidList(call, "geruy");
    const double price = priceOf(call);
    if (cristals.size() != materials.size()) {
        return GearInfoPages::cristalAnswer(kNoCristal, call.player().gold, "a crystal without its material");
    }
    const CrystalPrices prices(call.world().tables());
    const auto plusStep = [&prices](int category, const GearEntry& c) { return prices.plusStep(category, c.code, c.plus); };
    if (auto refused = totalRefusal(call.player(), cristals, plusStep, price)) return *refused;
    return applyBatch(call, cristals.size(), price, [&](Player& p, size_t i, std::string& why) {
        const int verdict = GanghwaPages::cristalStepRefusal(call.world().tables(), p, cristals[i], materials[i], why);
        if (verdict == 0) GanghwaPages::stepCristal(p, cristals[i], materials[i]);
        return verdict;
    });
}

PageReply refineAll(PageCall& call) {
    const std::vector<int> cristals = uidList(call, "segong");
    const double price = priceOf(call);
    const CrystalPrices prices(call.world().tables());
    const auto refine = [&prices](int category, const GearEntry& c) { return prices.refine(category, c.code); };
    if (auto refused = totalRefusal(call.player(), cristals, refine, price)) return *refused;
    return applyBatch(call, cristals.size(), price, [&](Player& p, size_t i, std::string& why) {
        const int verdict = GearInfoPages::refineRefusal(p, cristals[i], why);
        if (verdict == 0) GearInfoPages::refineCristal(p, cristals[i]);
        return verdict;
    });
}

}  // namespace

void CrystalBatchPages::add(PageTable& table) {
    table.add(postPage("/cristalallgangwha.php", &raiseAll, Refusal::ReturnCode));
    table.add(postPage("/cristalallsegong.php", &refineAll, Refusal::ReturnCode));
}

}  // namespace gameserver
