/*
 * Builds the notice editor, checks what was typed and follows its requests from the frame tick. A
 * press on the write button stores both texts in the GameManager's selectedTexts, and only texts
 * that pass the word list and are not empty start a request. scheduleFunction then picks up the
 * answer: a verdict of 0 leads to a second request for the notice list, and that answer rebuilds
 * the board and removes the popup. A refusal leaves the editor open. The popup and its parent
 * share the board's popupOpen flag, which is cleared on the way out while the parent can still be
 * reached.
 */
#include "guild/GuildNoticeWritePopup.h"

#include "boot/NicknameCheck.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "engine/base/Utf8.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "guild/GuildNoticeLimits.h"
#include "guild/GuildNoticeScene.h"
#include "guild/GuildScreenKit.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenWidgets.h"

namespace {

using engine::Vec2;
using Kit = GuildScreenKit;
using TouchType = engine::ui::Widget::TouchEventType;

// The first three are request codes, given to Kit::startRequest and matched again by Kit::answered
// and ownRequestRunning. The last two are message kinds for Kit::message.
constexpr int kWrite = 92;
constexpr int kModify = 95;
constexpr int kList = 94;
constexpr int kForbiddenWord = 75;
constexpr int kRefused = 70;

GameManager* gm() { return GameManager::getInstance(); }

engine::ui::EditBox* makeBox(float height, const std::string& placeholder, int maxLength) {
    engine::ui::EditBox* box = engine::ui::EditBox::create(engine::Size(662.f, height),
                                                           engine::Scale9Sprite::create("MainScene/alarmpopup3.png"));
    box->setFont(gm()->getLanguageString3(), 24.f);
    box->setPlaceHolder(placeholder);
    box->setPlaceholderFont(gm()->getLanguageString3(), 24.f);
    box->setMaxLength(maxLength);
    box->setInputMode(engine::ui::EditBox::InputMode::ANY);
    return box;
}

}  // namespace

GuildNoticeWritePopup* GuildNoticeWritePopup::create() { return engine::createNode<GuildNoticeWritePopup>(); }

int GuildNoticeWritePopup::characterCount(const std::string& text) {
    return static_cast<int>(engine::Utf8::length(text));
}

bool GuildNoticeWritePopup::init() {
    if (!engine::Layer::init()) return false;
    setName("GuildNoticeWritePopup");
    LayerListeners::keys(this);
    // The limits are read before the boxes and the counter are built, since both take them:
    // makeBox as the longest input, showCount as the number after the slash.
    const GuildNoticeLimits limits = GuildNoticeLimits::read();
    titleLimit = limits.titleMax;
    bodyLimit = limits.bodyMax;

    gm()->blackSpriteCreate(this, 150);
    background = engine::Sprite::create("Popup/noticeViewPopup.png");
    gm()->addChild_WindowCenterOffset(this, background, 1, 0, -10);
    countLabel = Kit::label("", 24.f);
    gm()->addChild_LayerCenterOffset(background, countLabel, 103, 250, -180);
    // Needs countLabel and bodyLimit to be set already. With a body limit of 300 the label ends in
    // "0/300".
    showCount("");

    closeBtn = ScreenWidgets::makeButton("Button/closebutton.png", 0,
                                       [this](engine::Ref* s, TouchType t) { onClickCloseBtn(s, t); });
    closeBtn->setName("noticeClose");
    gm()->setPosition_LayerBottomOffset(background, closeBtn, 150, 20, 0.5f, 0.f);
    background->addChild(closeBtn, 103);
    gm()->addChild_LayerCenterOffset(closeBtn, Kit::label(Kit::text("globalstr1130"), 28.f), 1, 0, 0);

    writeBtn = ScreenWidgets::makeButton("Button/okbutton.png", 0,
                                       [this](engine::Ref* s, TouchType t) { onClickWriteBtn(s, t); });
    writeBtn->setName("noticeSend");
    gm()->setPosition_LayerBottomOffset(background, writeBtn, -150, 20, 0.5f, 0.f);
    background->addChild(writeBtn, 103);
    captionLabel = Kit::label(Kit::text("globalstr1487"), 28.f);
    gm()->addChild_LayerCenterOffset(writeBtn, captionLabel, 1, 0, 0);

    gm()->addChild_LayerLeftOffset(background, Kit::label(Kit::text("globalstr1491"), 28.f), 3, 30, 270, 0.f, 0.5f);
    gm()->addChild_LayerLeftOffset(background, Kit::label(Kit::text("globalstr1492"), 28.f), 3, 30, 170, 0.f, 0.5f);

    titleBox = makeBox(40.f, Kit::text("globalstr1490"), titleLimit);
    titleBox->setName("noticeTitleBox");
    // One delegate serves both boxes, so editBoxTextChanged has to tell them apart by pointer.
    titleBox->setDelegate(this);
    gm()->addChild_LayerLeftOffset(background, titleBox, 46, 120, 272, 0.f, 0.5f);
    bodyBox = makeBox(346.f, Kit::text("globalstr1489"), bodyLimit);
    bodyBox->setName("noticeBodyBox");
    bodyBox->setDelegate(this);
    gm()->addChild_LayerLeftOffset(background, bodyBox, 46, 120, 23, 0.f, 0.5f);
    schedule(&GuildNoticeWritePopup::scheduleFunction);
    return true;
}

// Call it after init, which makes the caption and the boxes used here. MODIFY fills the boxes with
// the notice's present texts, while any other kind changes only the caption and the count and
// leaves the boxes as they are.
void GuildNoticeWritePopup::popupType(eNoticePopupType kind, const std::string& title, const std::string& body) {
    popupKind = kind;
    if (kind == MODIFY) {
        captionLabel->setString(Kit::text("globalstr1523"));
        titleBox->setText(title);
        bodyBox->setText(body);
        showCount(body);
        return;
    }
    captionLabel->setString(Kit::text("globalstr1487"));
    showCount("");
}

void GuildNoticeWritePopup::showCount(const std::string& body) {
    // The measuring label is made on the first call and kept as an invisible child, so later calls
    // only change its string.
    if (!measureLabel) {
        measureLabel = engine::Label::createWithTTF("", gm()->getLanguageString3(), 24.f);
        measureLabel->setVisible(false);
        addChild(measureLabel);
    }
    // The count comes from the label's own string length rather than body.size(), which would
    // count the bytes of a UTF-8 text.
    measureLabel->setString(body);
    countLabel->setString(Kit::text("globalstr1488") + " : " + std::to_string(measureLabel->getStringLength()) + "/" +
                          std::to_string(bodyLimit));
}

void GuildNoticeWritePopup::editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) {
    if (box == bodyBox) showCount(text);
}

bool GuildNoticeWritePopup::forbidden(const std::string& title, const std::string& body) {
    // Exact bytes: an empty word is found in every text, so such a list lets nothing through.
    for (const std::string& word : NicknameCheck::forbiddenWords("guildNoticeTextFilter")) {
        if (title.find(word) != std::string::npos || body.find(word) != std::string::npos) return true;
    }
    return false;
}

void GuildNoticeWritePopup::onClickWriteBtn(engine::Ref* sender, TouchType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    std::string title = titleBox->getText();
    // Line breaks in the title become spaces before the word check and the hand-over, so what is
    // checked is exactly what is stored. The body keeps its line breaks.
    gm()->replaceAll(title, "\n", " ");
    gm()->selectedTexts[0] = title;
    gm()->selectedTexts[1] = bodyBox->getText();
    // A reference into the shared slot, not a copy, so the checks below read the same body that
    // was handed over.
    const std::string& body = gm()->selectedTexts[1];
    // The word list comes before the empty checks, and the title before the body. An empty title
    // with the body "hello" passes a list of other words, shows globalstr1490 and sends nothing.
    if (forbidden(title, body)) {
        Kit::message(this, kForbiddenWord, Kit::kBannerZ);
        return;
    }
    if (title.empty()) {
        Kit::banner(this, Kit::text("globalstr1490"));
        return;
    }
    if (body.empty()) {
        Kit::banner(this, Kit::text("globalstr1489"));
        return;
    }
    // The verdict read after this request is this request's own.
    gm()->guildReplyValue = 0;
    Kit::startRequest(this, popupKind == MODIFY ? kModify : kWrite);
}

void GuildNoticeWritePopup::onClickCloseBtn(engine::Ref* sender, TouchType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    closePopup();
}

// Tells whether the code now loading is one of this popup's three, including the list request that
// follows an accepted write or change.
bool GuildNoticeWritePopup::ownRequestRunning() const {
    const int code = savedata.getwhatserverloading();
    return code == kWrite || code == kModify || code == kList;
}

void GuildNoticeWritePopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    // The editor's request is out: it stays until the answer is in and taken.
    if (ownRequestRunning()) return;
    // A nonzero count makes the test above ignore further back keys.
    savedata.setbackbuttoncnt(3);
    closePopup();
}

void GuildNoticeWritePopup::closePopup() {
    // Has to run before removeFromParent, after which getParent no longer gives the board. A
    // parent of another type is skipped.
    if (auto* board = dynamic_cast<GuildNoticeScene*>(getParent())) board->popupOpen = false;
    sound.normalbuttonsound();
    Kit::resetMessage();
    removeFromParent();
}

void GuildNoticeWritePopup::refreshBoard(const char* bannerKey) {
    // The banner goes on the parent, so it stays up when this popup removes itself after the list
    // answer. The request is started on the popup, whose tick waits for it.
    Kit::banner(getParent(), Kit::text(bannerKey));
    Kit::startRequest(this, kList);
}

// Handles at most one answer per tick. An accepted write runs over two of them: 92 is answered
// with the verdict 0, refreshBoard starts 94, and a later tick sees 94 answered and closes. After
// a refusal the typed texts remain for another try.
void GuildNoticeWritePopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
    Kit::followFailures(this);
    if (Kit::answered(kWrite)) {
        if (gm()->guildReplyValue != 0) {
            Kit::message(this, kRefused);
            return;
        }
        refreshBoard("globalstr1526");
        return;
    }
    if (Kit::answered(kModify)) {
        // A refused change is told like a refused write: the board keeps the notice as it was.
        if (gm()->guildReplyValue != 0) {
            Kit::message(this, kRefused);
            return;
        }
        refreshBoard("globalstr1525");
        return;
    }
    if (Kit::answered(kList)) {
        auto* board = dynamic_cast<GuildNoticeScene*>(getParent());
        if (board) {
            // The board is updated before the popup goes, so the new list is in place when it is
            // uncovered.
            board->updateNoticeList();
            board->popupOpen = false;
        }
        removeFromParent();
    }
}
