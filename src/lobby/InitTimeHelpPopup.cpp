/*
 * Builds a window of daily reset times and keeps its three countdowns running until it is closed.
 * init takes the remaining seconds from GameManager once, notes the wall-clock time, lays out the
 * rows and then starts two schedules. From there scheduleSec works out what is left from the time
 * passed since opening and rewrites the labels. The two buttons share onClosebtn, while the back
 * key goes through onKeyReleased, which also writes a few SaveData values before the popup removes
 * itself.
 */
#include "lobby/InitTimeHelpPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "ui/BackKeyGuard.h"

using engine::Color4B;

namespace {

constexpr int kOneDay = 86400;
constexpr int64_t kNanosPerSecond = 1000000000;
const Color4B kBlack(0, 0, 0, 255);
const engine::Color3B kPressTint(130, 130, 130);

int64_t wallNanos() { return engine::Clock::wallSeconds() * kNanosPerSecond; }

// One picture serves both states; the pressed look comes from tinting the clicked renderer, which
// is skipped when the button has none.
engine::ui::Button* tintedButton(const std::string& picture) {
    engine::ui::Button* button = engine::ui::Button::create(picture, picture);
    button->setPressedActionEnabled(false);
    if (engine::Scale9Sprite* pressed = button->getRendererClicked()) pressed->setColor(kPressTint);
    return button;
}

}  // namespace

InitTimeHelpPopup* InitTimeHelpPopup::create() { return engine::createNode<InitTimeHelpPopup>(); }

InitTimeHelpPopup::~InitTimeHelpPopup() = default;

// Needs countdownFormat, which init reads before it builds the first countdown row.
std::string InitTimeHelpPopup::countdownText(int seconds) const {
    return TextFormat::fill(countdownFormat, {GameManager::getInstance()->getRemainTime(seconds)});
}

bool InitTimeHelpPopup::init() {
    if (!engine::Layer::init()) return false;
    LayerListeners::keys(this);
    // Taken close to the reading of the remaining seconds below, because scheduleSec counts from
    // this moment; a gap between the two would shift the countdowns by its length.
    openingTime = wallNanos();

    GameManager* manager = GameManager::getInstance();
    manager->blackSpriteCreate(this, 150);
    const int reset12 = manager->remainInitTime12;
    starts[0] = manager->remainInitTime04;
    starts[1] = reset12;
    // One hour before starts[1], kept within a day: 7200 gives 3600, while 1800 would fall to
    // -1800 and so becomes 84600 (82800 is 86400 - 3600).
    starts[2] = reset12 < 3600 ? reset12 + 82800 : reset12 - 3600;
    countdownFormat = manager->getLanguageString("globalstr1629");

    panel = engine::Scale9Sprite::create("Popup/popup.png", engine::Rect(0.f, 0.f, 635.f, 483.f),
                                         engine::Rect(50.f, 50.f, 550.f, 380.f));
    panel->setContentSize(engine::Size(840.f, 660.f));
    manager->addChild_WindowCenterOffset(this, panel, 1, 0, -26);
    const int halfHeight = static_cast<int>(panel->getContentSize().height / 2.f);

    closeButton = tintedButton("Button/xBtn2.png");
    closeButton->setScale(1.1f);
    closeButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType event) { onClosebtn(sender, event); });
    manager->addChild_LayerRightOffset(panel, closeButton, 106, 15, halfHeight - 15, 1.f, 0.5f);

    engine::Label* title =
        engine::Label::createWithTTF(manager->getLanguageString("globalstr528"), manager->getLanguageString3(), 28.f);
    title->enableOutline(kBlack, 1);
    title->enableShadow(kBlack, engine::Size(2.f, -2.f));
    manager->addChild_LayerCenterOffset(panel, title, 6, 0, halfHeight - 30);

    struct Line {
        int dy;
        const char* key;  // null: countdown line, "-": divider
        int countdown;
    };
    // Rows step down by 28. The last field indexes starts and countdowns; 0, 1 and 2 must all
    // appear, as scheduleSec writes to the three labels without a null test.
    const Line lines[] = {
        {240, nullptr, 0},        {212, "globalstr1204", -1}, {184, "globalstr895", -1},  {156, "globalstr163", -1},
        {128, "globalstr164", -1}, {100, "globalstr166", -1},  {72, "globalstr167", -1},   {44, "globalstr1303", -1},
        {16, "globalstr1349", -1}, {-12, "-", -1},             {-40, nullptr, 1},          {-68, "globalstr818", -1},
        {-96, "globalstr647", -1}, {-124, "globalstr1479", -1}, {-152, "-", -1},            {-180, nullptr, 2},
        {-208, "globalstr1215", -1},
    };
    for (const Line& line : lines) {
        // The null test comes first, since building a std::string from a null pointer is
        // undefined.
        if (line.key && std::string(line.key) == "-") {
            manager->addChild_LayerCenterOffset(panel, engine::Sprite::create("MainScene/line.png"), 1, 0, line.dy);
            continue;
        }
        const bool countdown = line.key == nullptr;
        const std::string text = countdown ? countdownText(starts[line.countdown]) : manager->getLanguageString(line.key);
        engine::Label* label = engine::Label::createWithTTF(text, manager->getLanguageString3(), 22.f);
        if (countdown) {
            label->setTextColor(Color4B(233, 233, 233, 255));
            label->enableOutline(kBlack, 1);
            label->enableShadow(kBlack, engine::Size(2.f, -2.f));
            countdowns[line.countdown] = label;
        } else {
            label->setTextColor(Color4B(169, 196, 239, 255));
        }
        manager->addChild_LayerLeftOffset(panel, label, 1, 50, line.dy, 0.f, 0.5f);
    }

    okButton = tintedButton("Button/okbutton.png");
    okButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType event) { onClosebtn(sender, event); });
    engine::Label* caption =
        engine::Label::createWithTTF(manager->getLanguageString("globalstr464"), manager->getLanguageString3(), 28.f);
    caption->enableOutline(kBlack, 1);
    caption->enableShadow(kBlack, engine::Size(2.f, -2.f));
    manager->addChild_LayerCenterOffset(okButton, caption, 108, 0, 0);
    manager->addChild_LayerCenterOffset(panel, okButton, 110, 0, -265);

    // Started after the rows, whose labels the tick writes to. Two ticks a second keep the shown
    // time close to the clock.
    schedule(&InitTimeHelpPopup::scheduleSec, 0.5f);
    schedule(&InitTimeHelpPopup::scheduleFunction);
    return true;
}

void InitTimeHelpPopup::scheduleSec(float) {
    // Measured from the clock instead of by counting ticks, so late ticks do not add up to an
    // error.
    const int elapsed = static_cast<int>((wallNanos() - openingTime) / kNanosPerSecond);
    for (int i = 0; i < 3; ++i) {
        const int remaining = starts[i] - elapsed;
        // Rolls over to the next day: with a start of 10 and 10 seconds passed, the start becomes
        // 86410, and later ticks count down from about 86400.
        if (remaining <= 0) starts[i] += kOneDay;
        countdowns[i]->setString(countdownText(remaining));
    }
}

void InitTimeHelpPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
}

void InitTimeHelpPopup::onClosebtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    GameManager* manager = GameManager::getInstance();
    switch (event) {
        case engine::ui::Widget::TouchEventType::BEGAN:
            manager->FindChildNodeSetColor(button, kPressTint);
            break;
        case engine::ui::Widget::TouchEventType::MOVED:
            // Sliding off the button clears the tint; sliding back does not restore it, as BEGAN
            // alone sets it.
            if (!manager->containsPointWorld(button, button->getTouchMovePosition(), 0)) {
                manager->FindChildNodeSetColor(button, engine::Color3B(255, 255, 255));
            }
            break;
        case engine::ui::Widget::TouchEventType::ENDED:
            sound.normalbuttonsound();
            // Comes after the sound and stays last, because removal can destroy the popup and its
            // members.
            removeFromParent();
            break;
        case engine::ui::Widget::TouchEventType::CANCELED: break;
    }
}

void InitTimeHelpPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    // Any nonzero count fails the test at the top, so a further back key is ignored by handlers
    // with that test until the count is 0 again.
    savedata.setbackbuttoncnt(3);
    removeFromParent();
}
