// The notice board: its view, the list of notices, the master's controls and its requests.
#include "guild/GuildNoticeScene.h"

#include <algorithm>

#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "engine/extension/ScrollView.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "guild/GuildNoticeLimits.h"
#include "guild/GuildNoticePopup.h"
#include "guild/GuildNoticeWritePopup.h"
#include "guild/GuildScreenKit.h"
#include "lobby/InformationPopup.h"
#include "ui/BackKeyGuard.h"
#include "ui/CheckPopup.h"
#include "ui/ScreenWidgets.h"

namespace {

using engine::Vec2;
using Kit = GuildScreenKit;
using TouchType = engine::ui::Widget::TouchEventType;

// Only the settled code counts: a player just made master (code 3) gets no controls here until the
// acknowledgement has turned the code into 1.
constexpr int kMaster = 1;
constexpr int kNoticeHelpPage = 21;
constexpr float kRowWidth = 735.f;
// Rows are placed kRowStep (225) apart, so a height of 213 leaves a gap of 12 between two notices.
constexpr float kRowHeight = 213.f;
constexpr float kViewHeight = 580.f;
// A tap on a row: the finger travelled less than this vertically.
constexpr float kTapTravel = 7.f;
const engine::Color4B kAuthorYellow(250, 250, 11, 255);

GameManager* gm() { return GameManager::getInstance(); }

// Answers 0 for a null sender or one that is not a node.
int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->getTag() : 0;
}

engine::Sprite* backPicture(engine::Node* parent, const char* file, const Vec2& at, const Vec2& anchor, int z) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace

GuildNoticeScene* GuildNoticeScene::createScene() { return engine::createNode<GuildNoticeScene>(); }

bool GuildNoticeScene::descList(const GameManager::sGuildNoticeStruct& a, const GameManager::sGuildNoticeStruct& b) {
    return GameManager::sGuildNoticeStruct::newestFirst(a, b);
}

bool GuildNoticeScene::init() {
    if (!engine::Scene::init()) return false;
    setName("GuildNoticeScene");
    LayerListeners::keys(this);
    // The limit and the role have to be known before anything is built: buildView decides on the
    // write button by the role, and updateNoticeList prints the limit and gives the rows their
    // master buttons. buildView in turn has to come before updateNoticeList, which writes to the
    // count label made there.
    limit = GuildNoticeLimits::read().maxCount;
    // Read once for the life of the board; a change of the stored code while it is open does not
    // add or remove controls.
    master = savedata.getserverGuildCode() == kMaster;
    buildView();
    updateNoticeList();
    schedule(&GuildNoticeScene::scheduleFunction);
    return true;
}

void GuildNoticeScene::buildView() {
    backPicture(this, "GuildScene/guildbackground1.png", Vec2(0.f, 0.f), Vec2(0.f, 0.f), 0);
    backPicture(this, "GuildScene/guildbackground2.png", Vec2(0.f, 314.f), Vec2(0.f, 0.f), -1);
    backPicture(this, "GuildScene/guildbackground2.png", Vec2(1332.f, 314.f), Vec2(0.f, 0.f), -1);

    // The depth order from the back is: drifting strips (-5), this layer (-4), backB (-3), the two
    // side pictures (-1), then the main background (0).
    backA = engine::Layer::create();
    backA->setContentSize(engine::Size(2360.f, 720.f));
    for (float x : {50.f, 870.f, 1720.f})
        backPicture(backA, "GuildScene/guildbackground3.png", Vec2(x, 720.f), Vec2(0.f, 1.f), 0);
    addChild(backA, -4);
    backB = engine::Layer::create();
    backB->setContentSize(engine::Size(2360.f, 720.f));
    for (float x : {0.f, 1280.f})
        backPicture(backB, "GuildScene/guildbackground4.png", Vec2(x, 720.f), Vec2(0.f, 1.f), 0);
    addChild(backB, -3);
    for (int i = 0; i < 3; ++i) {
        // The start places come from drift (0, 1280, 2560); scheduleFunction moves the strips by
        // writing the same array back into their positions.
        strips[i] = backPicture(this, "GuildScene/guildbackground5.png", Vec2(static_cast<float>(drift[i]), 720.f),
                                Vec2(0.f, 1.f), -5);
    }
    strips[1]->setFlippedX(true);

    if (master) {
        engine::ui::Button* write = ScreenWidgets::makeButton(
            "Button/noticeWriteBtn.png", 0, [this](engine::Ref* s, TouchType t) { onClickWriteBtn(s, t); });
        write->setName("noticeWrite");
        gm()->addChild_WindowCenterOffset(this, write, 5, 480, -280);
        engine::Label* caption = Kit::label(Kit::text("globalstr1485"), 22.f);
        gm()->addChild_LayerCenterOffset(write, caption, 6, 0, -40);
    }

    // An almost invisible anchor near the upper left corner. The bar hangs on it, and the back
    // button, title and help button hang on the bar, so moving this one node moves them all.
    engine::Sprite* anchor = engine::Sprite::create("MainScene/dummy.png");
    anchor->setOpacity(1);
    gm()->addChild_WindowCenterOffset(this, anchor, 99, -500, 290);
    engine::Sprite* topBar = engine::Sprite::create("Popup/scenecover.png");
    gm()->addChild_LayerLeftOffset(anchor, topBar, 100, -136, 70, 0.f, 1.f);
    engine::ui::Button* back = ScreenWidgets::makeButton("Button/backbutton.png", 0,
                                                       [this](engine::Ref* s, TouchType t) { onClickBackBtn(s, t); });
    back->setName("noticeBack");
    gm()->addChild_LayerLeftOffset(topBar, back, 101, 10, 0, 0.f, 0.5f);
    engine::Label* title = Kit::label(Kit::text("globalstr1175"), 28.f);
    gm()->addChild_LayerLeftOffset(topBar, title, 102, 155, 0, 0.f, 0.5f);
    engine::ui::Button* help = ScreenWidgets::makeButton("Button/mulumbutton.png", 0,
                                                       [this](engine::Ref* s, TouchType t) { onClickHelpBtn(s, t); });
    help->setName("noticeHelp");
    // Follows the width of the translated title: the title starts at 155, so one 120 wide ends at
    // 275 and the help button starts at 280.
    gm()->addChild_LayerLeftOffset(topBar, help, 102, static_cast<int>(title->getContentSize().width + 160.f), 0, 0.f,
                                   0.5f);

    engine::Scale9Sprite* box = engine::Scale9Sprite::create(
        "MainScene/alarmpopup3.png", engine::Rect(0.f, 0.f, 300.f, 55.f), engine::Rect(5.f, 5.f, 5.f, 5.f));
    box->setPreferredSize(engine::Size(770.f, 650.f));
    box->setOpacity(200);
    gm()->addChild_WindowCenterOffset(this, box, 1, 0, -25);
    listBox = box;
    countLabel = engine::Label::createWithTTF("", "fonts/nanum.otf", 27.f);
    countLabel->enableShadow(engine::Color4B(0, 0, 0, 180), engine::Size(2.f, -2.f));
    // Placed relative to the box but added to the scene, so the box must already have its position
    // when this line runs.
    countLabel->setPosition(box->getPosition() + Vec2(300.f, -298.f));
    addChild(countLabel, 5);
}

void GuildNoticeScene::updateNoticeList() {
    // The container goes before the view that holds it: removing the view first could free the
    // container and leave this pointer dangling. On the first call both are null and nothing is
    // removed.
    if (container) container->removeFromParentAndCleanup(true);
    if (scrollView) scrollView->removeFromParentAndCleanup(true);
    container = engine::Layer::create();
    scrollView = engine::extension::ScrollView::create(engine::Size(kRowWidth, kViewHeight));

    // A reference, not a copy: the sort below reorders the shared list in GameManager itself, and
    // textsOf later searches it in that order.
    std::vector<GameManager::sGuildNoticeStruct>& notices = gm()->guildNotices;
    count = static_cast<int>(notices.size());
    countLabel->setString(std::to_string(count) + "/" + std::to_string(limit));
    const float height = kRowStep * static_cast<float>(count);
    container->setContentSize(engine::Size(kRowWidth, height));

    // Stable: notices with the same index keep the order of the reply.
    std::stable_sort(notices.begin(), notices.end(), &GuildNoticeScene::descList);
    for (const GameManager::sGuildNoticeStruct& notice : notices) {
        engine::log("!!!! guildNoticeList   index : %d   title : %s   comment : %s", notice.noticeIndex,
                    notice.title.c_str(), notice.body.c_str());
    }
    for (int i = 0; i < count; ++i) {
        const GameManager::sGuildNoticeStruct& notice = notices[static_cast<std::size_t>(i)];
        engine::Node* row =
            noticeItem(notice.noticeIndex, notice.title, notice.body, notice.createDate, notice.creatorName);
        // The y axis points up, so the first notice gets the highest place: with three notices the
        // rows stand at 450, 225 and 0.
        row->setPosition(Vec2(0.f, static_cast<float>(count - 1 - i) * kRowStep));
        container->addChild(row, 6);
    }
    scrollView->setContainer(container);
    container->setAnchorPoint(Vec2(0.f, 0.f));
    scrollView->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    scrollView->setBounceable(true);
    scrollView->setContentSize(container->getContentSize());
    // Shows the newest notice first by aligning the top of the content with the top of the view.
    // Three notices are 675 high and give 580 - 675 = -95; a single one gives 355, so it hangs at
    // the top instead of lying at the bottom.
    scrollView->setContentOffset(Vec2(0.f, kViewHeight - height), false);
    const engine::Vec2 centre = gm()->getWindowCenterOffset();
    scrollView->setPosition(centre + Vec2(-368.f, -294.f));
    addChild(scrollView, 3);
}

// Builds a row without placing it; updateNoticeList sets the position and adds it. The notice
// index goes into the tags of the row's buttons, which is how the click handlers find the notice
// again.
engine::Node* GuildNoticeScene::noticeItem(int index, const std::string& title, const std::string& body,
                                           const std::string& createDate, const std::string& creatorName) {
    engine::Layer* row = engine::Layer::create();
    row->setContentSize(engine::Size(kRowWidth, kRowHeight));
    row->setName("noticeRow" + std::to_string(index));
    gm()->addChild_LayerCenterOffset(row, engine::Sprite::create("GuildScene/guildNotice.png"), 105, 0, 0);

    engine::Label* titleLabel = Kit::label(title, 26.f);
    gm()->addChild_LayerLeftOffset(row, titleLabel, 106, 20, 77, 0.f, 0.5f);
    engine::Label* bodyLabel = Kit::label(body, 25.f);
    bodyLabel->setDimensions(660.f, 80.f);
    gm()->addChild_LayerLeftOffset(row, bodyLabel, 106, 20, -42, 0.f, 0.f);
    gm()->addChild_LayerCenterOffset(row, engine::Sprite::create("MainScene/line.png"), 105, 0, -56);
    engine::Label* author = Kit::label("by " + creatorName, 25.f);
    author->setTextColor(kAuthorYellow);
    gm()->addChild_LayerLeftOffset(row, author, 106, 20, -79, 0.f, 0.5f);
    engine::Label* date = Kit::label(createDate, 25.f);
    date->setTextColor(kAuthorYellow);
    gm()->addChild_LayerRightOffset(row, date, 106, -20, -79, 1.f, 0.5f);

    // A tiny picture stretched 119 by 10 and almost invisible: it serves as the touch area that
    // opens the notice, above the row's texts.
    engine::ui::Button* open = engine::ui::Button::create("MainScene/dummy.png", "MainScene/dummy.png");
    open->setPressedActionEnabled(false);
    open->setOpacity(1);
    open->setScaleX(119.f);
    open->setScaleY(10.f);
    open->setTag(index);
    open->setName("noticeOpen");
    // The list under it still scrolls with the same finger.
    open->setSwallowTouches(false);
    open->addTouchEventListener([this](engine::Ref* s, TouchType t) { onClickSelectBtn(s, t); });
    gm()->addChild_LayerCenterOffset(row, open, 107, -200, 0);

    if (master) {
        addRowButton(row, "Button/deleteBtn.png", index, -20, &GuildNoticeScene::onClickDeleteBtn)
            ->setName("noticeDelete");
        addRowButton(row, "Button/modifyNoticeBtn.png", index, -90, &GuildNoticeScene::onClickModifyBtn)
            ->setName("noticeModify");
    }
    return row;
}

// Takes the handler as a member pointer, so that delete and modify share one construction. The
// index handed to makeButton is what the handlers read back through tagOf.
engine::ui::Button* GuildNoticeScene::addRowButton(engine::Node* row, const char* picture, int index, int dx,
                                                   void (GuildNoticeScene::*handler)(engine::Ref*, TouchType)) {
    engine::ui::Button* button =
        ScreenWidgets::makeButton(picture, index, [this, handler](engine::Ref* s, TouchType t) { (this->*handler)(s, t); });
    button->setScale(0.7f);
    // Lets a drag that begins on the button still reach the list.
    button->setSwallowTouches(false);
    gm()->addChild_LayerRightOffset(row, button, 107, dx, 78, 1.f, 0.5f);
    return button;
}

void GuildNoticeScene::textsOf(int index, std::string& title, std::string& body) const {
    // Cleared first, so that an index no longer in the list yields empty texts and not what the
    // caller's strings held before.
    title.clear();
    body.clear();
    for (const GameManager::sGuildNoticeStruct& notice : gm()->guildNotices) {
        if (notice.noticeIndex != index) continue;
        title = notice.title;
        body = notice.body;
        return;
    }
}

// ----- handlers ---------------------------------------------------------------------------------

void GuildNoticeScene::onClickWriteBtn(engine::Ref* sender, TouchType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    // Refused as soon as the list is full: with a limit of 20, 19 notices still open the editor
    // and 20 do not. A limit of 0, as left by tables that did not load, refuses even on an empty
    // board.
    if (static_cast<int>(gm()->guildNotices.size()) >= limit) {
        Kit::banner(this, Kit::text("globalstr1527"));
        return;
    }
    GuildNoticeWritePopup* editor = GuildNoticeWritePopup::create();
    if (!editor) return;
    editor->setAnchorPoint(Vec2(0.f, 0.f));
    editor->setPosition(Vec2(0.f, 0.f));
    editor->popupType(GuildNoticeWritePopup::WRITE, "", "");
    addChild(editor, kPopupZ);
    // From here on scheduleFunction leaves failures and the reply to 94 alone, until the flag is
    // cleared again.
    popupOpen = true;
}

void GuildNoticeScene::onClickSelectBtn(engine::Ref* sender, TouchType type) {
    // Takes the plain end of the touch, because the same finger may have been scrolling the list;
    // the distance check below tells the two apart.
    if (type != TouchType::ENDED) return;
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    const float travel = button->getTouchEndPosition().y - button->getTouchBeganPosition().y;
    // Only vertical travel counts, in both directions: from 300 to 306 opens the notice, from 300
    // to 307 is a scroll and does nothing.
    if (travel <= -kTapTravel || travel >= kTapTravel) return;
    sound.normalbuttonsound();
    const int index = button->getTag();
    gm()->guildSelectIndex = index;
    std::string title;
    std::string body;
    textsOf(index, title, body);
    GuildNoticePopup* viewer = GuildNoticePopup::create();
    if (!viewer) return;
    viewer->setAnchorPoint(Vec2(0.f, 0.f));
    viewer->setPosition(Vec2(0.f, 0.f));
    viewer->popupType(title, body);
    // popupOpen stays false for the viewer, so the board goes on handling failures and list
    // replies beneath it.
    addChild(viewer, kPopupZ);
}

void GuildNoticeScene::onClickDeleteBtn(engine::Ref* sender, TouchType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    // The confirmation hands back only yes or no, so the chosen index is stored before the dialog
    // opens.
    gm()->guildSelectIndex = tagOf(sender);
    CheckPopup* confirm = CheckPopup::create();
    if (!confirm) return;
    confirm->setAnchorPoint(Vec2(0.f, 0.f));
    confirm->setPosition(Vec2(0.f, 0.f));
    addChild(confirm, kPopupZ);
    confirm->conformPopup(Kit::text("globalstr464"), Kit::text("globalstr1522"),
                          [this](bool confirmed) { okDeleteNotice(confirmed); }, false, "globalstr464", "globalstr463",
                          nullptr);
}

void GuildNoticeScene::okDeleteNotice(bool confirmed) {
    if (!confirmed) return;
    // The verdict read after this request is this request's own.
    gm()->guildReplyValue = 0;
    // Only starts the request; scheduleFunction picks up the answer on a later tick and asks for
    // the list again.
    Kit::startRequest(this, 93);
}

void GuildNoticeScene::onClickModifyBtn(engine::Ref* sender, TouchType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    const int index = tagOf(sender);
    gm()->guildSelectIndex = index;
    std::string title;
    std::string body;
    // The editor starts from the texts of the list in memory; no request is made to fetch them.
    textsOf(index, title, body);
    GuildNoticeWritePopup* editor = GuildNoticeWritePopup::create();
    if (!editor) return;
    editor->setAnchorPoint(Vec2(0.f, 0.f));
    editor->setPosition(Vec2(0.f, 0.f));
    editor->popupType(GuildNoticeWritePopup::MODIFY, title, body);
    addChild(editor, kPopupZ);
    popupOpen = true;
}

void GuildNoticeScene::onClickBackBtn(engine::Ref* sender, TouchType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    leave();
}

void GuildNoticeScene::onClickHelpBtn(engine::Ref* sender, TouchType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    InformationPopup::openOn(this, kNoticeHelpPage);
}

void GuildNoticeScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    // A request of the board (or of its editor) is out: its reply is taken here, so the board
    // stays until it is in.
    if (savedata.getwhatserverloading() != 0) return;
    // Blocks repeated presses while the counter is above 0, so that one long or double press does
    // not also act on the scene beneath.
    savedata.setbackbuttoncnt(3);
    sound.normalbuttonsound();
    leave();
}

void GuildNoticeScene::leave() {
    // Empties the shared list, so whoever opens the board again has to have it filled first. The
    // pop comes last, since the scene may be released by it.
    gm()->guildNotices.clear();
    Kit::resetMessage();
    engine::Director::getInstance()->popScene();
}

// ----- tick -------------------------------------------------------------------------------------

void GuildNoticeScene::scheduleFunction(float) {
    BackKeyGuard::countDown();
    // While an editor is open, the board does not follow failed requests itself.
    if (!popupOpen) Kit::followFailures(this);

    // The strips move one unit to the left on every fourth tick: the counter runs 0, 1, 2, 3, and
    // the tick that finds 3 resets it and moves.
    if (driftTick == 3) {
        driftTick = 0;
        for (int& x : drift) {
            x -= 1;
            // Three places 1280 apart make a cycle of 3840. When one strip reaches -1280 the
            // others stand at 0 and 1280, so 2560 puts it right behind them. The equality test is
            // enough because x changes by exactly 1.
            if (x == -1280) x = 2560;
        }
    } else {
        ++driftTick;
    }
    for (int i = 0; i < 3; ++i) strips[i]->setPosition(Vec2(static_cast<float>(drift[i]), 720.f));

    if (Kit::answered(93)) {
        // okDeleteNotice set this to 0 before sending, so another value here belongs to this
        // delete. It ends in message 70 and the list stays as it was; 0 goes on to the banner and
        // a fresh list.
        if (gm()->guildReplyValue != 0) {
            Kit::message(this, 70);
            return;
        }
        Kit::banner(this, Kit::text("globalstr1524"));
        Kit::startRequest(this, 94);
        // Ends the tick here, so that the reply to the 94 just started is looked for on the next
        // tick at the earliest.
        return;
    }
    // The flag is tested first, so with an editor open the board does not even ask about the reply
    // to 94.
    if (!popupOpen && Kit::answered(94)) updateNoticeList();
}
