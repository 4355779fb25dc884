/*
 * Holds a fixed table of pages, with the place in a reply where each one's verdict sits and the
 * refusals to pick from. of() finds a page's entry, and body() builds a whole reply from that
 * entry and one verdict the caller picked. Neither keeps state, so they may be called in any order
 * and any number of times.
 */
#include "RefusalVerdicts.h"

namespace {

// 10000: too little gold or diamonds, or none left; 11000: a result waits, or not matched; 100:
// no such thing or another price; 0 or a page's own: refused (the guild's founding: 5 too few
// diamonds, 2 a name taken; its shop: 7 too few points).
const RefusalVerdicts::Page kPages[] = {
    {"ganghwagearing2", "return", 0, {0}},
    {"presetsetting", "return", 0, {0}},
    {"gear_upgrade2", "returnvalue", 0, {1, 10000}},
    {"cristalsegong2", "return", 0, {100, 2, 10000}},
    {"cristalseperate2", "return", 0, {0}},
    {"ganghwaplus3", "returnvalue", 0, {100}},
    {"cristalgangwha2", "return", 0, {100, 2, 10000}},
    {"ganghwaminus2", "returnvalue", 0, {10000}},
    {"deenhance2", "return", 0, {10000}},
    {"enhance3", "returnvalue", 2, {100, 10000}},
    {"merge_stuff2", "returnvalue", 2, {10000}},
    {"ticketcheck3", "return", 0, {0}},
    {"gacha2", "return", 0, {10000}},
    {"boddary3", "return", 0, {10000}},
    {"ticketuse3", "return", 0, {10000}},
    {"caveend", "return", 0, {0}},
    {"quest3", "return", 0, {0}},
    {"tutorialbosang", "return", 0, {0}},
    {"diashop", "return", 0, {100}},
    {"diashoporvel3", "return", 0, {100, 10000}},
    {"guildapplycancle", "return", 0, {10000}},
    {"wroldguildmatching", "return", 0, {11000}},
    {"wroldguildstart", "return", 0, {2, 11000}},
    {"wroldguildend", "return", 0, {11000}},
    {"vspurerefresh2", "return", 0, {11000}},
    {"contentsuse7", "return", 0, {10000}},
    {"worldbuytiket2", "return", 0, {0}},
    {"wolrdraidstart", "return", 0, {10000}},
    {"illusion_end2", "return", 0, {10000}},
    {"chulsuc", "return", 0, {0}},
    {"guildexit4", "return", 0, {10000}},
    {"guildmarkchange", "return", 0, {10000}},
    {"worldenter3", "return", 0, {0}},
    {"levelpassget", "return", 0, {2, 3}},
    {"diause", "return", 0, {0}},
    {"worldvspurerefresh", "return", 0, {11000}},
    {"guildvsend5", "return", 0, {0}},
    {"illusion_enter4", "return", 0, {100, 101}},
    {"dailyrewardset", "return", 0, {0}},
    {"postboxget2", "return", 0, {2, 0}},
    {"cristalallsegong", "return", 0, {100, 2}},
    {"guild_donationgold", "returnvalue", 0, {1004}},
    {"skilllunupgrade", "return", 0, {0}},
    {"csdia", "return", 0, {0}},
    {"dailyrewardget", "return", 0, {0}},
    {"levelpassmyinfo", "return", 0, {0}},
    {"drahellvspureend3", "return", 0, {10000}},
    {"guildmake", "return", 1, {5, 2}},
    {"guild_usershop2", "returnvalue", 0, {7}},
};

}  // namespace

// The match is exact and case-sensitive, on the bare page name without ".php". The pointer leads
// into the static table: the caller must not free it, and it may be kept for the whole run.
const RefusalVerdicts::Page* RefusalVerdicts::of(const std::string& page) {
    for (const Page& known : kPages) {
        if (page == known.name) return &known;
    }
    return nullptr;
}

// Does not test the verdict against page.refusals; choosing a listed one is the caller's part. For
// "guildmake" (position 1) and verdict 5 the text is [{},{"return":5}].
std::string RefusalVerdicts::body(const Page& page, int verdict) {
    std::string text = "[";
    // Each filler element brings its own comma, so position 0 adds nothing and no comma is left
    // over.
    for (int i = 0; i < page.position; ++i) text += "{},";
    return text + "{\"" + page.key + "\":" + std::to_string(verdict) + "}]";
}
