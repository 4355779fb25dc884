/*
 * Carries a run's standing from one process to the next as plain text, one line per item, each
 * beginning with a word that names it. write() and read() are two halves of one format, so a word
 * added to one needs its counterpart in the other. Names that may hold blanks stand last on their
 * line and are stripped of line breaks first. read() passes over words it does not know and leaves
 * the defaults for lines that are absent; only the wall clock is required.
 */
#include "RestartState.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// A name kept on a line of its own ends the line: it may hold spaces, never a line break.
std::string oneLine(const std::string& text) {
    // One way only: a break becomes a space and is not restored by read().
    std::string out = text;
    for (char& c : out) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return out;
}

// A field of a line whose fields stand a tab apart.
std::string oneField(const std::string& text) {
    // A tab left inside a field would be taken by read() for the border between two fields.
    std::string out = oneLine(text);
    for (char& c : out) {
        if (c == '\t') c = ' ';
    }
    return out;
}

}  // namespace

// Replaces an earlier file whole. False when opening, writing or flushing failed.
bool RestartState::write(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    char clock[64];
    // Keeps milliseconds. A stream's default six digits would turn 1700000000.123 into 1.7e+09.
    std::snprintf(clock, sizeof clock, "%.3f", startedAt);
    // The balances to the last unit: a stream's six digits would read a player's millions back short.
    char gold[64];
    char diamonds[64];
    // Seventeen significant digits bring any double back unchanged through strtod.
    std::snprintf(gold, sizeof gold, "%.17g", serverGold);
    std::snprintf(diamonds, sizeof diamonds, "%.17g", serverDiamonds);
    out << "step " << step << "\nline " << line << "\nwall " << wall << "\nstarted " << clock << "\nrestarts " << restarts
        << "\nreinstall " << reinstall << "\nplant-done " << plantDone << "\nserver-gold " << gold
        << "\nserver-diamonds " << diamonds << "\ntutorial " << tutorial << "\nkept " << kept << "\nclean " << clean
        << "\nrandom " << random << "\nupsets-random " << upsetsRandom << "\n";
    // With no counts the line is the bare word, which read() turns into an empty list again.
    out << "upset-counts";
    for (const long count : upsetCounts) out << " " << count;
    out << "\n";
    for (const auto& [count, key] : taps) out << "tap " << count << " " << oneLine(key) << "\n";
    for (const auto& [at, name] : reached) out << "reached " << at << " " << oneLine(name) << "\n";
    // The six counts come in the order read() takes them, and the page name last.
    for (const auto& [page, c] : pages) {
        out << "page " << c.sent << " " << c.answered << " " << c.failed << " " << c.retried << " " << c.pressedOver << " "
            << c.answeredAfterFailing << " " << oneLine(page) << "\n";
    }
    // The screen, the text and the evidence a tab apart: each may hold blanks.
    for (const ReadableTexts::Met& met : textsMet) {
        out << "text-met " << met.times << " " << oneField(met.known.screen) << "\t" << oneField(met.known.text) << "\t"
            << oneField(met.evidence) << "\n";
    }
    // Brings a write error still hidden in the buffer into the stream's state before that state is
    // returned; the destructor would drop it.
    out.flush();
    return static_cast<bool>(out);
}

std::optional<RestartState> RestartState::read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    RestartState state;
    std::string text;
    while (std::getline(in, text)) {
        // A line without a blank is all word, with an empty rest.
        const std::size_t space = text.find(' ');
        const std::string word = text.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : text.substr(space + 1);
        // Text that is no number reads as 0. Whole numbers pass exactly through a double up to
        // 2^53.
        const auto number = [&rest] { return std::strtod(rest.c_str(), nullptr); };
        // "<count> <name>": the name runs to the line's end.
        const auto counted = [&rest] {
            // "3 Shop button" gives 3 and "Shop button": only the first blank divides.
            const std::size_t gap = rest.find(' ');
            return std::pair<long, std::string>(std::strtol(rest.c_str(), nullptr, 10),
                                                gap == std::string::npos ? std::string() : rest.substr(gap + 1));
        };
        if (word == "step") state.step = static_cast<long>(number());
        else if (word == "line") state.line = static_cast<int>(number());
        else if (word == "wall") state.wall = std::strtoll(rest.c_str(), nullptr, 10);
        else if (word == "started") state.startedAt = number();
        else if (word == "restarts") state.restarts = static_cast<int>(number());
        else if (word == "reinstall") state.reinstall = number() != 0;
        else if (word == "plant-done") state.plantDone = number() != 0;
        else if (word == "server-gold") state.serverGold = number();
        else if (word == "server-diamonds") state.serverDiamonds = number();
        else if (word == "tutorial") state.tutorial = static_cast<int>(number());
        else if (word == "kept") state.kept = static_cast<int>(number());
        else if (word == "clean") state.clean = number() != 0;
        else if (word == "random") state.random = rest;
        else if (word == "upsets-random") state.upsetsRandom = rest;
        else if (word == "upset-counts") {
            std::istringstream counts(rest);
            for (long count = 0; counts >> count;) state.upsetCounts.push_back(count);
        }
        else if (word == "tap") state.taps.push_back(counted());
        else if (word == "reached") state.reached.push_back(counted());
        else if (word == "page") {
            std::istringstream fields(rest);
            PageWays::Counts c;
            fields >> c.sent >> c.answered >> c.failed >> c.retried >> c.pressedOver >> c.answeredAfterFailing;
            std::string page;
            // get() takes just the one blank after the last count, so blanks that begin a name
            // survive. If a count was unreadable the stream has already failed, and the line is
            // skipped.
            if (fields.get() == ' ' && std::getline(fields, page)) state.pages[page] = c;
        } else if (word == "text-met") {
            const std::pair<long, std::string> times = counted();
            const std::size_t first = times.second.find('\t');
            // A missing first tab is passed on as npos, so the one test below covers both tabs.
            const std::size_t second = first == std::string::npos ? first : times.second.find('\t', first + 1);
            if (second == std::string::npos) continue;
            ReadableTexts::Met met;
            met.times = times.first;
            // For "2 Shop\tabc\tlog" the tabs stand at 4 and 8 of the part after the count, which
            // gives "Shop", "abc" and "log".
            met.known.screen = times.second.substr(0, first);
            met.known.text = times.second.substr(first + 1, second - first - 1);
            met.evidence = times.second.substr(second + 1);
            state.textsMet.push_back(std::move(met));
        }
    }
    // The default is 0, so an absent, unreadable or negative clock all end here.
    if (state.wall <= 0) {
        error = path + " holds no clock (\"wall\")";
        return std::nullopt;
    }
    return state;
}
