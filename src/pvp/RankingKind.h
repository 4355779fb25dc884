#pragma once

#include "engine/base/Color.h"
#include "pvp/RANKING_KIND.h"

// How a ranking's record column is written: the text of a key used as a format (null: the value
// alone), whether the value carries separators, the font (language font or "fonts/nanum.otf"),
// whether it shrinks to 200 and its colour. `shown` false: no record at all.
struct RankingRecordStyle {
    bool shown = false;
    const char* format = nullptr;
    bool separators = true;
    bool nanum = false;
    bool shrink = false;
    engine::Color3B colour{255, 0, 0};
};

// One row of the ranked contents' table: the rank code of the local rank request and the texts
// that the ranking list, the all-contents popup and the player sheet show for the kind. A null
// key stands for no text; a null cross-server key for the local one.
struct RankingKindRow {
    int kind = RANKING_NONE;
    int rankCode = 0;
    // RankingPopup
    const char* listTitle = nullptr;
    const char* listWorldTitle = nullptr;
    const char* listTitleSecond = nullptr;  // after the title and a blank (the tower's lists)
    int titleLetters = 0;
    const char* listCaption = nullptr;
    const char* listWorldCaption = nullptr;
    RankingRecordStyle listRecord;
    RankingRecordStyle listWorldRecord;
    // AllRankingPopup
    const char* allName = nullptr;
    const char* allWorldName = nullptr;
    const char* allNameSecond = nullptr;  // after the name and a blank
    const char* allCaption = nullptr;
    const char* allWorldCaption = nullptr;
    RankingRecordStyle allRecord;
    RankingRecordStyle allWorldRecord;
    // RankInformationScene
    const char* sheetTitle = nullptr;
    const char* sheetWorldTitle = nullptr;  // in the cross-server town (lobby mode 1)
    int headerLayout = 0;                   // 1: the skill-power row shows
    const char* sheetRecord = nullptr;
    const char* sheetWorldRecord = nullptr;
};

class RankingKind final {
public:
    // The kind's row; an empty row (no texts, code 0) for a kind outside 1 to 9.
    static const RankingKindRow& of(int kind);
    // The arenas' kinds, whose sheets show the arena values.
    static bool arena(int kind) { return kind == RANKING_ARENA || kind == RANKING_PURE_ARENA; }

    RankingKind() = delete;
};
