/*
 * Draws the rows of a ranking list lazily from stored fills. Each fill of a column keeps what it
 * is given, raises its own flag and marks the rows stale; drawRow then builds a row's nodes if it
 * has none and writes the parts whose flags are up. Rows in view are drawn at once unless drawing
 * is held, and drawStep, ticking on the list layer, brings in the rest. makeLayer has to run first
 * and buildFirstRow second, since the fills and touch queries rely on the layer, row 0 and the
 * cover.
 */
#include "pvp/RankingListView.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "battle/ResultCardRules.h"
#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "pvp/ListPopupChores.h"
#include "pvp/RankingListLayer.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

const Color4B kBlack(0, 0, 0, 255);
const Color3B kRankBlue(169, 196, 239);
const Color3B kCaption(235, 235, 235);
const Color3B kYellow(255, 255, 0);
const Color3B kLevel(255, 60, 0);
constexpr int kChinese = 1;
constexpr int kWorldUnranked = 9999998;

GameManager* gm() { return GameManager::getInstance(); }
std::string text(const char* key) { return key ? gm()->getLanguageString(key) : std::string(); }
std::string font() { return gm()->getLanguageString3(); }

void outlineAndShadow(engine::Label* label, int outline = 1) { ListPopupChores::outlineAndShadow(label, outline); }

engine::Label* label(engine::Node* parent, int z, float x, float y, const Vec2& anchor) {
    engine::Label* made = engine::Label::createWithTTF("", font(), 24.f);
    made->setAnchorPoint(anchor);
    made->setPosition(Vec2(x, y));
    parent->addChild(made, z);
    return made;
}

std::string separated(int64_t value) { return ListPopupChores::separated(value); }

}  // namespace

void RankingListView::build(int rowZeroY) {
    makeLayer(rowZeroY);
    buildFirstRow();
}

void RankingListView::makeLayer(int rowZeroY) {
    base = rowZeroY;
    rowLayer = RankingListLayer::create(static_cast<float>(kRowStep), kViewHeight);
    listLayer = rowLayer;
    listLayer->setContentSize(engine::Size(kWidth, kHeight));
    listLayer->setAnchorPoint(Vec2(0.f, 0.f));
    for (int k = 0; k < kRows; ++k) {
        // With base 6509, row 1 lies at 6379 and row 50 at 9, so the whole list stays above the
        // content's lower edge. The rectangle is 120 high against a step of 130, which leaves a
        // strip of 10 between rows.
        rowRect[k] = ScrollRect{0, base - kRowStep * k, static_cast<int32_t>(kWidth), 120};
    }
    rowStale.markAll();
    // The callback holds a bare this, so the view has to outlive the scheduled tick.
    listLayer->schedule([this](float) { drawStep(); }, "rankingRows");
}

void RankingListView::buildFirstRow() {
    // Row 0 holds the player's line and what the popups add to it; the others are built when
    // they come into view or a few a frame after.
    buildRow(0);
    ownRankLabel = label(rowFrames[0], 12, 243.f, 27.f, Vec2(0.f, 0.f));
    // One cover serves the whole list: it is a child of the layer, above the frames (10 against
    // 4), and highlight moves it to the touched row.
    rowHighlight = engine::Sprite::create("ButtonCover/rankingframecover.png");
    rowHighlight->setAnchorPoint(Vec2(0.f, 0.f));
    rowHighlight->setVisible(false);
    listLayer->addChild(rowHighlight, 10);
}

// Runs once for a row; afterwards its nodes are reused. Only what no fill changes is settled here,
// and the draw methods write the rest.
void RankingListView::buildRow(int k) {
    engine::Sprite* frame =
        engine::Sprite::create(k == 0 ? "Popup/allrankingframe2.png" : "Popup/allrankingframe.png");
    frame->setAnchorPoint(Vec2(0.f, 0.f));
    frame->setPosition(Vec2(static_cast<float>(rowRect[k].x), static_cast<float>(rowRect[k].y)));
    listLayer->addChild(frame, 4);
    rowFrames[k] = frame;
    // From here on the layer can skip this frame while it lies outside the view.
    rowLayer->setRow(k, frame);

    rowFaces[k] = engine::Sprite::create();
    rowFaces[k]->setAnchorPoint(Vec2(0.f, 0.f));
    rowFaces[k]->setPosition(Vec2(105.f, 3.f));
    frame->addChild(rowFaces[k], 1);
    levelFrames[k] = engine::Sprite::create("MainScene/lvframe.png");
    levelFrames[k]->setAnchorPoint(Vec2(0.f, 0.f));
    levelFrames[k]->setPosition(Vec2(183.f, 16.f));
    frame->addChild(levelFrames[k], 2);

    rankLabels[k] = label(frame, 3, 52.f, 58.f, Vec2(0.5f, 0.5f));
    recordLabels[k] = label(frame, 3, 607.f, 28.f, Vec2(0.5f, 0.f));
    captionLabels[k] = label(frame, 3, 606.f, 76.f, Vec2(0.5f, 0.5f));
    captionLabels[k]->setColor(kCaption);
    captionLabels[k]->enableShadow(kBlack, engine::Size(2.f, -2.f));
    levelLabels[k] = label(frame, 5, 207.f, 39.f, Vec2(0.5f, 0.5f));
    // Row 0's nickname stands higher, which leaves room for the player's rank line at 27.
    nameLabels[k] = label(frame, 5, 322.f, k == 0 ? 57.f : 44.f, Vec2(0.5f, 0.f));
    serverLabels[k] = label(frame, 10, 243.f, 10.f, Vec2(0.f, 0.f));
    serverLabels[k]->setColor(kYellow);
    outlineAndShadow(serverLabels[k]);
    serverLabels[k]->setVisible(false);
    // Rows 1 to 3 use slots 0 to 2 of rankMarks; drawNames hides their rank text, so the badge
    // stands alone.
    if (k >= 1 && k <= 3) {
        const std::string badge = "Popup/rankingmark" + std::to_string(k) + ".png";
        rankMarks[k - 1] = engine::Sprite::create(badge);
        rankMarks[k - 1]->setAnchorPoint(Vec2(0.f, 0.f));
        rankMarks[k - 1]->setPosition(Vec2(19.f, 33.f));
        frame->addChild(rankMarks[k - 1], 3);
    }
}

bool RankingListView::rowsDrawn() const {
    return rowStale.allDrawn();
}

// While drawing is held, several fills only mark the rows and are drawn together later. Without
// the hold, each fill redraws the rows in view by itself.
void RankingListView::markStale() {
    rowStale.markAll();
    if (!drawingHeld) drawRowsInView();
}

// The limit equals the number of rows, so none can be left over and the hold ends with this call.
void RankingListView::drawHeld() { drawHeld(kRows); }

// Rows beyond the limit are passed over without drawRow, which is what clears their mark, so the
// next call finds them again. Five stale rows at two a call give false, false, true. The limit has
// to be at least 1: with 0, a stale row in view would keep the hold on for good.
bool RankingListView::drawHeld(int rows) {
    const float low = -listLayer->getPositionY();
    int drawn = 0;
    bool left = false;
    rowStale.drawInView(rowRect, low, low + kViewHeight, [&](int k) {
        if (drawn == rows) {
            left = true;
            return;
        }
        drawRow(k);
        ++drawn;
    });
    if (left) return false;
    drawingHeld = false;
    stepRests = true;
    return true;
}

void RankingListView::drawRowsInView() {
    // The layer is the scroll view's container: its position is the content offset.
    const float low = -listLayer->getPositionY();
    const float high = low + kViewHeight;
    rowStale.drawInView(rowRect, low, high, [this](int k) { drawRow(k); });
}

// The order sets the priorities: a hold stops everything, the rest after a hold uses up one tick,
// rows in view come next, and rows out of view only follow if no reply of the owner is waiting.
void RankingListView::drawStep() {
    if (drawingHeld) return;
    if (stepRests) {
        stepRests = false;
        return;
    }
    drawRowsInView();
    for (const int code : ownReplies) {
        if (ListPopupChores::answered(code)) return;
    }
    rowStale.drawNext(rowsPerFrame, [](int) { return 1; }, [this](int k) { drawRow(k); });
}

// A row may be drawn many frames after the fill, so its parts come from the stored copies. A part
// whose fill has not run is skipped; that fill marks the row again when it comes.
void RankingListView::drawRow(int k) {
    rowStale.clear(k);
    if (!rowFrames[k]) buildRow(k);
    if (namesFilled) drawNames(k);
    if (recordsFilled) drawRecord(k);
    if (captionsFilled) ResultCardRules::fitLabel(captionLabels[k], captionText, font(), 24.f, 200.f);
    if (serversFilled) drawServer(k);
}

// Heads below 1 share picture 1, and head 28 has a second picture in one language.
std::string RankingListView::facePicture(int head) {
    if (head < 1) return "Face/1.png";
    if (head == 28 && gm()->language == kChinese) return "Face/28_2.png";
    return "Face/" + std::to_string(head) + ".png";
}

std::string RankingListView::recordText(int64_t record, const RankingRecordStyle& style) {
    return recordText(record, style, text(style.format));
}

std::string RankingListView::recordText(int64_t record, const RankingRecordStyle& style, const std::string& format) {
    // A value beyond the int range would be cut by the cast, so it goes into the format as text:
    // 5000000000 is passed as a string, 1234 as an int.
    if (!style.separators) {
        // The plain number goes into an integer placeholder.
        const bool fits = record >= INT32_MIN && record <= INT32_MAX;
        if (!style.format) return std::to_string(record);
        if (fits) return TextFormat::fill(format, {static_cast<int>(record)});
        return TextFormat::fill(format, {std::to_string(record)});
    }
    const std::string value = separated(record);
    // The null test is on the style's key, not on the looked-up text, so format is not read for a
    // style without a key.
    return style.format ? TextFormat::fill(format, {value}) : value;
}

void RankingListView::fillRows(const RankingRows& rows) {
    shownRows = rows;
    // The texts every row shares, looked up once a fill rather than once a row.
    ownRankCaption = textOf("globalstr160");
    rankFormat = textOf("globalstr170");
    namesFilled = true;
    markStale();
}

void RankingListView::drawNames(int k) {
    const int language = gm()->language;
    // This size is only for row 0's caption; the other rows' rank texts start at 40 and are fitted
    // to a width of 90.
    const float ownSize = language == 23 || language == 24 ? 20.f : (language == 11 || language == 5 ? 17.f : 30.f);
    const RankingRows& rows = shownRows;
    nameLabels[k]->initWithTTF(rows.names[k], "fonts/nicknamefont.otf", rows.names[k].size() > 8 ? 22.f : 25.f);
    outlineAndShadow(nameLabels[k]);
    levelLabels[k]->initWithTTF(std::to_string(rows.levels[k]), "fonts/nanum.otf", 24.f);
    levelLabels[k]->setColor(kLevel);
    levelLabels[k]->enableOutline(Color4B(0, 0, 0, 130), 2);
    if (k == 0) {
        rankLabels[k]->initWithTTF(ownRankCaption, font(), ownSize);
    } else {
        ResultCardRules::fitLabel(rankLabels[k], TextFormat::fill(rankFormat, {k}), font(), 40.f, 90.f);
    }
    outlineAndShadow(rankLabels[k], 2);
    rankLabels[k]->setColor(kRankBlue);
    rankLabels[k]->setVisible(k < 1 || k > 3);
    rowFaces[k]->initWithFile(facePicture(rows.heads[k]));
    rowFaces[k]->setAnchorPoint(Vec2(0.f, 0.f));
    rowFrames[k]->setAnchorPoint(Vec2(0.f, 0.f));
}

// The style is copied with its format pointer, which drawRecord tests for null later, so the key
// has to outlive the list; the table's string literals do.
void RankingListView::fillRecords(const RankingRows& rows, const RankingRecordStyle& style) {
    std::copy(std::begin(rows.records), std::end(rows.records), recordValues);
    recordStyle = style;
    recordFormat = textOf(style.format);
    recordsFilled = true;
    markStale();
}

void RankingListView::drawRecord(int k) {
    const RankingRecordStyle& style = recordStyle;
    engine::Label* record = recordLabels[k];
    // Set both ways on each draw, so a label hidden by one style comes back when a later fill
    // shows records.
    record->setVisible(style.shown);
    if (!style.shown) return;
    const std::string words = recordText(recordValues[k], style, recordFormat);
    const std::string face = style.nanum ? std::string("fonts/nanum.otf") : font();
    if (style.shrink) {
        ResultCardRules::fitLabel(record, words, face, 24.f, 200.f);
    } else {
        record->initWithTTF(words, face, 24.f);
    }
    record->setColor(style.colour);
    outlineAndShadow(record);
}

void RankingListView::fillCaptions(const char* key) {
    captionText = textOf(key);
    captionsFilled = true;
    markStale();
}

void RankingListView::fillServers(const RankingRows& rows, bool shown) {
    std::copy(std::begin(rows.servers), std::end(rows.servers), serverValues);
    serversShown = shown;
    serverFormat = textOf("globalstr1967");
    serversFilled = true;
    markStale();
}

void RankingListView::drawServer(int k) {
    serverLabels[k]->setVisible(serversShown && k > 0);
    if (!serversShown || k == 0) return;
    ResultCardRules::fitLabel(serverLabels[k], TextFormat::fill(serverFormat, {separated(serverValues[k])}),
                              font(), 24.f, 200.f);
}

// Writes its label directly, outside the stale marks and the hold, so row 0 has to be built
// already. A rank of 0 gives a dash. Across servers 9999998 is still written as a number and
// 9999999 becomes the other text; in the local list both are numbers.
void RankingListView::fillOwnRank(int ownRank, bool world) {
    std::string words = TextFormat::fill(textOf("globalstr174"), {ownRank < 1 ? std::string("-") : separated(ownRank)});
    if (world && ownRank > kWorldUnranked) words = textOf("globalstr684");
    ownRankLabel->initWithTTF(words, font(), 18.f);
    ownRankLabel->setColor(kYellow);
    outlineAndShadow(ownRankLabel);
}

// The reference holds only until the next call: adding an entry may move the vector's strings, and
// a change of language clears them. Callers that keep the text copy it.
const std::string& RankingListView::textOf(const char* key) {
    static const std::string none;
    if (!key) return none;
    // Texts of another language are dropped as a whole before the search. The starting value -1
    // only makes the first call record the language.
    if (textsLanguage != gm()->language) {
        textsLookedUp.clear();
        textsLanguage = gm()->language;
    }
    for (const auto& [looked, words] : textsLookedUp) {
        if (looked == key) return words;
    }
    textsLookedUp.emplace_back(key, text(key));
    return textsLookedUp.back().second;
}

// The search starts at 1, so a point on the player's own row gives 0, the same as a point on no
// row.
int RankingListView::rowAt(const ScrollRect& point) const {
    int row = 0;
    for (int k = 1; k < kRows; ++k) {
        if (ScrollRect::collision(rowRect[k], point)) row = k;
    }
    return row;
}

void RankingListView::highlight(int row) {
    // Takes rowAt's result as it comes: 0 leaves the cover as it was.
    if (row < 1 || row >= kRows) return;
    rowHighlight->setPosition(Vec2(static_cast<float>(rowRect[row].x), static_cast<float>(rowRect[row].y)));
    rowHighlight->setVisible(true);
}

void RankingListView::hideHighlight() { rowHighlight->setVisible(false); }
