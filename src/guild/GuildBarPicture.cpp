/*
 * Builds the hub's top bar and side buttons in three steps, so that a running hub can prepare them
 * for the next one a step at a time. ahead() keeps one slot for each kind of bar; makeAheadFor()
 * fills the slots, and take() empties one, finishes the steps that remain and hands the picture
 * over. madeParts fixes the order, which matters because makeProfile() hangs its nodes on the
 * frames from makeFrames(). A picture depends on the language and window it was begun with, so
 * take() and makeAheadFor() check fits() before going on with it.
 */
#include "guild/GuildBarPicture.h"

#include "battle/NumberedName.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "guild/GuildButtons.h"
#include "guild/GuildTownKit.h"

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

namespace {

const Color4B kBlack(0, 0, 0, 255);
const Color4B kPlateText(235, 235, 235, 255);

// Returns the slot itself, so callers can move out of it, reset it or refill it in place. The
// array is allocated on first use and never deleted, so static destruction at exit does not run
// the pictures' destructors.
std::unique_ptr<GuildBarPicture>& ahead(bool worldGuild) {
    static std::unique_ptr<GuildBarPicture>* slots = new std::unique_ptr<GuildBarPicture>[2];
    return slots[worldGuild ? 1 : 0];
}

}  // namespace

GuildBarPicture::GuildBarPicture(int mode) : worldGuild(mode == 3) {
    const GameManager* manager = GameManager::getInstance();
    // Kept for the comparison in fits(). makeSideButtons() reads the live size again, so
    // continuing a picture that no longer fits would mix two sizes.
    windowWidth = manager->winWidth;
    windowHeight = manager->winHeight;
    wideScreen = manager->wideScreenFlag;
}

GuildBarPicture::~GuildBarPicture() = default;

bool GuildBarPicture::fits() const {
    const GameManager* manager = GameManager::getInstance();
    return madeIn.current() &&
           windowWidth == manager->winWidth && windowHeight == manager->winHeight &&
           wideScreen == manager->wideScreenFlag;
}

// Builds the part numbered madeParts. The first two calls return true; the third builds the last
// part and already returns false, and later calls do nothing.
bool GuildBarPicture::makeNext() {
    switch (madeParts) {
        case 0: makeFrames(); break;
        case 1: makeProfile(); break;
        case 2: makeSideButtons(); break;
        default: return false;
    }
    ++madeParts;
    return !isMade();
}

std::unique_ptr<GuildBarPicture> GuildBarPicture::take(int mode) {
    // Moving leaves the slot empty, so the caller is the sole owner and makeAheadFor() starts a
    // new picture there next time. A picture with one part made gets the other two in the loop
    // below; a finished one leaves the loop at once.
    std::unique_ptr<GuildBarPicture> picture = std::move(ahead(mode == 3));
    if (picture && !picture->fits()) picture.reset();
    if (!picture) picture = std::make_unique<GuildBarPicture>(mode);
    while (picture->makeNext()) {
    }
    return picture;
}

bool GuildBarPicture::makeAheadFor(int mode) {
    // The next towns' bars: the guild town leads to itself and the World town (one kind), the
    // World and world-guild towns to each other and themselves.
    const bool next[2] = {mode == 1, mode == 3};
    // Starting from empty slots, modes 1 and 3 give six calls that return true, three for each
    // kind, and the seventh returns false. Other modes list the same kind twice, so the fourth
    // call already returns false.
    for (const bool worldGuild : next) {
        std::unique_ptr<GuildBarPicture>& picture = ahead(worldGuild);
        if (picture && !picture->fits()) picture.reset();
        if (!picture) picture = std::make_unique<GuildBarPicture>(worldGuild ? 3 : 0);
        if (picture->isMade()) continue;
        picture->makeNext();
        return true;
    }
    return false;
}

int GuildBarPicture::aheadParts(int mode) { return ahead(mode == 3) ? ahead(mode == 3)->madeParts : 0; }

void GuildBarPicture::dropAhead() {
    ahead(false).reset();
    ahead(true).reset();
}

// ----- the parts ------------------------------------------------------------------------------

void GuildBarPicture::makeFrames() {
    GameManager* manager = GameManager::getInstance();
    bar = engine::Sprite::create("MainScene/dummy.png");
    bar->setOpacity(1);
    const int frameX[5] = {0, 360, 600, 876, 1120};
    const int frameY[5] = {60, 60, 60, 60, 54};
    for (int i = 0; i < 5; ++i) {
        std::string picture = i == 4 ? "Button/rankbutton3.png" : NumberedName::of("MainScene/valueframe_", i + 1, ".png");
        if (i == 1 && worldGuild) picture = "MainScene/valueframe_5.png";
        frames[i] = GuildButtons::make(picture);
        if (i == 1 && worldGuild) {
            if (engine::Scale9Sprite* pressed = frames[i]->getRendererClicked()) pressed->setColor(Color3B(255, 255, 255));
        }
        frames[i]->setTag(i + 1);
        // The frames become children of bar, so the raw pointers in frames are good only as long
        // as bar lives.
        manager->addChild_LayerLeftOffset(bar.get(), frames[i], 100, frameX[i], frameY[i], 0.f, 1.f);
    }
    engine::Label* rankCaption = GuildTownKit::fittedLabel(manager->getLanguageString("globalstr1149"), 22.f, 70.f);
    rankCaption->setTextColor(kPlateText);
    rankCaption->enableShadow(kBlack, engine::Size(2.f, -2.f));
    rankCaption->setPosition(77.f, manager->language == 20 || manager->language == 1 ? 24.f : 21.f);
    frames[4]->addChild(rankCaption, 3);
}

void GuildBarPicture::makeProfile() {
    engine::ui::Button* profile = frames[0];
    face = engine::Sprite::create();
    face->setVisible(false);
    profile->addChild(face, 100);
    engine::Sprite* levelFrame = engine::Sprite::create("MainScene/lvframe.png");
    levelFrame->setAnchorPoint(Vec2(0.f, 0.f));
    levelFrame->setPosition(85.f, 23.f);
    profile->addChild(levelFrame, 101);
    levelLabel = engine::Label::create();
    levelLabel->setPosition(24.f, 23.f);
    levelFrame->addChild(levelLabel, 102);
    nicknameLabel = engine::Label::create();
    nicknameLabel->setPosition(222.f, 82.f);
    profile->addChild(nicknameLabel, 102);
    xpBar = engine::Sprite::create();
    xpBar->setAnchorPoint(Vec2(0.f, 0.f));
    xpBar->setPosition(130.f, profile->getContentSize().height / 2.f - 20.f);
    profile->addChild(xpBar, 100);
    xpPercentLabel = engine::Label::create();
    xpPercentLabel->setPosition(200.f, 43.f);
    profile->addChild(xpPercentLabel, 102);

    const Vec2 valueAt[3] = {Vec2(168.f, 26.f), Vec2(216.f, 28.f), Vec2(164.f, 27.f)};
    for (int i = 0; i < 3; ++i) {
        values[i] = engine::Label::create();
        // Anchored at the right edge, so a longer number grows to the left and its end stays put.
        values[i]->setAnchorPoint(Vec2(1.f, 0.5f));
        values[i]->setPosition(valueAt[i]);
        frames[1 + i]->addChild(values[i], 102);
    }
}

void GuildBarPicture::makeSideButtons() {
    GameManager* manager = GameManager::getInstance();
    const bool wide = manager->wideScreenFlag == 2;
    const float right = static_cast<float>(manager->winWidth);
    const float middle = static_cast<float>(manager->winHeight) / 2.f;

    backButton = GuildButtons::make(worldGuild ? "GuildScene/world/gotoworld.png" : "Button/suryunbutton.png");
    backButton->setAnchorPoint(Vec2(1.f, 0.f));
    backButton->setPosition(Vec2(right - 40.f, middle - 355.f));
    engine::Label* backLabel = GuildTownKit::fittedLabel(manager->getLanguageString("globalstr1157"), 23.f, 100.f);
    backLabel->setTextColor(kPlateText);
    backLabel->enableShadow(kBlack, engine::Size(2.f, -2.f));
    backLabel->setPosition(65.f, 25.f);
    backButton->addChild(backLabel);

    packageButton = GuildButtons::make("MainScene/ticketbutton.png");
    packageButton->setAnchorPoint(Vec2(0.f, 0.f));
    // A wideScreenFlag of 2 raises both buttons by 70, from 190 and 90 to 260 and 160, which keeps
    // them 100 apart.
    packageButton->setPosition(Vec2(right - 110.f, middle + (wide ? 260.f : 190.f)));
    guideButton = GuildButtons::make("Button/youtubebutton.png");
    guideButton->setAnchorPoint(Vec2(0.f, 0.f));
    guideButton->setPosition(Vec2(right - 110.f, middle + (wide ? 160.f : 90.f)));
    guideButton->setVisible(false);
    const std::pair<engine::ui::Button*, const char*> captions[2] = {{packageButton.get(), "globalstr779"},
                                                                     {guideButton.get(), "globalstr1680"}};
    for (const auto& [button, key] : captions) {
        engine::Label* label = engine::Label::createWithTTF(manager->getLanguageString(key), manager->getLanguageString3(), 20.f);
        label->enableOutline(Color4B(0, 0, 0, 130), 2);
        label->enableShadow(kBlack, engine::Size(2.f, -2.f));
        label->setPosition(button->getContentSize().width / 2.f, 8.f);
        button->addChild(label);
    }

    // For the other kind of bar gatePlate and gatePlateLabel stay null.
    if (!worldGuild) return;
    // The way back to the World town turns and pulses, with its own plate.
    const engine::Size size = backButton->getContentSize();
    // Turning and scaling work around the anchor, so it moves from the corner to the centre and
    // the position is worked out afresh. In a 1280 by 720 window a 100 by 80 button lands at x
    // 1280 - 40 - 100 = 1140 and y 360 - 355 + 40 + 30 = 75.
    backButton->setAnchorPoint(Vec2(0.5f, 0.5f));
    backButton->setPosition(Vec2(right - 40.f - size.width, middle - 355.f + size.height / 2.f + 30.f));
    backButton->setScale(1.5f);
    backButton->runAction(GuildTownKit::turning(-120.f));
    backButton->runAction(GuildTownKit::pulsing(1.2f, 1.5f));
    // The label is a child of the button and would turn with it, so it is hidden; the plate below
    // is a separate node and stays upright.
    backLabel->setVisible(false);
    gatePlate = engine::Sprite::create("MainScene/contentsname.png");
    gatePlate->setScaleX(0.5f);
    gatePlate->setPosition(backButton->getPositionX(),
                           backButton->getPositionY() - gatePlate->getContentSize().height / 2.f - 20.f);
    gatePlateLabel = engine::Label::createWithTTF(manager->getLanguageString("globalstr2076"),
                                                  manager->getLanguageString3(), 30.f);
    gatePlateLabel->setTextColor(kPlateText);
    gatePlateLabel->enableShadow(kBlack, engine::Size(2.f, -2.f));
    gatePlateLabel->setPosition(gatePlate->getPosition());
}
