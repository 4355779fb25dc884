// The chat overlay itself: its building, the tabs with their input lock, folding, the line list
// of each tab and the overlay's lifetime.
#include "lobby/ChattingPopup.h"

#include <new>


#include "chat/Base.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "lobby/ChatFilter.h"
#include "lobby/ChatSettings.h"
#include "ui/CheckPopup.h"
#include "ui/PopupPlacement.h"
#include "ui/ScreenWidgets.h"

using engine::Color3B;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

const engine::Color4B kBlack(0, 0, 0, 255);
const Color3B kOtherTab(80, 80, 80);
const Color3B kOtherTabIcon(111, 111, 111);
constexpr float kListWidth = 750.f;
constexpr float kLineFont = 21.f;

// The chat's bar picture, sized: the window, the folded bar and the window's strips.
engine::Scale9Sprite* barPicture(float width, float height) {
    // Only the middle 70 by 2 of the picture stretches. The ends keep their size: 21 and 13 across
    // (104 - 21 - 70), 21 and 17 down (40 - 21 - 2).
    engine::Scale9Sprite* bar =
        engine::Scale9Sprite::create("chating/chatingBar.png", Rect(0.f, 0.f, 104.f, 40.f), Rect(21.f, 21.f, 70.f, 2.f));
    bar->setContentSize(Size(width, height));
    return bar;
}

void place(engine::Node* parent, engine::Node* child, int z, float x, float y, float ax, float ay) {
    child->setAnchorPoint(Vec2(ax, ay));
    child->setPosition(Vec2(x, y));
    parent->addChild(child, z);
}

// The number is the channel kind and not the tab: without a notice channel the first tab shows
// chIcon2.
std::string iconOf(int kind) { return "chating/chIcon" + std::to_string(kind) + ".png"; }

}  // namespace

ChattingPopup* ChattingPopup::create() { return engine::createNode<ChattingPopup>(); }

void ChattingPopup::closeWhenBlocked(engine::Node* lobbyScene) {
    GameManager* manager = GameManager::getInstance();
    // chatBlocked works as a latch: once it is set, later calls do nothing, so the notice appears
    // once however often this is called.
    if (!lobbyScene || manager->chattingBlock == 0 || manager->chatBlocked != 0) return;
    lobbyScene->removeChildByTag(kTag, true);
    if (CheckPopup* notice = CheckPopup::create()) {
        PopupPlacement::place(lobbyScene, notice);
        // The text tells the player in Korean that the use of chat has been banned.
        notice->conformPopup("notice", "채팅사용이 금지되었습니다.", nullptr, true, "globalstr464", "globalstr463", nullptr);
    }
    // Set even when the notice could not be made, so the removal is not repeated.
    manager->chatBlocked = 1;
}

namespace {

// The overlay made ahead for the next lobby scene (held, not in any scene).
engine::RefPtr<ChattingPopup>& overlayAhead() {
    // The one held overlay, null while there is none. The functions that make, count, drop and
    // place it all go through this reference.
    static engine::RefPtr<ChattingPopup> overlay;
    return overlay;
}

}  // namespace

// Takes a snapshot of the values that the prepared parts depend on. makeAheadPart and placeOn
// compare it with the overlay's own, and a difference in server, language, guild or texts discards
// the overlay. A new value that the parts are built from has to be added here, or an outdated
// overlay would be placed.
ChattingPopup::MadeFor ChattingPopup::madeForNow() {
    GameManager* manager = GameManager::getInstance();
    MadeFor made;
    made.server = engine::SettingsStore::getInstance().getInt("savsetrealphoneservercnt", 0);
    made.language = manager->language;
    made.guild = SaveData().getserverGuildIndex();
    made.testServer = manager->testServer != 0;
    made.placeholder = manager->getLanguageString("globalstr1689");
    made.font = manager->getLanguageString3();
    made.sendLabel = manager->getLanguageString("globalstr1688");
    return made;
}

// Does one piece of work per call and answers whether to call again. The first call makes the
// overlay with its folded bar, each later one a step of the window. The call that makes the last
// step still answers true; the next one finds the window built and answers false.
bool ChattingPopup::makeAheadPart() {
    // Only for a town that opens the chat.
    if (GameManager::getInstance()->chattingBlock != 0 || SaveData().getnowstage() < 5) return false;
    // A scene change draws both scenes and ends by letting the old one go: the parts wait for the
    // frames after it.
    if (engine::Director::getInstance()->getTransition()) return true;
    engine::RefPtr<ChattingPopup>& ahead = overlayAhead();
    // Drops an overlay made for other values; the code below then starts a new one in this same
    // call.
    if (ahead && !(ahead->madeFor == madeForNow())) ahead = nullptr;
    if (ahead) {
        if (ahead->windowBuilt) return false;
        ahead->buildWindowStep();
        return true;
    }
    // Made by hand and not through create, whose init would also register touches and start the
    // schedule. A held overlay is in no scene, so placeOn does that later, together with reading
    // the filter.
    auto* overlay = new (std::nothrow) ChattingPopup();
    if (!overlay) return false;
    if (overlay->engine::Layer::init()) {
        overlay->makeParts(false);
        ahead = engine::RefPtr<ChattingPopup>(overlay);
    }
    // Gives up the reference that came with new. After a successful init the holder's own
    // reference keeps the overlay alive; after a failed one this destroys it.
    overlay->release();
    return true;
}

// Progress as a number: 0 with nothing held, 1 with the folded bar only, 3 once the tab buttons
// and their lists are made, and one more for the rows and for each button part.
int ChattingPopup::aheadParts() {
    const ChattingPopup* ahead = overlayAhead().get();
    if (!ahead) return 0;
    return 1 + (ahead->tabButtonsMade ? 1 : 0) + (ahead->tabsMade ? 1 : 0) + (ahead->rowsMade ? 1 : 0) +
           ahead->buttonPartsMade;
}

void ChattingPopup::dropAhead() { overlayAhead() = nullptr; }

ChattingPopup* ChattingPopup::placeOn(engine::Node* lobbyScene) {
    if (!lobbyScene) return nullptr;
    // Takes the overlay out of the holder whether it fits or not, so an outdated one is let go on
    // return and cannot be offered again.
    engine::RefPtr<ChattingPopup> ahead = std::move(overlayAhead());
    ChattingPopup* overlay = nullptr;
    if (ahead && ahead->madeFor == madeForNow()) {
        // Taken as made, with what may have changed since read now.
        overlay = ahead.get();
        overlay->chatOff = overlay->savedata.getchattingInOut();
        overlay->readFilter();
        overlay->start();
        // Brings the references in line with a node from create. The holder's one becomes 2 with
        // the retain and 3 with addChild; the local pointer and the autorelease pool then each
        // release one, which leaves the scene's.
        overlay->autorelease();
        overlay->retain();
    } else {
        overlay = create();
    }
    if (!overlay) return nullptr;
    lobbyScene->addChild(overlay, kZOrder, kTag);
    return overlay;
}

void ChattingPopup::connectOn(engine::Node* lobbyScene) {
    ChattingPopup* overlay = lobbyScene ? lobbyScene->getChildByTag<ChattingPopup>(kTag) : nullptr;
    // An overlay that has its client keeps it, so calling this again does not open a second
    // connection.
    if (!overlay || overlay->client) return;
    auto chatClient = std::make_unique<ExitGames::Chat::Client>(
        *overlay, ExitGames::Common::JString(ChatSettings::applicationId()),
        ExitGames::Common::JString(ChatSettings::applicationVersion()), ExitGames::Chat::ConnectionProtocol::UDP);
    chatClient->setDebugOutputLevel(ExitGames::Common::DebugLevel::WARNINGS);
    // Registered on the library's Base class and not on this one client.
    ExitGames::Common::Base::setListener(overlay);
    overlay->setClient(std::move(chatClient));
}

ChattingPopup::ChattingPopup() { setName("ChattingPopup"); }

// releaseClient may have run in cleanup already, so it must stay harmless when called a second
// time.
ChattingPopup::~ChattingPopup() { releaseClient(); }

void ChattingPopup::cleanup() {
    // Whatever takes the overlay off its scene ends its chat: nothing reaches it afterwards.
    gone = true;
    // While inService is set the client is not released here; the destructor releases it at the
    // latest.
    if (!inService) releaseClient();
    engine::Layer::cleanup();
}

// The direct way: everything that placeOn adds to a prepared overlay, the filter and the start,
// happens here at once.
bool ChattingPopup::init() {
    if (!engine::Layer::init()) return false;
    makeParts(true);
    start();
    return true;
}

void ChattingPopup::start() {
    LayerListeners::touches(this, false);
    schedule(&ChattingPopup::scheduleFunction);
}

// Makes what the folded chat needs, plus the empty window frame; the window's contents are left to
// buildWindowStep. readingFilter is false for an overlay made ahead, because placeOn reads the
// filter when the overlay is used.
void ChattingPopup::makeParts(bool readingFilter) {
    madeFor = madeForNow();
    maxLines = 60;
    isChatAdmin = false;
    GameManager* manager = GameManager::getInstance();

    // An almost invisible button behind the other parts; changeDraw sizes and moves it to match
    // the window or the folded bar.
    touchGuard = engine::ui::Button::create("MainScene/dummy.png");
    touchGuard->setOpacity(1);
    manager->addChild_WindowCenterOffset(this, touchGuard, -1, 90, 60);

    chatWindow = barPicture(800.f, 438.f);
    manager->addChild_WindowCenterOffset(this, chatWindow, 10, 90, 60);
    windowHeight = static_cast<int>(chatWindow->getContentSize().height);
    for (int& serial : lineSerial) serial = 0;
    channelCount = 0;

    const int server = engine::SettingsStore::getInstance().getInt("savsetrealphoneservercnt", 0);
    channels = ChatChannels::choose(server, manager->language, savedata.getserverGuildIndex(), manager->testServer != 0);
    if (readingFilter) readFilter();
    // Packs the kinds that exist to the front. A player in the English set with a guild gets
    // tabKinds 2, 3, 4 and three tabs; without a guild 2, 3 and two tabs.
    for (int kind = 1; kind <= kTabs; ++kind) {
        if (channels.name(kind).empty()) continue;
        tabKinds[channelCount] = kind;
        ++channelCount;
    }

    // The input row sends to the first tab's channel, the one shown first.
    currentChannel = channels.name(tabKinds[0]);
    unfolded = false;
    currentTab = 1;
    chatOff = savedata.getchattingInOut();

    inputPlaceholder = madeFor.placeholder;
    buildFoldedBar();
    // Needs the folded bar and its button from the line before. As unfolded is false, it does not
    // trigger the building of the window.
    changeDraw();
    lastLineCount = 0;
    lastLineHeight = 0;
    for (int p = 0; p < channelCount; ++p) {
        // One preview line per tab, all at the same place on the bar; btnClickColor leaves only
        // the current tab's visible.
        previewLabels[p] = outlinedLabel("", kLineFont);
        previewLabels[p]->setDimensions(710.f, 26.f);
        place(foldedBar, previewLabels[p], 31, 50.f, 22.f, 0.f, 0.5f);
    }
    btnClickColor();
}

void ChattingPopup::readFilter() {
    // Cleared first, so each early return below leaves no word list rather than an old one.
    chatFilterWords.reset();
    const std::string text = engine::FileUtils::getInstance().getStringFromFile("filter.json");
    if (text.empty()) return;
    const ChatFilter::Words parsed = ChatFilter::of(text);
    if (!parsed.readable) {
        engine::log("!!!! filter.json cannot be read; chat lines are not checked");
        return;
    }
    if (!parsed.list) return;
    chatFilterWords = parsed.list;
    // Only reports, and stops at the first bad entry. The list is kept as it is, so code that
    // walks the words has to pass over such entries itself.
    for (const Json::Value& word : *chatFilterWords) {
        if (!word.isString() || word.asString().empty()) {
            engine::log("!!!! filter.json: an empty or non-text chat word is skipped");
            break;
        }
    }
}

engine::Label* ChattingPopup::outlinedLabel(const std::string& text, float size) {
    engine::Label* label =
        engine::Label::createWithTTF(text, GameManager::getInstance()->getLanguageString3(), size);
    label->enableOutline(kBlack, 1);
    label->enableShadow(kBlack, Size(2.f, -2.f));
    return label;
}

// Binds a member function as the button's handler. The lambda keeps a plain this, so the button
// must not outlive the overlay; being its descendant ties the two together.
engine::ui::Button* ChattingPopup::overlayButton(const std::string& picture,
                                                 void (ChattingPopup::*handler)(engine::Ref*, TouchEventType)) {
    return ScreenWidgets::makeButton(picture, -1, [this, handler](engine::Ref* sender, TouchEventType event) {
        (this->*handler)(sender, event);
    });
}

void ChattingPopup::createChBtn(int p, const std::string& name) {
    const int kind = tabKinds[p];
    engine::ui::Button* button = overlayButton("chating/boxIcon.png", &ChattingPopup::onClickChannelBtn);
    // The name carries the channel and the tag the tab number from 1. onClickChannelBtn reads both
    // back, so they are data and not just labels.
    button->setName(name);
    button->setTag(p + 1);
    place(chatWindow, button, 160, 60.f + 130.f * static_cast<float>(p), 415.f, 0.f, 0.5f);
    engine::Sprite* icon = engine::Sprite::create(iconOf(kind));
    GameManager::getInstance()->addChild_LayerCenterOffset(button, icon, 161, 0, 0);
    tabButtons[p] = button;
    tabIcons[p] = icon;
}

// The window opens folded on every town entry: its parts are not seen before the player unfolds
// it or a line arrives. They are made in steps on the frames after the first busy ones (or all at
// once on first need): the tabs' buttons, their lists, the rows with the input box, then the
// buttons in three parts (a button with its pictures costs a frame thousands of instructions and
// cache lines). Each step's parts come in the order the window always had them (the window orders
// them by z, which the steps do not share), and then show the overlay's state.
void ChattingPopup::buildWindowStep() {
    if (windowBuilt) return;
    if (!tabButtonsMade) {
        for (int p = 0; p < channelCount; ++p) createChBtn(p, channels.name(tabKinds[p]));
        tabButtonsMade = true;
        return;
    }
    if (!tabsMade) {
        for (int p = 0; p < channelCount; ++p) makeTabList(p);
        tabsMade = true;
        return;
    }
    if (!rowsMade) {
        buildWindowRows();
        rowsMade = true;
        return;
    }
    // Hands on the old count, so the parts come as 0, 1, 2, and the count is already raised for
    // the check below.
    buildWindowButtons(buttonPartsMade++);
    if (buttonPartsMade < kButtonParts) return;
    // Must be set before the calls that follow. showCurrentList would return at once,
    // btnClickColor would stop halfway, and changeDraw on an unfolded chat would enter
    // ensureWindow again.
    windowBuilt = true;
    showCurrentList();
    changeDraw();
    btnClickColor();
    // Catches up on a switch state that was asked for before the ON and OFF buttons existed.
    if (switchStatePending) showSwitchState();
    switchStatePending = false;
}

// Runs all the steps that are left within the current frame, for a window that is needed now.
void ChattingPopup::ensureWindow() {
    while (!windowBuilt) buildWindowStep();
}

// Takes at most two steps, the tab buttons and then their lists, and leaves the rows and the other
// buttons for later frames.
void ChattingPopup::ensureTabs() {
    while (!tabsMade) buildWindowStep();
}

void ChattingPopup::buildWindowRows() {
    place(chatWindow, barPicture(800.f, 46.f), 11, 0.f, 414.f, 0.f, 0.5f);
    inputRow = barPicture(800.f, 48.f);
    place(chatWindow, inputRow, 11, 0.f, 24.f, 0.f, 0.5f);
    for (float y : {393.f, 47.f}) {
        engine::Sprite* line = engine::Sprite::create("chating/chatingLine.png");
        line->setScale(1.26f);
        place(chatWindow, line, 12, 400.f, y, 0.5f, 0.5f);
    }

    GameManager* manager = GameManager::getInstance();
    inputBox = engine::ui::EditBox::create(Size(460.f, 40.f), "MainScene/alarmpopup3.png");
    // Only the starting text; btnClickColor puts the lock notice in its place when the current tab
    // may not be typed in.
    inputBox->setPlaceHolder(inputPlaceholder);
    inputBox->setMaxLength(60);
    inputBox->setReturnType(engine::ui::EditBox::KeyboardReturnType::DEFAULT);
    inputBox->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    inputBox->setFont(manager->getLanguageString3(), 22.f);
    inputBox->setPlaceholderFont(manager->getLanguageString3(), 22.f);
    inputBox->setDelegate(this);
    place(inputRow, inputBox, 30, 160.f, 24.f, 0.f, 0.5f);
}

void ChattingPopup::buildWindowButtons(int part) {
    GameManager* manager = GameManager::getInstance();
    switch (part) {
        case 0: {
            // Holds the address of the member to fill, so one loop body can make both onButton and
            // offButton.
            struct Switch {
                engine::ui::Button** button;
                const char* picture;
                const char* text;
            };
            for (const Switch& s : {Switch{&onButton, "GuildScene/guildchangebutton.png", "ON"},
                                    Switch{&offButton, "GuildScene/guildmakebutton.png", "OFF"}}) {
                *s.button = overlayButton(s.picture, &ChattingPopup::onClickOutBtn);
                manager->addChild_LayerCenterOffset(*s.button, outlinedLabel(s.text, 22.f), 1, 0, 0);
                // Both buttons get the same place, so the one that applies has to be chosen by
                // visibility.
                place(chatWindow, *s.button, 16, 770.f, 415.f, 1.f, 0.5f);
            }
            return;
        }
        case 1: {
            sendButton = overlayButton("Button/setbutton.png", &ChattingPopup::onClickInputBtn);
            manager->addChild_LayerCenterOffset(
                sendButton,
                engine::Label::createWithTTF(manager->getLanguageString("globalstr1688"), manager->getLanguageString3(),
                                             22.f),
                1, 0, 0);
            place(chatWindow, sendButton, 16, 724.f, 24.f, 1.f, 0.5f);

            engine::Sprite* box = engine::Sprite::create("chating/boxIcon.png");
            // Only the first picture; btnClickColor swaps in the icon of the current tab's channel
            // when the window is complete.
            channelIcon = engine::Sprite::create("chating/localChIcon.png");
            channelIcon->setScale(0.6f);
            manager->addChild_LayerCenterOffset(box, channelIcon, 1, 0, 0);
            place(chatWindow, box, 20, 30.f, 24.f, 0.f, 0.5f);
            return;
        }
        default: {
            upButton = overlayButton("chating/chatingUpBtn.png", &ChattingPopup::onClickUpDownBtn);
            place(chatWindow, upButton, 25, 780.f, 8.f, 1.f, 0.5f);

            noticeStrip = engine::Scale9Sprite::create("MainScene/alarmpopup3.png", Rect(0.f, 0.f, 300.f, 55.f),
                                                       Rect(5.f, 5.f, 275.f, 40.f));
            noticeStrip->setContentSize(Size(798.f, 46.f));
            place(chatWindow, noticeStrip, 51, 2.f, 371.f, 0.f, 0.5f);
            noticeLabel = outlinedLabel("", kLineFont);
            noticeLabel->setDimensions(780.f, 26.f);
            place(noticeStrip, noticeLabel, 61, 10.f, 21.f, 0.f, 0.5f);

            // Lies exactly over the icon of the folded bar, so the same spot folds and unfolds.
            // The window's bottom is at 60 - 219 = -159 from the centre, and 418 above that is
            // 259; the bar's is at 256 - 23 = 233, and 26 above that is 259 too.
            place(chatWindow, overlayButton("chating/chatingIcon.png", &ChattingPopup::onClickUpDownBtn), 150, -25.f,
                  418.f, 0.f, 0.5f);
            return;
        }
    }
}

void ChattingPopup::buildFoldedBar() {
    foldedBar = barPicture(800.f, 46.f);
    GameManager::getInstance()->addChild_WindowCenterOffset(this, foldedBar, 11, 90, 256);
    place(foldedBar, overlayButton("chating/chatingIcon.png", &ChattingPopup::onClickUpDownBtn), 15, -25.f, 26.f, 0.f,
          0.5f);
    downButton = overlayButton("chating/chatingDownBtn.png", &ChattingPopup::onClickUpDownBtn);
    place(foldedBar, downButton, 25, 785.f, 18.f, 1.f, 0.5f);
}

// Uses the table view only as a scrolling frame: the data source reports no cells, and addMessage
// puts its labels straight into the tab's layer, which is the view's container. Also called by
// cleanupData to replace a list that was removed.
void ChattingPopup::makeTabList(int p) {
    const Size size(kListWidth, 340.f);
    tabLayers[p] = engine::Layer::create();
    listHeight = 340;
    tabLists[p] = engine::extension::TableView::create(this, size, tabLayers[p]);
    tabLists[p]->setDelegate(this);
    tabLists[p]->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    tabLists[p]->setVerticalFillOrder(engine::extension::TableView::VerticalFillOrder::BOTTOM_UP);
    // A new list holds its least content height, scrolled to its bottom.
    tabLists[p]->setContentSize(size);
    tabLists[p]->setContentOffset(Vec2(0.f, 0.f), false);
    tabLists[p]->setPosition(Vec2(32.f, 49.f));
    chatWindow->addChild(tabLists[p], 13);
}

// Does nothing before the window is complete; the last building step calls it again. Slots without
// a list are null and skipped.
void ChattingPopup::showCurrentList() {
    if (!windowBuilt) return;
    for (engine::extension::TableView* list : tabLists) {
        if (list) list->setVisible(false);
    }
    if (engine::extension::TableView* shown = tabLists[currentTab - 1]) shown->setVisible(true);
}

// The lock applies when the set has a notice channel, which is then always tab 1. In a set without
// one, tab 1 is the world channel and stays open to everyone.
bool ChattingPopup::inputLocked() const { return !isChatAdmin && !noticeChannel().empty() && currentTab == 1; }

// Brings the widgets in line with currentTab and the lock. The preview comes first because the
// folded bar exists from the start, while the rest belongs to the window.
void ChattingPopup::btnClickColor() {
    const int shown = currentTab - 1;
    for (engine::Label* preview : previewLabels) {
        if (preview) preview->setVisible(false);
    }
    if (previewLabels[shown]) previewLabels[shown]->setVisible(true);
    // A window still to be made shows the tab and the lock when it is made.
    if (!windowBuilt) return;
    const bool locked = inputLocked();
    inputBox->setEnabled(!locked);
    inputBox->setPlaceHolder(locked ? "ADMIN LOCK" : inputPlaceholder);
    sendButton->setEnabled(!locked);
    for (int p = 0; p < kTabs; ++p) {
        // Slots beyond the player's channel count have no button.
        if (!tabButtons[p]) continue;
        tabButtons[p]->setColor(kOtherTab);
        tabIcons[p]->setColor(kOtherTabIcon);
    }
    if (tabButtons[shown]) {
        tabButtons[shown]->setColor(Color3B::WHITE);
        tabIcons[shown]->setColor(Color3B::WHITE);
        channelIcon->setTexture(iconOf(tabKinds[shown]));
    }
}

void ChattingPopup::changeDraw() {
    // Unfolding early makes all the missing parts at once, so the player never sees a half-built
    // window.
    if (unfolded) ensureWindow();
    touchGuard->setScaleX(84.f);
    touchGuard->setScaleY(unfolded ? 48.f : 6.f);
    // The guard sits at the window's own offset when unfolded and at about the folded bar's height
    // otherwise, so the area under a folded chat is left free.
    GameManager::getInstance()->setPosition_LayerCenterOffset(this, touchGuard, 90, unfolded ? 60 : 255, 0.5f, 0.5f);
    chatWindow->setVisible(unfolded);
    // upButton comes with the last building step and may be null here, whereas downButton is made
    // together with the folded bar.
    if (upButton) upButton->setVisible(unfolded);
    foldedBar->setVisible(!unfolded);
    downButton->setVisible(!unfolded);
}

void ChattingPopup::onClickUpDownBtn(engine::Ref* sender, TouchEventType event) {
    if (!ScreenWidgets::followPress(sender, event)) return;
    sound.normalbuttonsound();
    unfolded = !unfolded;
    changeDraw();
}

void ChattingPopup::onClickOutBtn(engine::Ref* sender, TouchEventType event) {
    if (!ScreenWidgets::followPress(sender, event)) return;
    sound.normalbuttonsound();
    chatOff = !chatOff;
    chattingState();
}

void ChattingPopup::onClickChannelBtn(engine::Ref* sender, TouchEventType event) {
    if (!ScreenWidgets::followPress(sender, event)) return;
    sound.normalbuttonsound();
    auto* button = static_cast<engine::ui::Button*>(sender);
    // Typed lines go to the channel named here from now on; the tab number decides which list and
    // preview are shown.
    currentChannel = button->getName();
    currentTab = button->getTag();
    btnClickColor();
    showCurrentList();
    // Drops a half-typed line with the change of channel. The input box exists by now, as these
    // buttons can be pressed only in an unfolded window, which changeDraw has completed.
    inputBox->setText("");
}

// Files a line under its tab, updates that tab's preview and lays the list out again. Works while
// the chat is folded, since the lists are made on demand.
void ChattingPopup::addMessage(std::string channel, std::string sender, std::string text, Color3B colour) {
    // A line needs its tab's list only: the rest of a hidden window comes on its own frames.
    ensureTabs();
    int tab = channels.tabOf(channel);
    // A channel that matches no rule, or whose tab this player lacks, such as a guild line without
    // a guild, goes to the tab being shown.
    if (tab < 1 || tab > channelCount) tab = currentTab;
    const int t = tab - 1;
    std::vector<sPhotonChatIfno>& lines = lineLists[t];
    // Makes room before adding, so a list never holds more than maxLines. The label must leave the
    // layer before its entry is erased, because the entry holds the pointer to it.
    if (static_cast<int>(lines.size()) >= maxLines) {
        if (lines.front().label) lines.front().label->removeFromParent();
        lines.erase(lines.begin());
    }

    const std::string shown = sender.empty() ? text : "[" + sender + "] : " + text;
    previewLabels[t]->setString(shown);
    previewLabels[t]->setColor(colour);

    lastLineLabel = engine::Label::createWithTTF(shown, GameManager::getInstance()->getLanguageString3(), kLineFont,
                                                 Size(kListWidth, 120.f), engine::TextHAlignment::LEFT,
                                                 engine::TextVAlignment::TOP);
    lastLineLabel->setAnchorPoint(Vec2(0.f, 1.f));
    lastLineLabel->enableOutline(kBlack, 1);
    lastLineLabel->enableShadow(kBlack, Size(2.f, -2.f));
    lastLineLabel->setColor(colour);
    lastLineLabel->setTag(++lineSerial[t]);
    lastLineCount = lastLineLabel->getStringNumLines();
    lastLineHeight = static_cast<int>(lastLineLabel->getLineHeight());
    // Counts the wrapped lines instead of taking the label's fixed box of 120: two lines of height
    // 25 take 50.
    const int height = lastLineCount * lastLineHeight;
    tabLayers[t]->addChild(lastLineLabel, 6);
    // sender and text are moved away here, so the shown text has to be put together before this.
    lines.push_back(sPhotonChatIfno{height, std::move(sender), std::move(text), lastLineLabel});

    // Newest at the bottom, older lines above it.
    int stacked = 0;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        stacked += it->height;
        it->label->setPosition(Vec2(0.f, static_cast<float>(stacked)));
    }
    // Never less than the visible 340, so a few short lines still fill the frame from its bottom.
    const float contentHeight = static_cast<float>(stacked > 340 ? stacked : listHeight);
    tabLayers[t]->setContentSize(Size(kListWidth, contentHeight));
    tabLists[t]->setContentSize(Size(kListWidth, contentHeight));
    // Goes to the bottom for each new line, also when the player had scrolled up.
    tabLists[t]->setContentOffset(Vec2(0.f, 0.f), false);
}

// Empties every tab and restarts the line numbering. The labels are children of the removed
// layers, so the entries that point to them are cleared as well. Tabs that were already made get
// new, empty lists, and the current one is shown again.
void ChattingPopup::cleanupData() {
    for (int p = 0; p < kTabs; ++p) {
        if (previewLabels[p]) previewLabels[p]->setString("");
        lineLists[p].clear();
        lineSerial[p] = 0;
        if (tabLayers[p]) tabLayers[p]->removeFromParent();
        if (tabLists[p]) tabLists[p]->removeFromParent();
        tabLayers[p] = nullptr;
        tabLists[p] = nullptr;
    }
    // Tabs still to be made get their empty lists when they are made.
    if (!tabsMade) return;
    for (int p = 0; p < channelCount; ++p) makeTabList(p);
    showCurrentList();
}

// Claims the touch, but the layer itself does nothing with it; the buttons and lists have their
// own handling.
bool ChattingPopup::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
void ChattingPopup::onTouchMoved(engine::Touch*, engine::Event*) {}
void ChattingPopup::onTouchEnded(engine::Touch*, engine::Event*) {}

void ChattingPopup::scrollViewDidScroll(engine::extension::ScrollView*) {}
void ChattingPopup::scrollViewDidZoom(engine::extension::ScrollView*) {}
Size ChattingPopup::tableCellSizeForIndex(engine::extension::TableView*, ssize_t) { return Size(); }
Size ChattingPopup::cellSizeForTable(engine::extension::TableView*) { return Size(); }
// Never needed for a real row, because numberOfCellsInTableView answers 0.
engine::extension::TableViewCell* ChattingPopup::tableCellAtIndex(engine::extension::TableView*, ssize_t) {
    return nullptr;
}
ssize_t ChattingPopup::numberOfCellsInTableView(engine::extension::TableView*) { return 0; }
void ChattingPopup::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) {}
void ChattingPopup::tableCellHighlight(engine::extension::TableView*, engine::extension::TableViewCell*) {}
void ChattingPopup::tableCellUnhighlight(engine::extension::TableView*, engine::extension::TableViewCell*) {}
void ChattingPopup::tableCellWillRecycle(engine::extension::TableView*, engine::extension::TableViewCell*) {}

// Typing and the return key trigger nothing here; the text just stays in the input box.
void ChattingPopup::editBoxEditingDidBegin(engine::ui::EditBox*) {}
void ChattingPopup::editBoxEditingDidEnd(engine::ui::EditBox*) {}
void ChattingPopup::editBoxTextChanged(engine::ui::EditBox*, const std::string&) {}
void ChattingPopup::editBoxReturn(engine::ui::EditBox*) {}
