/*
 * Draws the level pass table from the rows held in GameManager and carries its presses to the
 * server and back. init puts up an empty grid, and half a second later the first state request
 * goes out. scheduleFunction then polls for replies: a good state reply rebuilds the grid, and a
 * good claim reply asks for the state again, so the grid changes from server data alone. A
 * button's tag says what it claims, and levelPassPressState in GameManager guards against two
 * presses at once from the press until it is refused or answered.
 */
#include "shop/LevelPassPopup.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/Saturate.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "net/ServerWait.h"
#include "shop/DiaOkPopup.h"
#include "shop/ShopLabel.h"
#include "ui/ConformPopup.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

namespace {

using TouchEventType = engine::ui::Widget::TouchEventType;

constexpr int kClaim = 142;
constexpr int kState = 143;
// Verdicts read after a reply: 1 is success for both requests, and 10000 shows message 191 for
// both.
constexpr int kDone = 1;
constexpr int kRefused = 10000;
constexpr int kMessageZ = 99999;
constexpr int kClaimedMessageZ = 100001;
constexpr int kButtonZ = 102;
const engine::Color3B kPressTint(130, 130, 130);
const engine::Color3B kWhite(255, 255, 255);

// Star 1 for codes 1 to 5 up to 7 for 31 to 35, 0 outside; item the code mod 5, 0 read as 5.
int starOf(int code) { return (code >= 1 && code <= 35) ? (code - 1) / 5 + 1 : 0; }
// In C++ the remainder keeps the sign of the code, so -3 % 5 is -3 and needs the 5 added to give
// 2.
int itemOf(int code) {
    const int item = code % 5;
    return item == 0 ? 5 : (item < 0 ? item + 5 : item);
}

// The file name is item, then star: folder 5 and code 12 give item 2 and star 3, so
// "Item/5/2-3.png".
std::string picture(int folder, int code) {
    return "Item/" + std::to_string(folder) + "/" + std::to_string(itemOf(code)) + "-" + std::to_string(starOf(code)) +
           ".png";
}

// A caption fitted to `width`, with the black outline of `edge` and the shadow, centred on `parent`.
engine::Label* centredCaption(engine::Node* parent, const std::string& text, float size, float width, int edge, int z) {
    // Laid out once, by the fit.
    engine::Label* label = ShopLabel::make("", size);
    ShopLabel::fit(label, text, size, width);
    label->enableOutline(engine::Color4B::BLACK, edge);
    ShopLabel::shadow(label);
    const engine::Size box = parent->getContentSize();
    ShopLabel::place(parent, label, box.width / 2.f, box.height / 2.f, z);
    return label;
}

}  // namespace

LevelPassPopup::~LevelPassPopup() = default;

bool LevelPassPopup::init() {
    if (!engine::Layer::init()) return false;
    GameManager* manager = GameManager::getInstance();
    // The guard lives in GameManager and outlasts this popup, so a press left over from an earlier
    // one is cleared before any button exists.
    manager->levelPassPressState = 0;
    LayerListeners::keys(this);
    // Makes the panel before the polling starts, since the failure notice in scheduleFunction is
    // placed on it. With false the grid has headers but no rewards, levels or claim buttons.
    createBoxData(false);
    manager->showLoading(this, true);
    scheduleOnce(&LevelPassPopup::scheduledelayFunction, 0.5f);
    schedule(&LevelPassPopup::scheduleFunction);
    return true;
}

// The popup's texts are looked up once: every state reply makes the grid again with the same.
const std::string& LevelPassPopup::text(const std::string& key) const { return texts.of(key); }

engine::ui::Button* LevelPassPopup::tintedButton(const std::string& file) {
    return ScreenWidgets::makeButton(file, -1, nullptr);
}

// Null outside the table, and also for a cell whose part of the rebuild has not run yet, so
// callers must check.
engine::Sprite* LevelPassPopup::getCell(int column, int row) const {
    if (column < 0 || column > 3 || row < 0 || row > 5) return nullptr;
    return cells[column][row];
}

// Takes a reward row from 0 to 4, one less than its table row. The pointer leads into
// GameManager's own array and is not a copy, so it shows whatever that array holds at the time.
const LevelPassRow* LevelPassPopup::rowOf(int row, bool paid) {
    if (row < 0 || row >= kRows) return nullptr;
    const GameManager* manager = GameManager::getInstance();
    return paid ? &manager->levelPassPaidRows[row] : &manager->levelPassFreeRows[row];
}

// A grid made again over one in view (each state reply) is made hidden over the seven frames
// after the reply, each a share that leaves the frame room to draw the popup over the town; the
// one in view stays until the new one is whole.
void LevelPassPopup::createBoxData(bool loaded) {
    GameManager* manager = GameManager::getInstance();
    // The parts of a build use panel, cells and columnX when they run, so an earlier build is
    // closed before these members are reset for the new one.
    rebuild.finish();
    engine::Scale9Sprite* shown = panel;
    // Hiding the build needs a loaded state, an old grid to keep in view and a running popup.
    // Otherwise the old grid is removed at once.
    const bool hidden = loaded && shown && isRunning();
    if (shown && !hidden) {
        shown->removeFromParentAndCleanup(true);
        shown = nullptr;
    }
    // The old cells go away with their panel, so their pointers are dropped now and getCell cannot
    // hand them out.
    for (auto& column : cells) std::fill(std::begin(column), std::end(column), nullptr);
    panel = engine::Scale9Sprite::create("Popup/popup.png", engine::Rect(0.f, 0.f, 635.f, 483.f),
                                         engine::Rect(50.f, 50.f, 550.f, 380.f));
    panel->setContentSize(engine::Size(1030.f, 540.f));
    manager->addChild_WindowCenterOffset(this, panel, 1, 0, -30);
    // A part a frame, by what they cost: the heading with the level column, a reward column's
    // halves, the other level column with the other reward column's heading, that column's rows,
    // the claim buttons and the offer, the old grid's removal.
    if (hidden) rebuild.begin(panel, {1});
    // Left edge of the next column. makeColumn moves it after a column's last row, so the parts
    // below must stay in column order: with cells of width w, column 1 starts at 35 + w and column
    // 2 at 40 + 2w.
    columnX = 30.f;
    // The parts may run after this function has returned, so they capture `loaded` by value and
    // reach the panel through the member.
    rebuild.add(panel, [this, loaded] {
        makeHeading();
        makeColumn(0, loaded, 0, 6);
    });
    rebuild.add(panel, [this, loaded] { makeColumn(1, loaded, 0, 3); });
    rebuild.add(panel, [this, loaded] { makeColumn(1, loaded, 3, 6); });
    rebuild.add(panel, [this, loaded] {
        makeColumn(2, loaded, 0, 6);
        makeColumn(3, loaded, 0, 1);
    });
    rebuild.add(panel, [this, loaded] { makeColumn(3, loaded, 1, 6); });
    // Left out of the first grid, because the button's tag and the offer both depend on whether
    // the pass is bought, which the state reply tells.
    if (loaded) rebuild.add(panel, [this] { makeClaimAllAndOffer(); });
    // Queued last, so the old grid stays until every part of the new one has been made.
    if (shown) rebuild.add(panel, [shown] { shown->removeFromParentAndCleanup(true); });
}

void LevelPassPopup::makeHeading() {
    const float W = panel->getContentSize().width;
    const float H = panel->getContentSize().height;
    engine::Label* title = boxLabel(text("globalstr2055"), 25.f, engine::Size(W, 50.f),
                                    engine::TextVAlignment::TOP);
    ShopLabel::place(panel, title, W / 2.f, H - 12.f, 0, 0.5f, 1.f);

    engine::ui::Button* close = tintedButton("Button/xBtn3.png");
    close->setName("closeButton");
    close->addTouchEventListener([this](engine::Ref* sender, TouchEventType event) { onClickBtn(sender, event); });
    ShopLabel::place(panel, close, W - 30.f, H, kButtonZ, 1.f, 1.f);
}

// Table rows `from` to `to` (exclusive) of column c; with its last row the column moves the
// next one's place right of it.
void LevelPassPopup::makeColumn(int c, bool loaded, int from, int to) {
    static const char* const kHeaders[4] = {"globalstr2051", "globalstr2052", "globalstr2051", "globalstr2053"};
    // Even columns hold levels and odd ones rewards; columns 0 and 1 are the free track, 2 and 3
    // the paid one.
    const char* file = (c % 2 == 0) ? "Button/box_title_1.png" : "Button/box_title_3.png";
    float width = 0.f;
    for (int j = from; j < to; ++j) {
        engine::Sprite* cell = engine::Sprite::create(file);
        const engine::Size size = cell->getContentSize();
        width = size.width;
        // Rows go down from y 400, with 5 between them: a cell 60 high would put row 2 at 400 - 2
        // * 65 = 270.
        ShopLabel::place(panel, cell, columnX, 400.f - static_cast<float>(j) * (size.height + 5.f), 10, 0.f, 0.f);
        cells[c][j] = cell;
        if (c == 0 && j <= 4) ShopLabel::place(cell, engine::Sprite::create("Popup/width_line.png"), 0.f, 0.f, 0, 0.f, 0.f);
        if (c == 0 && j >= 1 && j <= 4) {
            ShopLabel::place(cell, engine::Sprite::create("Popup/diashape.png"), size.width + 2.f, 2.f, 1);
        }
        if (c >= 1 && j == 0) {
            ShopLabel::place(cell, engine::Sprite::create("Popup/height_line.png"), 0.f, size.height, 0, 1.f, 1.f);
            ShopLabel::place(cell, engine::Sprite::create("Popup/diashape.png"), -2.f, 2.f, 1);
        }
        // Table row 0 is the header, so reward rows start one below it. For the header r is -1,
        // but its branch does not use it.
        const int r = j - 1;
        std::string caption;
        if (j == 0) {
            caption = text(kHeaders[c]);
        } else if (c % 2 == 0) {
            const LevelPassRow* row = rowOf(r, c == 2);
            // rowOf cannot give null here, since j from 1 to 5 makes r 0 to 4. A row with a level
            // below 1 keeps an empty caption.
            if (loaded && row->level >= 1) caption = TextFormat::fill(text("globalstr2054"), {row->level});
        } else if (loaded) {
            showRewardItem(cell, r, c == 3);
        }
        engine::Label* label = boxLabel(caption, 20.f, size, engine::TextVAlignment::CENTER);
        if (c == 0) label->setTextColor(engine::Color4B::WHITE);
        ShopLabel::place(cell, label, size.width / 2.f, size.height / 2.f, 11);
    }
    // The first half of a split column leaves the place alone, so its second half lines up under
    // it. The width comes from the last cell made.
    if (to == 6) columnX += width + 5.f;
}

void LevelPassPopup::makeClaimAllAndOffer() {
    GameManager* manager = GameManager::getInstance();
    const float W = panel->getContentSize().width;
    const bool bought = manager->levelPassBought == 1;
    engine::ui::Button* all = tintedButton("GuildScene/guildmakebutton.png");
    // The tag is all that claim learns about this button: with the pass bought it covers both
    // tracks, without it the free one.
    all->setTag(bought ? kAllRewards : kAllFree);
    all->addTouchEventListener([this](engine::Ref* sender, TouchEventType event) { onRewardBtn(sender, event); });
    // The x is the button's right edge: 1000 on the 1030 wide panel once bought, 505 before, when
    // the offer stands at the right side.
    ShopLabel::place(panel, all, bought ? W - 30.f : W / 2.f - 10.f, 40.f, kButtonZ, 1.f, 0.f);
    centredCaption(all, text("globalstr2084"), 20.f, all->getContentSize().width, 1, 10);
    if (bought) return;

    engine::Sprite* offer = engine::Sprite::create("Button/box_title_cover_all.png");
    offer->setName("passOffer");
    // Z 300 lies above the cells at 10 and the panel's buttons at 102, so the offer covers the
    // paid track.
    ShopLabel::place(panel, offer, W - 2.f, 10.f, 300, 1.f, 0.f);
    const engine::Size cover = offer->getContentSize();
    engine::Sprite* lock = engine::Sprite::create("Button/lockIcon.png");
    ShopLabel::place(offer, lock, cover.width / 2.f, cover.height - 100.f, 10, 0.5f, 1.f);
    engine::Label* offerText =
        boxLabel(text("globalstr2060"), 24.f, engine::Size(cover.width, 100.f), engine::TextVAlignment::TOP);
    offerText->enableOutline(engine::Color4B::BLACK, 2);
    ShopLabel::shadow(offerText);
    // The lock hangs from its top edge, so its y less its height is its lower edge, and the text
    // starts 30 below. The lock has to be placed before this is read.
    const float textY = lock->getPositionY() - lock->getContentSize().height - 30.f;
    ShopLabel::place(offer, offerText, cover.width / 2.f, textY, 10, 0.5f, 1.f);
    engine::Label* note =
        boxLabel(text("globalstr1974"), 20.f, engine::Size(cover.width, 100.f), engine::TextVAlignment::TOP);
    note->setTextColor(engine::Color4B(255, 0, 0, 255));
    ShopLabel::darkEdge(note);
    ShopLabel::place(offer, note, cover.width / 2.f, textY - 150.f, 5);
    engine::ui::Button* buy = tintedButton("Popup/caveokpopup_1_1.png");
    buy->setName("passBuyButton");
    buy->addTouchEventListener([this](engine::Ref* sender, TouchEventType event) { onClickBuyBtn(sender, event); });
    ShopLabel::place(offer, buy, cover.width / 2.f, 50.f, kButtonZ, 0.5f, 0.f);
    engine::Label* price = ShopLabel::make(manager->getIAPPrice(33), 28.f);
    ShopLabel::place(buy, price, buy->getContentSize().width / 2.f, buy->getContentSize().height / 2.f, 1);
}

// A centred text in a box, laid out once with its box and alignment.
engine::Label* LevelPassPopup::boxLabel(const std::string& text, float size, const engine::Size& box,
                                        engine::TextVAlignment vertical) {
    return engine::Label::createWithTTF(text, ShopLabel::font(), size, box, engine::TextHAlignment::CENTER, vertical);
}

void LevelPassPopup::showRewardItem(engine::Sprite* cell, int r, bool paid) {
    const LevelPassRow* row = rowOf(r, paid);
    // A row without a level is an empty row.
    if (!row || row->level < 1) return;
    const GameManager* manager = GameManager::getInstance();
    const engine::Size size = cell->getContentSize();
    const std::string file = getItemTypeSring(r, paid);
    // A type outside the table has no picture and no caption, but the claim button or mark below
    // is still decided for its row.
    if (!file.empty()) {
        engine::Sprite* icon = engine::Sprite::create(file);
        icon->setScale(0.4f);
        ShopLabel::place(cell, icon, 0.f, size.height / 2.f, 10, 0.f, 0.5f);
    }
    const std::string name = getItemName(r, paid);
    if (!name.empty()) {
        engine::Label* caption = ShopLabel::make("", 20.f);
        ShopLabel::fit(caption, name, 20.f, 125.f);
        ShopLabel::darkEdge(caption);
        ShopLabel::place(cell, caption, 60.f, size.height / 2.f, 10, 0.f, 0.5f);
    }
    // Each track keeps its own index of the last claimed row.
    const int last = paid ? manager->levelPassBuyIdx : manager->levelPassIdx;
    // A paid row opens with the pass bought and its special mark at 1, a free row with the mark at
    // 0.
    const bool open = paid ? manager->levelPassBought == 1 && row->special == 1 : row->special == 0;
    // Only the row right after the last claimed one gets a button. With last at 3, row 4 can be
    // claimed, rows 1 to 3 carry the claimed mark and row 5 shows neither. The player's level is
    // not looked at here; claim compares it after the press.
    const bool claimable = open && row->level >= 1 && row->idx == Saturate::add(last, 1);
    const bool claimed = !claimable && row->level > 0 && last >= row->idx && (!paid || open);
    if (claimable) {
        engine::ui::Button* button = tintedButton("Button/setbutton.png");
        // The tag holds track and row together: row 2 is 2 on the free track and 1000002 on the
        // paid one.
        button->setTag(paid ? kPaidRow + r : r);
        button->addTouchEventListener([this](engine::Ref* sender, TouchEventType event) { onRewardBtn(sender, event); });
        ShopLabel::place(cell, button, size.width - 10.f, size.height / 2.f, kButtonZ, 1.f, 0.5f);
        centredCaption(button, text("globalstr1881"), 20.f, button->getContentSize().width, 1, 10);
    } else if (claimed) {
        engine::Sprite* mark = engine::Sprite::create("Button/box_title_cover.png");
        mark->setName("claimedMark");
        // Starts 150 left of the reward cell, so that the mark reaches over the level cell beside
        // it.
        ShopLabel::place(cell, mark, -150.f, 5.f, 200, 0.f, 0.f);
        centredCaption(mark, text("globalstr1158"), 25.f, mark->getContentSize().width, 2, 10);
    }
}

// The reward type picks the picture's folder, whose number does not follow the type: type 1 reads
// folder 5 and type 8 folder 1. The types handled here and in getItemName must stay the same, or a
// reward would show a picture without a caption or the reverse.
std::string LevelPassPopup::getItemTypeSring(int r, bool paid) const {
    const LevelPassRow* row = rowOf(r, paid);
    if (!row) return "";
    switch (row->type) {
        case 1: return picture(5, row->itemid);
        case 2: return "Popup/gamegold.png";
        case 3: return "Popup/gamedia.png";
        case 4: return "Popup/gamexp.png";
        case 5: return picture(7, row->itemid);
        case 6: return "Popup/quest3.png";
        case 7: return "Popup/quest8.png";
        case 8: return picture(1, row->itemid);
        case 9: return picture(3, row->itemid);
        case 10: return picture(2, row->itemid);
        case 11: return picture(4, row->itemid);
        case 12: return picture(8, row->itemid);
        case 13: case 14: case 15: case 16: case 17:
            // Types 13 to 17 become 1 to 5 in the file name, with the item id used as it is: type
            // 14 with id 3 gives "Item/9/2-3.png".
            return "Item/9/" + std::to_string(row->type - 12) + "-" + std::to_string(row->itemid) + ".png";
        default: return "";
    }
}

std::string LevelPassPopup::getItemName(int r, bool paid) const {
    const LevelPassRow* row = rowOf(r, paid);
    if (!row) return "";
    // Worked out for every row but used for types 8 to 12 alone; an item id outside 1 to 35 would
    // show star 0.
    const int star = starOf(row->itemid);
    switch (row->type) {
        case 1:
            // The material's own name is a text too, looked up by its id: id 12 reads
            // "material12".
            return TextFormat::fill(text("globalstr1807"),
                                    {text("material" + std::to_string(row->itemid)), row->cnt});
        case 2: return TextFormat::fill(text("globalstr1801"), {row->cnt});
        case 3: return TextFormat::fill(text("globalstr1802"), {row->cnt});
        case 4: return TextFormat::fill(text("globalstr1803"), {row->cnt});
        case 5: return TextFormat::fill(text("globalstr1806"), {row->itemid, row->cnt});
        case 6: return TextFormat::fill(text("globalstr1804"), {row->cnt});
        case 7: return TextFormat::fill(text("globalstr1805"), {row->cnt});
        case 8: return TextFormat::fill(text("globalstr1796"), {star, row->cnt});
        case 9: return TextFormat::fill(text("globalstr1797"), {star, row->cnt});
        case 10: return TextFormat::fill(text("globalstr1798"), {star, row->cnt});
        case 11: return TextFormat::fill(text("globalstr1799"), {star, row->cnt});
        case 12: return TextFormat::fill(text("globalstr1800"), {star, row->cnt});
        case 13: case 14: case 15: case 16: case 17:
            return TextFormat::fill(text("globalstr1794"), {row->itemid, row->cnt});
        default: return "";
    }
}

// The second half of opening, run once: the loading sign goes, the dark backdrop comes and the
// first state request starts.
void LevelPassPopup::scheduledelayFunction(float) {
    GameManager* manager = GameManager::getInstance();
    manager->hideLoading(this);
    manager->blackSpriteCreate(this, 150);
    startRequest(kState);
}

void LevelPassPopup::startRequest(int code) { ScreenRequests::start(this, code, 1); }

void LevelPassPopup::showMessage(int kind) {
    // Message 201, shown after a successful claim, gets a z two above that of the other kinds.
    ScreenRequests::showAlarm(this, kind, kind == 201 ? kClaimedMessageZ : kMessageZ);
}

// Ends a press that sends no request. If the guard stayed at 1, the next press would raise it to 2
// and onRewardBtn would drop it.
void LevelPassPopup::refuse(int kind) {
    GameManager::getInstance()->levelPassPressState = 0;
    showMessage(kind);
}

void LevelPassPopup::scheduleFunction(float) {
    GameManager* manager = GameManager::getInstance();
    if (savedata.getdiapopuprefrash() == 1) {
        // Lowered before the request starts, so that one raised flag asks for one new state and
        // not for another at each poll.
        savedata.setdiapopuprefrash(0);
        startRequest(kState);
    }
    const int code = savedata.getwhatserverloading();
    // The retry and reload checks are made for this popup's own two requests; a wait under another
    // code is left alone. When either check acts, the poll ends before any reply is looked at.
    if (code == kState || code == kClaim) {
        if (ScreenRequests::retryWhenAsked(this) || ScreenRequests::reloadWhenGivenUp(this)) return;
    }
    if (ScreenRequests::isDone(kState)) {
        ServerWait::clear();
        const int verdict = savedata.getserverreturnvalue();
        if (verdict == kDone) {
            createBoxData(true);
            return;
        }
        // The notice goes on the panel that a running build may still be filling, so that build is
        // ended first.
        rebuild.finish();
        engine::Label* failed =
            boxLabel(text("globalstr2062"), 28.f, panel->getContentSize(), engine::TextVAlignment::CENTER);
        failed->setName("passStateFailed");
        failed->enableOutline(engine::Color4B::BLACK, 5);
        ShopLabel::shadow(failed);
        // Z 10000 puts the notice above the offer's 300. As a child of the panel, it disappears
        // with it when a later state reply builds a new grid.
        ShopLabel::place(panel, failed, panel->getContentSize().width / 2.f, panel->getContentSize().height / 2.f, 10000);
        showMessage(verdict == kRefused ? 191 : 70);
    } else if (ScreenRequests::isDone(kClaim)) {
        // Any claim reply, good or bad, frees the guard, so the reward buttons answer again.
        manager->levelPassPressState = 0;
        // The confirmation exists only when everything was claimed at once; a single row is
        // claimed without one, so null is normal here.
        if (engine::Node* confirm = getChildByTag(kConfirmTag)) confirm->removeFromParent();
        ServerWait::clear();
        switch (savedata.getserverreturnvalue()) {
            case kDone:
                showMessage(201);
                // The rows are not changed locally after a claim: the new state reply brings the
                // moved index and rebuilds the grid.
                startRequest(kState);
                break;
            case kRefused: showMessage(191); break;
            // Codes 2 to 4 show the messages that claim also gives without asking the server: 200
            // for a pass not bought, 198 for a level not reached, 199 for a row already claimed.
            case 2: showMessage(200); break;
            case 3: showMessage(198); break;
            case 4: showMessage(199); break;
            default: showMessage(70); break;
        }
    }
}

void LevelPassPopup::onRewardBtn(engine::Ref* sender, TouchEventType event) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    GameManager* manager = GameManager::getInstance();
    switch (event) {
        case TouchEventType::BEGAN:
            // Counts presses by state: 0 becomes 1, and a second press while the first is held
            // makes it 2. From 2 the next press starts again at 1, so a dropped pair does not
            // block the buttons for good.
            manager->levelPassPressState = manager->levelPassPressState == 1 ? 2 : 1;
            manager->FindChildNodeSetColor(button, kPressTint);
            return;
        case TouchEventType::MOVED:
            // A finger that slides off the button gives up the press: the guard is freed and the
            // tint removed.
            if (!manager->containsPointWorld(button, button->getTouchMovePosition(), 0)) {
                manager->levelPassPressState = 0;
                manager->FindChildNodeSetColor(button, kWhite);
            }
            return;
        case TouchEventType::CANCELED: return;
        case TouchEventType::ENDED: break;
    }
    manager->FindChildNodeSetColor(button, kWhite);
    // Two buttons held together: neither acts.
    if (manager->levelPassPressState >= 2) return;
    sound.normalbuttonsound();
    claim(button->getTag());
}

// Decodes a button's tag, refuses what can be judged locally and sends the rest to the server. A
// refusal frees the guard, while a started request keeps it held until the reply reaches
// scheduleFunction.
void LevelPassPopup::claim(int tag) {
    GameManager* manager = GameManager::getInstance();
    const LevelPassRow none;
    // Starts on the placeholder, so the pointer is valid for tags that name no row, such as those
    // of the two claim-everything buttons.
    const LevelPassRow* row = &none;
    // Tags from 1000000 up to 2000000 are paid rows and smaller ones free rows, so 1000003 is paid
    // row 3.
    if (tag >= kPaidRow && tag < kAllFree) {
        if (const LevelPassRow* paid = rowOf(tag - kPaidRow, true)) row = paid;
    } else if (tag >= 0 && tag < kPaidRow) {
        if (const LevelPassRow* free = rowOf(tag, false)) row = free;
    }
    // Stored before any request starts, because startRequest passes on the code alone and not
    // which reward was chosen.
    manager->levelPassSelectTag = tag;
    sound.normalbuttonsound();
    if (tag == kAllRewards || tag == kAllFree) {
        // With 2 free and 3 paid rewards waiting, the button for both tracks counts 5 and the free
        // one 2. At 0 no confirmation opens.
        const int waiting = tag == kAllRewards
                                ? Saturate::add(manager->levelPassTotalNormalCnt, manager->levelPassTotalSpecialCnt)
                                : manager->levelPassTotalNormalCnt;
        if (waiting <= 0) return refuse(206);
        sound.normalbuttonsound();
        const int kind = tag == kAllRewards ? 10 : 9;
        // If the confirmation does not open, no claim reply will come to free the guard, so it is
        // freed here.
        if (!ConformPopup::open(this, kind, kConfirmTag, false)) manager->levelPassPressState = 0;
        return;
    }
    if (tag >= kAllFree) return;
    // The level is checked before the track and the index, so a row that is both too high and not
    // paid for shows 198.
    if (row->level > savedata.getmainlv()) return refuse(198);
    if (row->special == 0) {
        // With the last claimed index at 3, a row of index 4 is requested and one of index 3 is
        // refused as already claimed.
        if (manager->levelPassIdx < row->idx) return startRequest(kClaim);
        return refuse(199);
    }
    if (row->special == 1) {
        // Tested before the index, so without the pass a paid row answers 200 whatever was claimed
        // before.
        if (manager->levelPassBought != 1) return refuse(200);
        if (manager->levelPassBuyIdx < row->idx) return startRequest(kClaim);
        return refuse(199);
    }
    // A special mark other than 0 or 1 is not judged here; the server's verdict decides.
    startRequest(kClaim);
}

void LevelPassPopup::onClickBuyBtn(engine::Ref* sender, TouchEventType event) {
    if (!ScreenWidgets::followPress(sender, event)) return;
    sound.normalbuttonsound();
    sound.normalbuttonsound();
    // 34 is the catalogue index of "level_pass". This popup stays open beneath the purchase.
    DiaOkPopup::openFor(this, 34);
}

void LevelPassPopup::onClickBtn(engine::Ref* sender, TouchEventType event) {
    if (!ScreenWidgets::followPress(sender, event)) return;
    sound.normalbuttonsound();
    sound.normalbuttonsound();
    // The parent may hold the last reference to this popup, so no member may be used after this
    // call.
    removeFromParent();
}

void LevelPassPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // While the back button count is not 0 the key is ignored here and the popup stays open.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    removeFromParent();
}
