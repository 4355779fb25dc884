/*
 * Builds the table of ranked contents once and hands out its rows by kind number. Small constexpr
 * helpers make the record styles, row() starts a row with its kind and rank code, and build() sets
 * the text keys a kind has and leaves the rest null. RankingKind::of keeps the finished table in a
 * function static, so callers get a reference that they may hold on to. A kind outside the table
 * gets a shared empty row rather than an error.
 */
#include "pvp/RankingKind.h"

#include <array>

namespace {

using engine::Color3B;

constexpr Color3B kRed(255, 0, 0);
constexpr Color3B kArenaRed(255, 35, 35);
constexpr Color3B kSoftRed(255, 60, 60);
constexpr Color3B kGreen(0, 255, 0);

// Leaves shown false, so RankingListView::drawRecord hides the label and writes nothing into it.
constexpr RankingRecordStyle none() { return {}; }
// The braces follow the field order of RankingRecordStyle: shown, format, separators, nanum,
// shrink, colour. Three bools stand side by side, so swapping those fields in the struct would
// still compile here, with another meaning.
constexpr RankingRecordStyle formatted(const char* key, Color3B colour, bool shrink = false) {
    return {true, key, true, false, shrink, colour};
}
// With a null format, recordText returns the number alone.
constexpr RankingRecordStyle plain(Color3B colour, bool shrink = false) { return {true, nullptr, true, false, shrink, colour}; }
constexpr RankingRecordStyle nanum(Color3B colour) { return {true, nullptr, true, true, false, colour}; }
// The tower's floors: the number as it stands, without separators.
constexpr RankingRecordStyle floors() { return {true, "globalstr1743", false, false, false, kRed}; }

// Everything but the kind and the code keeps the struct's defaults: null keys, and record styles
// whose shown is false.
RankingKindRow row(int kind, int code) {
    RankingKindRow r;
    r.kind = kind;
    r.rankCode = code;
    return r;
}

// Slots 1 to 7 are written as plain numbers while lookups go by kind, so each number has to equal
// the constant passed to row() beside it. Slot 0 stays a default row that RankingKind::of does not
// hand out.
std::array<RankingKindRow, 10> build() {
    std::array<RankingKindRow, 10> t{};
    {
        RankingKindRow& r = t[1] = row(RANKING_ARENA, 4);
        r.listTitle = "globalstr163";
        // The letters at the start of the participants line that RankingPopup::buildCount colours
        // as the title. It has to change together with the length of the title's text.
        r.titleLetters = 5;
        r.listCaption = "globalstr1663";
        r.listWorldCaption = "globalstr1966";
        r.listRecord = formatted("globalstr1295", kArenaRed, true);
        r.listWorldRecord = plain(kArenaRed, true);
        r.allName = "globalstr163";
        r.allCaption = "globalstr1663";
        r.allWorldCaption = "globalstr1966";
        r.allRecord = formatted("globalstr1295", kArenaRed);
        r.allWorldRecord = nanum(kSoftRed);
        r.sheetTitle = "globalstr163";
        r.sheetWorldTitle = "globalstr1968";
        r.headerLayout = 1;
    }
    {
        RankingKindRow& r = t[2] = row(RANKING_PURE_ARENA, 5);
        r.listTitle = "globalstr164";
        r.titleLetters = 8;
        r.listCaption = "globalstr1663";
        r.listWorldCaption = "globalstr1970";
        r.listRecord = formatted("globalstr1295", kArenaRed, true);
        r.listWorldRecord = plain(kArenaRed, true);
        r.allName = "globalstr164";
        r.allCaption = "globalstr1663";
        r.allWorldCaption = "globalstr1970";
        r.allRecord = formatted("globalstr1295", kArenaRed);
        r.allWorldRecord = nanum(kSoftRed);
        r.sheetTitle = "globalstr164";
        r.sheetWorldTitle = "globalstr1969";
        r.headerLayout = 0;
    }
    {
        RankingKindRow& r = t[3] = row(RANKING_TOWER_DEFENCE, 3);
        r.listTitle = "globalstr1303";
        r.listWorldTitle = "globalstr1993";
        r.titleLetters = 6;
        // The local caption key stays null for this kind, so the local list's captions are empty.
        r.listWorldCaption = "globalstr1210";
        r.listRecord = nanum(kGreen);
        r.listWorldRecord = nanum(kGreen);
        r.allName = "globalstr165";
        r.allWorldName = "globalstr1993";
        r.allCaption = "globalstr1253";
        r.allWorldCaption = "globalstr1210";
        r.allRecord = formatted("globalstr171", kRed);
        r.allWorldRecord = nanum(kSoftRed);
        r.sheetTitle = "globalstr165";
        r.sheetWorldTitle = "globalstr1993";
        r.headerLayout = 1;
        r.sheetRecord = "globalstr866";
        r.sheetWorldRecord = "globalstr867";
    }
    {
        RankingKindRow& r = t[4] = row(RANKING_DRAGON, 7);
        r.listTitle = "globalstr166";
        r.listWorldTitle = "globalstr2063";
        r.titleLetters = 8;
        r.listCaption = "globalstr1210";
        r.listWorldCaption = "globalstr1210";
        r.listRecord = nanum(kSoftRed);
        r.listWorldRecord = nanum(kSoftRed);
        r.allName = "globalstr166";
        r.allWorldName = "globalstr2063";
        r.allCaption = "globalstr1210";
        r.allWorldCaption = "globalstr1210";
        r.allRecord = nanum(kSoftRed);
        r.allWorldRecord = nanum(kSoftRed);
        r.sheetTitle = "globalstr166";
        r.headerLayout = 1;
        r.sheetRecord = "globalstr867";
        r.sheetWorldRecord = "globalstr867";
    }
    {
        RankingKindRow& r = t[5] = row(RANKING_HELL, 6);
        r.listTitle = "globalstr167";
        r.titleLetters = 6;
        r.listCaption = "globalstr1210";
        r.listWorldCaption = "globalstr1210";
        r.listRecord = formatted("globalstr172", kRed);
        r.listWorldRecord = formatted("globalstr172", kRed);
        r.allName = "globalstr167";
        r.allCaption = "globalstr1210";
        r.allRecord = formatted("globalstr172", kRed);
        r.allWorldRecord = none();
        r.sheetTitle = "globalstr167";
        r.headerLayout = 1;
        r.sheetRecord = "globalstr868";
        r.sheetWorldRecord = "globalstr868";
    }
    {
        // The list fields stay at their defaults for this kind; only the all-contents and sheet
        // fields are set.
        RankingKindRow& r = t[6] = row(RANKING_SIXTH, 2);
        r.allName = "globalstr168";
        r.allCaption = "globalstr1342";
        r.allRecord = formatted("globalstr173", kRed);
        r.sheetTitle = "globalstr168";
        r.headerLayout = 1;
        r.sheetRecord = "globalstr869";
        r.sheetWorldRecord = "globalstr869";
    }
    {
        RankingKindRow& r = t[7] = row(RANKING_SEVENTH, 1);
        r.allName = "globalstr169";
        r.allCaption = "globalstr1209";
        r.allWorldCaption = "globalstr1209";
        r.allRecord = nanum(kRed);
        r.allWorldRecord = nanum(kRed);
        r.sheetTitle = "globalstr864";
        r.headerLayout = 1;
        r.sheetRecord = "globalstr870";
        r.sheetWorldRecord = "globalstr870";
    }
    // Both kinds share one body and differ in the code and in the keys chosen by first. The slot
    // is the constant itself, which therefore has to lie within the ten slots.
    for (int kind : {RANKING_TOWER_FIRST, RANKING_TOWER_SECOND}) {
        const bool first = kind == RANKING_TOWER_FIRST;
        RankingKindRow& r = t[kind] = row(kind, first ? 8 : 9);
        r.listTitle = "globalstr1738";
        // A second title makes RankingPopup::makeControls join the two texts with a blank, in
        // place of the globalstr871 text filled with the title.
        r.listTitleSecond = first ? "globalstr1375" : "globalstr1750";
        r.titleLetters = 6;
        r.listCaption = first ? "globalstr1747" : "globalstr1765";
        // Needed although it equals the local key: RankingPopup::valueFunction takes one caption
        // key or the other, with no fallback between them.
        r.listWorldCaption = r.listCaption;
        r.listRecord = floors();
        r.listWorldRecord = floors();
        r.allName = "globalstr1738";
        r.allNameSecond = "globalstr1750";
        r.allCaption = "globalstr1765";
        r.allRecord = floors();
        r.sheetWorldTitle = first ? nullptr : "globalstr1991";
    }
    return t;
}

}  // namespace

// The table is built on the first call. The range test comes before the cast, so a negative kind
// gets the empty row instead of turning into a huge index.
const RankingKindRow& RankingKind::of(int kind) {
    static const std::array<RankingKindRow, 10> table = build();
    static const RankingKindRow empty;
    return kind >= 1 && kind <= 9 ? table[static_cast<std::size_t>(kind)] : empty;
}
