/*
 * Builds a panel with a label over it, and a frame tick grows, holds and fades the pair before
 * taking it off screen. init() reads the stored kind once, makes the label from it and hands the
 * same setup to showKind(), which sets the hold time, sound and colour and fits the panel. The
 * tick works through growcnt, holdcnt and alphavalue in that order, while the stored alarm values
 * let another screen cut it short. A server-time banner stays hidden until the tick sees the
 * loading counts meet; cleanup() drops the request if the banner goes first.
 */
#include "ui/AlarmPopup.h"

#include "core/GameManager.h"
#include "engine/base/CreateNode.h"
#include "engine/director/NodeReleaseQueue.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "ui/AlarmKind.h"

namespace {

constexpr const char* kPanelPicture = "MainScene/alarmpopup3.png";
const engine::Rect kPanelRect(0.f, 0.f, 300.f, 55.f);
const engine::Rect kPanelCapInsets(6.f, 6.f, 294.f, 48.f);
constexpr float kFontSize = 26.f;
// Compared with the text width plus 30: a text 1070 wide gives 1100 and stays on one line, 1071
// gives 1101 and wraps.
constexpr int kWidestLine = 1101;
const engine::Size kFirstBox(1050.f, 150.f);
const engine::Size kKindWrapBox(1050.f, 110.f);
const engine::Size kFreeTextWrapBox(1050.f, 150.f);

constexpr int kNoKind = 0;
constexpr int kDismiss = 9999;
// A value of growcnt, which is 0 while the banner grows. It shares its number with kDismiss, but
// that one is looked for in alarmcnt.
constexpr int kFullSize = 9999;
constexpr int kServerTimeCode = 1002;
constexpr int kRequestOverlayZ = 100000;
// A banner goes from its own tick, which holds it until it returns: it is let go of two frames
// on, and its panel and label are freed over the frames after.
constexpr int kFreedFramesLater = 2;

bool chineseText() {
    const int language = GameManager::getInstance()->language;
    return language == 1 || language == 20;
}

const std::string& font() { return GameManager::getInstance()->getLanguageString3(); }

const std::string& panelPicture() {
    static const std::string path = kPanelPicture;
    return path;
}

}  // namespace

AlarmPopup* AlarmPopup::create() { return engine::createNode<AlarmPopup>(); }

AlarmPopup::AlarmPopup() = default;

AlarmPopup::~AlarmPopup() = default;

bool AlarmPopup::init() {
    if (!Layer::init()) return false;
    holdcnt = 0;
    growcnt = 0;
    scalevalue = 0.0f;
    scalespeed = 0.05f;
    alphavalue = 255;

    // Read before the next line overwrites it: alarmnew still at 1 means an earlier banner is up
    // and has to go.
    if (savedata.getalarmnew() == 1) savedata.setalarmremove(1);
    savedata.setalarmnew(1);

    GameManager* manager = GameManager::getInstance();
    panel = engine::Scale9Sprite::create();
    manager->addChild_parentWindowCenterOffset(this, panel, 1, 0, 0);

    // The kind is read before the label is made, so that a kind's text is laid out once: the
    // label starts as that text, and setting it again keeps the layout.
    const AlarmKind::Setup setup = AlarmKind::apply(savedata.getalarmcnt());
    if (setup.known && setup.hasText) {
        label = engine::Label::createWithTTF(setup.text, font(), kFontSize, engine::Size(),
                                             engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    } else {
        label = engine::Label::createWithTTF("1", font(), kFontSize, kFirstBox, engine::TextHAlignment::CENTER,
                                             engine::TextVAlignment::CENTER);
    }
    label->setScale(scalevalue);
    if (chineseText()) {
        manager->addChild_parentWindowCenterOffset(this, label, 2, 0, 1);
    } else {
        manager->addChild_parentWindowCenterOffset(this, label, 20, 0, 0);
    }

    showKind(setup);
    schedule(&AlarmPopup::scheduleFunction);
    // Cleared only after the kind has been applied. A 9999 left over from an earlier dismissal
    // would otherwise remove this banner on its first tick.
    savedata.setalarmcnt(kNoKind);
    return true;
}

void AlarmPopup::whatpopupFunction() { showKind(AlarmKind::apply(savedata.getalarmcnt())); }

void AlarmPopup::showKind(const AlarmKind::Setup& setup) {
    holdtime = AlarmKind::kDefaultHoldtime;
    if (setup.known) {
        holdtime = setup.holdtime;
        switch (setup.sound) {
            case AlarmKind::Sound::Warning: sound.warningsound(); break;
            case AlarmKind::Sound::Warning2: sound.warning2sound(); break;
            case AlarmKind::Sound::Passive25: sound.passive25sound(); break;
            case AlarmKind::Sound::None: break;
        }
        if (setup.hasText) setLabelText(setup.text);
        if (setup.yellow) label->setColor(engine::Color3B(255, 255, 0));
        if (setup.serverTimeRequest) startServerTimeRequest();
    }
    layoutPanel(Box::Kind);
}

// The empty size gives the label no fixed box, so layoutPanel() can measure the text itself, also
// after an earlier text was wrapped.
void AlarmPopup::setLabelText(const std::string& text) {
    label->initWithTTF(text, font(), kFontSize, engine::Size(), engine::TextHAlignment::LEFT,
                       engine::TextVAlignment::TOP);
}

void AlarmPopup::layoutPanel(Box box) {
    // The picture is the same for every text the banner shows: once it is in, the panel only
    // fits around each new text.
    if (!panel->getTexture()) panel->initWithFile(panelPicture(), kPanelRect, kPanelCapInsets);
    int w = static_cast<int>(label->getContentSize().width + 30.f);
    int h = 0;
    if (w < kWidestLine) {
        h = static_cast<int>(label->getContentSize().height + 16.f);
    } else {
        // Too wide for one line: the text wraps in a fixed box, centred.
        const std::string text = label->getString();
        label->initWithTTF(text, font(), kFontSize, box == Box::Kind ? kKindWrapBox : kFreeTextWrapBox,
                           engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        w = static_cast<int>(label->getContentSize().width + 30.f);
        h = static_cast<int>(label->getContentSize().height + (box == Box::Kind ? 0.f : 60.f));
    }
    panel->setContentSize(engine::Size(static_cast<float>(w), static_cast<float>(h)));
    // Keeps the panel at the growth reached so far; before the first tick that is 0, so nothing
    // shows yet.
    panel->setScale(scalevalue);
}

// Meant to follow create(), and replaces the hold time init() chose. holdcnt is not reset, so
// frames already held count towards `frames`.
void AlarmPopup::setNameLabel(const std::string& text, const engine::Color3B& color, int frames) {
    sound.warningsound();
    holdtime = frames;
    setLabelText(text);
    label->setColor(color);
    layoutPanel(Box::FreeText);
}

void AlarmPopup::startServerTimeRequest() {
    savedata.setwhatserverloading(kServerTimeCode);
    // With 0 of 1 loaded the tick's test fails until the count rises. Equal counts would pass for
    // a reply at once.
    savedata.setfullloadingcnt(1);
    savedata.setnowloadingcnt(0);
    serverTimePending = true;
    if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) {
        runner->setAnchorPoint(engine::Vec2(0.f, 0.f));
        runner->setPosition(engine::Vec2(0.f, 0.f));
        addChild(runner, kRequestOverlayZ);
    }
    // Nothing shows under the request overlay until the reply is in.
    panel->setVisible(false);
    label->setVisible(false);
}

// Runs from the tick once the reply is in. If the stored code and counts stayed as they are, the
// tick would return here every frame and the banner would neither grow nor fade. holdcnt went on
// counting while the banner was hidden, so those frames come off the 200.
void AlarmPopup::showServerTime() {
    panel->setVisible(true);
    label->setVisible(true);
    ServerWait::clear();
    serverTimePending = false;
    holdtime = AlarmKind::kServerTimeHoldtime;
    sound.warningsound();
    setLabelText(AlarmKind::serverTimeText());
    layoutPanel(Box::Kind);
}

void AlarmPopup::placeCentred() {
    GameManager* manager = GameManager::getInstance();
    manager->setPosition_parentWindowCenterOffset(this, panel, 0, 0, 0);
    manager->setPosition_parentWindowCenterOffset(this, label, 0, 0, chineseText() ? 1 : 0);
}

void AlarmPopup::scheduleFunction(float) {
    if (savedata.getnowloadingcnt() >= savedata.getfullloadingcnt() &&
        savedata.getwhatserverloading() == kServerTimeCode) {
        showServerTime();
        return;
    }

    // The speed rises by 0.01 before each step, so the scale runs 0.06, 0.13, 0.21, 0.30 and so on
    // to 0.90 on the ninth tick; the tenth passes 1 and is cut to 1.
    if (growcnt == 0) {
        scalespeed += 0.01f;
        scalevalue += scalespeed;
        if (scalevalue >= 1.0f) {
            scalevalue = 1.0f;
            growcnt = kFullSize;
        }
        panel->setScale(scalevalue);
        label->setScale(scalevalue);
        placeCentred();
    }

    // Not an else: the tick that reaches full size is also the first one held. With a hold time of
    // 100, fading starts on the 109th tick.
    if (growcnt == kFullSize) {
        holdcnt += 1;
        if (holdcnt >= holdtime) {
            // Falls from 255 by 10 a tick to 5, then to 0 on the 26th step. The cut at 11 keeps
            // the value from going negative, which the cast to uint8_t would turn into a nearly
            // opaque one.
            alphavalue = alphavalue < 11 ? 0 : alphavalue - 10;
            panel->setOpacity(static_cast<uint8_t>(alphavalue));
            label->setOpacity(static_cast<uint8_t>(alphavalue));
            if (alphavalue <= 0) {
                savedata.setalarmnew(0);
                removeBanner();
                // Leaves before the dismissal test below, which could remove the banner a second
                // time.
                return;
            }
        }
    }

    if (savedata.getalarmremove() != 0 || savedata.getalarmcnt() == kDismiss) {
        savedata.setalarmremove(0);
        savedata.setalarmnew(0);
        removeBanner();
    }
}

void AlarmPopup::removeBanner() {
    // Stopped first, so that no further tick can clear alarmnew under a banner raised in the
    // meantime.
    unschedule(&AlarmPopup::scheduleFunction);
    engine::NodeReleaseQueue::takeOffScreen(this, kFreedFramesLater);
}

// An answered request has already lowered serverTimePending, and a code other than 1002 belongs to
// some other request; in both cases the stored counts are left alone.
void AlarmPopup::cleanup() {
    Layer::cleanup();
    // The request overlay goes with the banner: a server-time request still waiting would leave
    // its code and counts behind with nobody to finish them.
    if (serverTimePending && savedata.getwhatserverloading() == kServerTimeCode) {
        ServerWait::clear();
    }
    serverTimePending = false;
}
