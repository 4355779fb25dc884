/*
 * Builds 22 fixed row slots once in init; positionFunction then picks the quests to list, writes
 * them into the lowest slots and hides the others. A touch remembers a slot, and its release turns
 * the slot back into a quest number for claim. Claiming spans several ticks: claim stores the
 * quest number in SaveData and starts the request, scheduleFunction notices the answer, and
 * claimReply applies it and lays the list out again. Quest numbers run from 1, while the arrays
 * are indexed from 0.
 */
#include "tools/QuestPopup.h"

#include <cstdio>
#include <cstdlib>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "engine/extension/ScrollView.h"
#include "net/ServerWait.h"
#include "shop/QuestListFrame.h"
#include "shop/QuestRewards.h"
#include "shop/ShopLabel.h"
#include "ui/ScreenRequests.h"

using engine::Vec2;

namespace {

// Language string keys of one quest. The title text has slots that labelFunction fills with
// progress and goal, or with the product value for quests that stay listed when taken.
struct QuestRow {
    const char* titleKey;
    const char* rewardKey;
};

// By quest number 1 to 22; quests 18 and 20 show another title while their product is active.
const QuestRow kRows[QuestPopup::kQuests] = {
    {"globalstr835", "globalstr836"},   {"globalstr837", "globalstr838"}, {"globalstr839", "globalstr838"},
    {"globalstr840", "globalstr841"},   {"globalstr842", "globalstr841"}, {"globalstr843", "globalstr841"},
    {"globalstr844", "globalstr841"},   {"globalstr845", "globalstr847"}, {"globalstr846", "globalstr836"},
    {"globalstr848", "globalstr836"},   {"globalstr849", "globalstr836"}, {"globalstr850", "globalstr836"},
    {"globalstr851", "globalstr836"},   {"globalstr852", "globalstr836"}, {"globalstr853", "globalstr841"},
    {"globalstr854", "globalstr836"},   {"globalstr855", "globalstr836"}, {"globalstr857", "globalstr858"},
    {"globalstr859", "globalstr860"},   {"globalstr862", "globalstr863"}, {"globalstr1614", "globalstr1616"},
    {"globalstr1615", "globalstr841"},
};

// Content n and the quest index it locks while the player's level is below its unlock level.
constexpr int kContentLocks[][2] = {{1, 14}, {2, 11}, {5, 12}, {6, 16}, {7, 15}, {8, 13}, {9, 10}, {10, 9}};

// A press on a row is dropped once the finger is more than this far from its start on either axis,
// so that dragging the list does not claim a quest.
constexpr int kMoveLimit = 25;
// Message number of the alarm shown when a product's goods were already taken.
constexpr int kTakenMessage = 31;
const engine::Color4B kBlack(0, 0, 0, 255);

// Makes an empty label inside a row; positionFunction fits the text later. Coordinates are
// relative to the row, which also owns the label.
engine::Label* rowLabel(engine::Node* parent, float x, float y, float ax, float ay) {
    engine::Label* label = ShopLabel::make("", 24.f);
    label->setAnchorPoint(Vec2(ax, ay));
    label->setPosition(x, y);
    label->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    parent->addChild(label, 3);
    return label;
}

// The anchor is set to the bottom left along with the texture, so pictures of different sizes keep
// the same lower left corner when a slot changes its quest.
void setPicture(engine::Sprite* sprite, const std::string& file) {
    sprite->setTexture(file);
    sprite->setAnchorPoint(Vec2(0.f, 0.f));
}

}  // namespace

QuestPopup::~QuestPopup() = default;

bool QuestPopup::init() {
    if (!engine::Layer::init()) return false;
    GameManager* manager = GameManager::getInstance();
    const int w = manager->winWidthOffset;
    m_x = w + 280;
    m_y = 2;
    for (int i = 0; i < kQuests; ++i) {
        engine::log("quest2,%i", data.getquestvalue(i));
        m_visible[i] = 0;
        m_order[i] = 0;
        m_complete[i] = 0;
    }
    data.setrealtempvalue17(0);
    // Starts at 0; claim writes a quest number here when the action of an unfinished row is
    // pressed, just before the popup closes.
    data.setquestmovecnt(0);
    QuestRewards::markSignIn();
    // The flags are loaded first and the locks laid over them, because the load overwrites each
    // entry. Both must be done before positionFunction chooses the rows.
    for (int i = 0; i < kQuests; ++i) m_taken[i] = data.getquesttodayonoff(i);
    contentsbonginFunction();

    const QuestListFrame::Built frame = QuestListFrame::build(
        this, m_x, m_y, m_buttons, [this](engine::Ref* sender, TouchEventType type) { onClickInitTimeBtn(sender, type); });
    m_initTimeButton = frame.initTimeButton;

    m_container = engine::Layer::create();
    m_container->setContentSize(engine::Size(699.f, static_cast<float>(kQuests * kRowStep + 10)));
    for (int r = 0; r < kQuests; ++r) {
        // Slot 0 is the highest and slot 21 the lowest, since y grows upwards: slot 0 stands at 21
        // * 112 + 9 = 2361 and slot 21 at 9. Rows are 102 high in steps of 112, which leaves a gap
        // of 10. The same rectangles serve the touch test in onTouchBegan.
        m_rows[r] = ScrollRect{0, (kQuests - 1 - r) * kRowStep + 9, 687, 102};
        engine::Sprite* row = engine::Sprite::create("Popup/questframe.png");
        row->setAnchorPoint(Vec2(0.f, 0.f));
        row->setPosition(static_cast<float>(m_rows[r].x), static_cast<float>(m_rows[r].y));
        m_container->addChild(row, 4);
        m_rowFrames[r] = row;
        m_titles[r] = rowLabel(row, 111.f, 86.f, 0.f, 1.f);
        m_rewards[r] = rowLabel(row, 111.f, 15.f, 0.f, 0.f);
        m_rewards[r]->setTextColor(engine::Color4B(0, 255, 0, 255));
        m_pictures[r] = engine::Sprite::create();
        m_pictures[r]->setPosition(11.f, 12.f);
        row->addChild(m_pictures[r], 3);
        m_actions[r] = engine::Sprite::create("Button/movebutton.png");
        m_actions[r]->setAnchorPoint(Vec2(0.f, 0.f));
        m_actions[r]->setPosition(525.f, 15.f);
        row->addChild(m_actions[r], 3);
        m_actionLabels[r] = ShopLabel::make("", 24.f);
        m_actionLabels[r]->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
        m_actionLabels[r]->setTextColor(engine::Color4B(235, 235, 235, 255));
        m_actionLabels[r]->setPosition(76.f, 36.f);
        m_actions[r]->addChild(m_actionLabels[r], 1);
    }
    m_scroll = engine::extension::ScrollView::create(engine::Size(699.f, 579.f), m_container);
    m_scroll->setAnchorPoint(Vec2(0.f, 0.f));
    m_scroll->setPosition(Vec2(static_cast<float>(w + 296), static_cast<float>(m_y + 14)));
    m_scroll->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    m_scroll->setBounceable(true);
    m_scroll->setContentSize(m_container->getContentSize());
    // 569 is the view height 579 less the 10 of padding in the content height, so this offset puts
    // the top of the content at the top of the view.
    m_scroll->setContentOffset(Vec2(0.f, static_cast<float>(569 - kQuests * kRowStep)), false);
    addChild(m_scroll, 2);

    m_keyListener = LayerListeners::keys(this);
    m_touchListener = LayerListeners::follow(this, m_container);

    m_rowCover = engine::Sprite::create("ButtonCover/questbuttoncover.png");
    m_rowCover->setAnchorPoint(Vec2(0.f, 0.f));
    m_rowCover->setVisible(false);
    m_container->addChild(m_rowCover, 10);

    // Needs the rows, the container and the scroll view, so it runs after they are built.
    positionFunction();
    m_touchRect = ScrollRect{-1, -1, 1, 1};
    schedule(&QuestPopup::scheduleFunction);
    engine::log("allquestcnt: %d", kQuests);
    return true;
}

// Marks locked quests as taken, which makes firstFunction leave them out just like claimed ones.
// It only sets flags and never clears them, so a lock that has ended goes away only when the flags
// are loaded again. At stage 10, for instance, indices 3 to 6 (quests 4 to 7) and index 21 (quest
// 22) are marked.
void QuestPopup::contentsbonginFunction() {
    const int level = data.getmainlv();
    for (const auto& lock : kContentLocks) {
        if (values.contentsbonginlv(lock[0]) > level) m_taken[lock[1]] = 1;
    }
    if (data.getnowstage() <= 10) {
        for (int i = 3; i <= 6; ++i) m_taken[i] = 1;
    }
    if (data.getnowstage() <= 25) m_taken[21] = 1;
}

// Reloads the taken flags and applies the locks again. The rows do not change until
// positionFunction runs.
void QuestPopup::serverFunction() {
    for (int i = 0; i < kQuests; ++i) m_taken[i] = data.getquesttodayonoff(i);
    contentsbonginFunction();
}

// Packs the listed quest numbers into the front of m_order; entries from m_shown on may be left
// over from an earlier layout and must not be read. With only quests 1 and 3 taken, and neither of
// them staying, m_order starts 2, 4, 5 and m_shown is 20.
void QuestPopup::firstFunction() {
    m_shown = 0;
    for (int i = 0; i < kQuests; ++i) {
        m_visible[i] = m_taken[i] == 1 && !QuestRewards::staysWhenTaken(i) ? 0 : 1;
        if (m_visible[i] == 1) m_order[m_shown++] = i + 1;
    }
}

// Writes m_titleText and m_rewardText for one quest and raises the completion flags. It never
// lowers them, so callers must reset m_rowComplete before the call and m_complete before a new
// layout. A number outside 1 to 22 leaves everything as it was.
void QuestPopup::labelFunction(int quest) {
    if (quest < 1 || quest > kQuests) return;
    const int index = quest - 1;
    const QuestRow& row = kRows[index];
    GameManager* manager = GameManager::getInstance();
    m_rewardText = manager->getLanguageString(row.rewardKey);
    if (QuestRewards::staysWhenTaken(index)) {
        // These quests depend on a product value instead of progress: 0 gives the title without
        // numbers and leaves the quest incomplete, any other value makes it complete at once.
        const int value = QuestRewards::productValue(index);
        if (value == 0) {
            m_titleText = manager->getLanguageString(index == QuestRewards::kDiamondQuest ? "globalstr856" : "globalstr861");
        } else {
            m_titleText = TextFormat::fill(manager->getLanguageString(row.titleKey), {value});
            m_complete[index] = 1;
            m_rowComplete = 1;
        }
        return;
    }
    const int goal = QuestRewards::goalOf(index);
    int progress = data.getquestvalue(index);
    // Progress is capped for display: with a goal of 5 and a progress of 7 the title gets 5 and 5,
    // and the quest is complete.
    if (progress >= goal) {
        progress = goal;
        m_complete[index] = 1;
        m_rowComplete = 1;
    }
    m_titleText = TextFormat::fill(manager->getLanguageString(row.titleKey), {progress, goal});
}

// Lays the list out from the current flags and scrolls back to its top. The k-th quest goes to
// slot 22 - m_shown + k, so the filled slots end at the bottom of the container and the content
// height can shrink with the count. With 20 shown, quest k = 0 uses slot 2 at y 2137, in a content
// 2250 high.
void QuestPopup::positionFunction() {
    firstFunction();
    for (int k = 0; k < m_shown; ++k) {
        const int r = filledRow(k);
        const int quest = m_order[k];
        m_rowComplete = 0;
        labelFunction(quest);
        m_rowFrames[r]->setVisible(true);
        char picture[40];
        std::snprintf(picture, sizeof picture, "Popup/quest%i.png", quest);
        setPicture(m_pictures[r], picture);
        ShopLabel::fit(m_titles[r], m_titleText, 24.f, 410.f);
        m_titles[r]->enableOutline(kBlack, 2);
        ShopLabel::fit(m_rewards[r], m_rewardText, 23.f, 410.f);
        m_rewards[r]->enableOutline(kBlack, 1);
        // The default look is set first, because the slot may still carry the button of the quest
        // it showed before.
        setPicture(m_actions[r], "Button/movebutton.png");
        ShopLabel::fit(m_actionLabels[r], ShopLabel::text("globalstr1146"), 24.f, 145.f);
        const char* picture2 = nullptr;
        const char* caption = nullptr;
        if (m_rowComplete == 1) {
            picture2 = "Button/bosangbutton.png";
            caption = "globalstr1124";
        }
        const int index = quest - 1;
        // Must follow the check above: an active product also counts as complete, and its own
        // button, taken or not, has to replace the general claim button.
        if (QuestRewards::staysWhenTaken(index) && QuestRewards::productValue(index) != 0) {
            const bool taken = m_taken[index] == 1;
            picture2 = taken ? "Button/suryungendbutton.png" : "Button/diasuryungbutton.png";
            caption = taken ? "globalstr1158" : "globalstr1133";
        }
        if (picture2) {
            setPicture(m_actions[r], picture2);
            ShopLabel::fit(m_actionLabels[r], ShopLabel::text(caption), 24.f, 145.f);
        }
    }
    for (int r = 0; r < kQuests - m_shown; ++r) m_rowFrames[r]->setVisible(false);
    m_container->setContentSize(engine::Size(699.f, static_cast<float>(m_shown * kRowStep + 10)));
    m_scroll->setContentSize(m_container->getContentSize());
    m_scroll->setContentOffset(Vec2(0.f, static_cast<float>(569 - m_shown * kRowStep)), false);
}

std::vector<int> QuestPopup::shownQuests() const { return std::vector<int>(m_order.begin(), m_order.begin() + m_shown); }

// A slot's nodes are reused, so the k-th quest can move to another sprite after a layout: going
// from 20 to 19 shown moves k = 0 from slot 2 to slot 3. Ask again after positionFunction. An
// index outside the list gives null.
engine::Sprite* QuestPopup::rowOf(int k) const { return k >= 0 && k < m_shown ? m_rowFrames[filledRow(k)] : nullptr; }
engine::Sprite* QuestPopup::buttonOf(int k) const { return k >= 0 && k < m_shown ? m_actions[filledRow(k)] : nullptr; }
engine::Label* QuestPopup::buttonLabelOf(int k) const {
    return k >= 0 && k < m_shown ? m_actionLabels[filledRow(k)] : nullptr;
}
engine::Label* QuestPopup::titleLabelOf(int k) const { return k >= 0 && k < m_shown ? m_titles[filledRow(k)] : nullptr; }

// ----- touches --------------------------------------------------------------------------------

bool QuestPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const Vec2 at = touch->getLocation();
    const float x = static_cast<float>(m_x);
    const float y = static_cast<float>(m_y);
    // Only the column of action buttons reacts: the scroll view starts at m_x + 16 and the button
    // at 525 within the row, which gives the left edge of 541.
    if (at.x >= x + 541.f && at.x <= x + 693.f && at.y >= y + 14.f && at.y <= y + 593.f) {
        const int w = GameManager::getInstance()->winWidthOffset;
        m_touchStart = at;
        m_touchRect.x = static_cast<int>(at.x - 298.f - static_cast<float>(w));
        // Taking off the scroll offset brings the touch into the container's space, where m_rows
        // is measured.
        m_touchRect.y = static_cast<int>(at.y - 14.f + y - m_scroll->getContentOffset().y);
        for (int k = 0; k < m_shown; ++k) {
            const int r = filledRow(k);
            if (!collision(m_rows[r], m_touchRect)) continue;
            // Stored as slot + 1 so that 0 can mean that no row is pressed.
            m_pressedRow = r + 1;
            m_rowCover->setPosition(static_cast<float>(m_rows[r].x), static_cast<float>(m_rows[r].y));
            m_rowCover->setVisible(true);
        }
    }
    m_buttons.began(at);
    return true;
}

void QuestPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const Vec2 at = touch->getLocation();
    if (m_pressedRow != 0 && (std::abs(at.x - m_touchStart.x) > kMoveLimit || std::abs(at.y - m_touchStart.y) > kMoveLimit)) {
        // Once dropped, the press does not come back, even if the finger returns to the row.
        m_rowCover->setVisible(false);
        m_pressedRow = 0;
    }
    m_buttons.moved(at);
}

void QuestPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    m_rowCover->setVisible(false);
    const int button = m_buttons.ended(touch->getLocation());
    const int pressed = m_pressedRow;
    m_pressedRow = 0;
    if (pressed != 0) {
        // Reverses filledRow: with 20 shown, a press stored as 3 is slot 2, and 2 - (22 - 20)
        // gives k = 0, the first entry of m_order.
        const int k = pressed - 1 - (kQuests - m_shown);
        if (k >= 0 && k < m_shown) claim(m_order[k]);
        return;
    }
    if (button == QuestListFrame::kClose) {
        sound.normalbuttonsound();
        data.setalarmcnt(9999);
        data.setalarmnew(0);
        data.setalarmremove(0);
        closeThis();
    } else if (button == QuestListFrame::kHelp) {
        sound.normalbuttonsound();
        QuestListFrame::help(this);
    }
}

// Takes a quest number from 1 to 22. An incomplete quest closes the popup and leaves its number in
// questmovecnt; a product already taken only gets a message; otherwise the claim request starts,
// and nothing is marked as taken until the answer is applied.
void QuestPopup::claim(int quest) {
    const int index = quest - 1;
    if (m_complete[index] != 1) {
        data.setalarmcnt(9999);
        data.setalarmnew(0);
        data.setalarmremove(0);
        sound.normalbuttonsound();
        data.setquestmovecnt(quest);
        closeThis();
        return;
    }
    if (QuestRewards::staysWhenTaken(index) && m_taken[index] == 1) {
        ScreenRequests::showAlarm(this, kTakenMessage, 99999);
        return;
    }
    sound.normalbuttonsound();
    // Must be set before the request, since claimReply reads the quest number back from here.
    data.setsendtouchcnt(quest);
    ScreenRequests::start(this, QuestRewards::kClaim, 1);
}

void QuestPopup::onClickInitTimeBtn(engine::Ref* sender, TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    QuestListFrame::startServerTime(this);
}

// ----- the tick -------------------------------------------------------------------------------

void QuestPopup::scheduleFunction(float) {
    const int code = data.getwhatserverloading();
    if (code == QuestRewards::kClaim || code == QuestListFrame::kServerTime) {
        if (ScreenRequests::retryWhenAsked(this) || ScreenRequests::reloadWhenGivenUp(this)) return;
    }
    if (ScreenRequests::isDone(QuestRewards::kClaim)) {
        claimReply();
    } else if (ScreenRequests::isDone(QuestListFrame::kServerTime)) {
        QuestListFrame::showServerTime(this);
    }
    if (data.getbackbuttoncnt() > 0) data.setbackbuttoncnt(data.getbackbuttoncnt() - 1);
}

// The message is shown whether or not the claim was applied, but the list changes only when it
// was. The range check protects the write to m_taken.
void QuestPopup::claimReply() {
    ServerWait::clear();
    const int quest = data.getsendtouchcnt();
    bool applied = false;
    const int message = QuestRewards::applyClaim(this, applied);
    if (applied && quest >= 1 && quest <= kQuests) {
        // labelFunction only sets completion flags, so old ones are cleared before the new layout.
        m_complete.fill(0);
        m_taken[quest - 1] = 1;
        positionFunction();
    }
    ScreenRequests::showAlarm(this, message, 99999);
}

void QuestPopup::bosangFunction() { QuestRewards::grantReward(this); }

void QuestPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || data.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    data.setalarmcnt(9999);
    data.setalarmnew(0);
    data.setalarmremove(0);
    // Holds off further back key handling while the count is above 0, so that one press does not
    // also act on the screen below.
    data.setbackbuttoncnt(3);
    closeThis();
}

void QuestPopup::closeThis() { QuestListFrame::close(this, m_keyListener, m_touchListener, m_container); }
