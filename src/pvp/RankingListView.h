#pragma once

#include <string>
#include <utility>
#include <vector>

#include "pvp/RankingKind.h"
#include "pvp/RankingRows.h"
#include "ui/ScrollRect.h"
#include "ui/StaleRows.h"

namespace engine {
class Label;
class Layer;
class Node;
class Sprite;
}  // namespace engine

class RankingListLayer;

// The 51 rows of a ranking list inside their 755 x 6690 content layer, as the ranking list and
// the all-contents popup draw them: row k's frame at (0, base - 130k), the face, level, nickname,
// rank, record, caption and server line, the badges of rows 1 to 3, the player's rank line on
// row 0 and the cover over a touched row. Row 0 is built with the layer, every other row when it
// comes into view or a few a frame after, and then kept; a fill remembers what it was given and
// draws the rows in view at once, the others as they are built or over the next frames.
class RankingListView final {
public:
    static constexpr int kRows = RankingRows::kRows;
    static constexpr float kWidth = 755.f;
    static constexpr float kHeight = 6690.f;
    static constexpr int kRowStep = 130;
    // The content offset that shows the top of the list in the 579-high view.
    static constexpr float kTopOffset = -6111.f;
    static constexpr float kViewHeight = 579.f;

    // Builds the layer and the rows; `base` is row 0's y.
    void build(int base);
    // The two halves of build, for an owner that makes its parts over frames: the layer with
    // the tick that draws the rows (its place among the owner's ticks is kept from here), then
    // row 0 and the cover of a touched row.
    void makeLayer(int base);
    void buildFirstRow();

    // Nickname, level, rank and face of every row.
    void fillRows(const RankingRows& rows);
    // The record of every row in the style; a style not shown hides the record.
    void fillRecords(const RankingRows& rows, const RankingRecordStyle& style);
    // The caption of every row (an empty key: empty), shrinking below 200.
    void fillCaptions(const char* key);
    // The server lines of rows 1 to 50 ("globalstr1967" with the server), or none.
    void fillServers(const RankingRows& rows, bool shown);
    // The player's rank line: "-" below 1, else with separators; across servers from 9999999
    // on the text of "globalstr684".
    void fillOwnRank(int ownRank, bool world);
    // True once every row shows what the fills gave last.
    bool rowsDrawn() const;
    // Fills between these draw the rows in view once, at drawHeld, with all they gave; until
    // then the list draws nothing on its own. The frame that draws the last held row draws no
    // other.
    void holdDrawing() { drawingHeld = true; }
    void drawHeld();
    // Draws at most `rows` of the held rows in view; true (and no longer held) once none is left.
    bool drawHeld(int rows);
    // The rows out of view drawn a frame beyond those in view (two unless told): a row costs
    // about as much as a quarter of the popup's own frame.
    void setRowsPerFrame(int rows) { rowsPerFrame = rows; }
    // The owner's replies (request codes): on a frame one of them has come in, the owner takes it
    // (a sheet pushed, the rows filled again) and the rows out of view wait for the next frame.
    void setOwnReplies(std::vector<int> codes) { ownReplies = std::move(codes); }

    // The row 1 to 50 whose rectangle holds the point of list content coordinates, or 0.
    int rowAt(const ScrollRect& point) const;
    void highlight(int row);
    void hideHighlight();

    static std::string facePicture(int head);
    // The record text of a style: the value with or without separators, in the key's format.
    static std::string recordText(int64_t record, const RankingRecordStyle& style);
    // The same with the style's format text already looked up.
    static std::string recordText(int64_t record, const RankingRecordStyle& style, const std::string& format);

    int base = 0;
    ScrollRect rowRect[kRows];
    engine::Layer* listLayer = nullptr;
    engine::Sprite* rowHighlight = nullptr;
    engine::Sprite* rankMarks[3] = {};
    engine::Sprite* rowFrames[kRows] = {};
    engine::Sprite* levelFrames[kRows] = {};
    engine::Sprite* rowFaces[kRows] = {};
    engine::Label* nameLabels[kRows] = {};
    engine::Label* rankLabels[kRows] = {};
    engine::Label* levelLabels[kRows] = {};
    engine::Label* recordLabels[kRows] = {};
    engine::Label* captionLabels[kRows] = {};
    engine::Label* serverLabels[kRows] = {};
    engine::Label* ownRankLabel = nullptr;

private:
    void buildRow(int k);
    // Marks every row for drawing and draws those in view.
    void markStale();
    void drawRowsInView();
    // Each frame: the rows in view, then a few more down from the top.
    void drawStep();
    void drawRow(int k);
    void drawNames(int k);
    void drawRecord(int k);
    void drawServer(int k);
    // The text of a key as this list last looked it up in the language shown: every tab's fills
    // ask for the same few, each a search of the language's table.
    const std::string& textOf(const char* key);

    RankingListLayer* rowLayer = nullptr;
    std::vector<std::pair<std::string, std::string>> textsLookedUp;
    int textsLanguage = -1;
    StaleRows<kRows> rowStale;
    // What the fills gave last, and which have run.
    RankingRows shownRows;
    // Only the column each of these fills draws: a whole copy of the rows costs their names.
    int64_t recordValues[kRows] = {};
    int serverValues[kRows] = {};
    RankingRecordStyle recordStyle;
    std::string captionText;
    std::string ownRankCaption;
    std::string rankFormat;
    std::string recordFormat;
    std::string serverFormat;
    bool serversShown = false;
    bool namesFilled = false;
    bool recordsFilled = false;
    bool captionsFilled = false;
    bool serversFilled = false;
    bool drawingHeld = false;
    bool stepRests = false;
    int rowsPerFrame = 2;
    std::vector<int> ownReplies;
};
