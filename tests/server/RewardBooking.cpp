/*
 * Puts drawn rewards into a player's record in two passes, so that one bad entry leaves the record
 * untouched. problemOf walks the whole list and changes nothing; book then walks it again and
 * writes without checks, relying on the kinds and indexes having been accepted.
 */
#include "RewardBooking.h"

#include "CrystalPrices.h"
#include "GameRules.h"
#include "GameWorld.h"
#include "Player.h"
#include "core/REWARD_KIND.h"
#include "core/Saturate.h"

namespace gameserver {

namespace {

constexpr int kItems = 35;  // the codes of a bag's materials and of a category's gear
// The gear categories of the gear kinds 8 to 12, in kind order.
constexpr int kGearCategories[5] = {1, 3, 2, 4, 5};

bool isGear(int kind) { return kind >= REWARD_KIND_GEAR1 && kind <= REWARD_KIND_GEAR5; }
bool isCrystal(int kind) { return kind >= REWARD_KIND_CRISTAL1 && kind <= REWARD_KIND_CRISTAL5; }
// The gear list (category 1..10) a gear or crystal kind joins.
int categoryOf(int kind) {
    // Holds only for kinds that isGear or isCrystal accepts, as another kind would read outside
    // the table or name no list. The second gear kind gives category 3, the first crystal kind
    // category 6.
    return isGear(kind) ? kGearCategories[kind - REWARD_KIND_GEAR1] : 6 + (kind - REWARD_KIND_CRISTAL1);
}

std::string named(const RewardEntry& r) {
    return std::to_string(r.kind) + "_" + std::to_string(r.index) + "_" + std::to_string(r.amount);
}

// Copies of a gear item or a crystal (the crystal's step as its code) join their list while it has
// room; gear is marked found in the book.
void addItems(GameWorld& world, Player& p, int category, int code, int copies) {
    std::vector<GearEntry>& list = p.gear[static_cast<std::size_t>(category - 1)];
    // Copies beyond the list's size are dropped without an error: with 198 entries, a reward of 5
    // copies adds 2. A uid is drawn only for a copy that joins.
    for (int n = 0; n < copies && list.size() < static_cast<std::size_t>(Player::kGearListSize); ++n) {
        list.push_back(GearEntry{world.newGearUid(), code, 0, 1});
    }
    // The book has rows for the five gear categories only, so crystals (6 to 10) must leave before
    // it is indexed.
    if (category > 5) return;
    int& found = p.book[static_cast<std::size_t>(category - 1)][static_cast<std::size_t>(code - 1)];
    // Only 0 is raised, so an item already seen (2) does not turn new again.
    if (found == 0) found = 1;
}

}  // namespace

std::string RewardBooking::problemOf(const GameWorld& world, const std::vector<RewardEntry>& rewards) {
    const CrystalPrices crystals(world.tables());
    for (const RewardEntry& r : rewards) {
        // Tested before the kind, since a negative amount would take from a balance. Zero passes
        // and adds nothing.
        if (r.amount < 0) return "a reward of a negative amount, " + named(r);
        switch (r.kind) {
            case REWARD_KIND_GOLD:
            case REWARD_KIND_DIAMOND:
            case REWARD_KIND_EXP:
            case REWARD_KIND_TICKET:
            case REWARD_KIND_SWEEP_TICKET:
                // Goes on to the next reward: the index of these kinds is never used, so it is not
                // checked.
                continue;
            case REWARD_KIND_MATERIAL:
            case REWARD_KIND_MATERIAL2:
                if (r.index < 1 || r.index > kItems) return "no material " + std::to_string(r.index) + ", " + named(r);
                continue;
            default:
                break;
        }
        if (isGear(r.kind)) {
            if (r.index < 1 || r.index > kItems) return "no gear item " + std::to_string(r.index) + ", " + named(r);
        } else if (isCrystal(r.kind)) {
            if (!crystals.separation(categoryOf(r.kind), r.index)) {
                return "the crystal table holds no crystal of step " + std::to_string(r.index) + ", " + named(r);
            }
        } else {
            return "no reward of kind " + std::to_string(r.kind) + " is booked, " + named(r);
        }
    }
    return {};
}

void RewardBooking::book(GameWorld& world, Player& p, const std::vector<RewardEntry>& rewards, std::int64_t now) {
    for (const RewardEntry& r : rewards) {
        // Worked out for each kind but used only by the two material cases. For the others an
        // index of 0 wraps to a huge value that is never read.
        const auto at = static_cast<std::size_t>(r.index - 1);
        switch (r.kind) {
            case REWARD_KIND_MATERIAL: p.bag1[at] = Saturate::add(p.bag1[at], r.amount); break;
            case REWARD_KIND_MATERIAL2: p.bag2[at] = Saturate::add(p.bag2[at], r.amount); break;
            case REWARD_KIND_GOLD: p.gold += r.amount; break;
            case REWARD_KIND_DIAMOND: p.diamonds = Saturate::add(p.diamonds, r.amount); break;
            case REWARD_KIND_EXP: GameRules::addXp(p, r.amount, now); break;
            case REWARD_KIND_TICKET: GameRules::addTickets(p, r.amount, now); break;
            case REWARD_KIND_SWEEP_TICKET: p.sweepTickets = Saturate::add(p.sweepTickets, r.amount); break;
            // Takes whatever is left as gear or a crystal, which holds because problemOf refuses
            // all other kinds.
            default: addItems(world, p, categoryOf(r.kind), r.index, r.amount); break;
        }
    }
}

}  // namespace gameserver
