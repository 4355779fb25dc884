// The settings popup: its construction and layout, the profile and the two lines below the panel.
#include "lobby/SettingPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "core/ValueData.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "net/ServerHelper.h"
#include "ui/PopupDimmer.h"
#include "ui/ScreenWidgets.h"

using engine::Vec2;

namespace {

const engine::Color4B kCaption(235, 235, 235, 255);
const engine::Color4B kProfileColour(169, 196, 239, 255);
const engine::Color4B kStampColour(255, 30, 30, 255);
const engine::Color3B kPressedPicture(150, 150, 150);

std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

engine::Sprite* addPicture(engine::Node* parent, const char* file, float x, float y, int z) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(Vec2(0.f, 0.f));
    sprite->setPosition(Vec2(x, y));
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace

// The coupon fields belong to the CouponGrantTarget base and are reset before init, because init
// publishes the popup as liveSettingPopup and replies can reach it from then on.
SettingPopup* SettingPopup::create() {
    return engine::createNodeWith<SettingPopup>([](SettingPopup* popup) {
        popup->couponGranted = false;
        popup->couponAmount = 0;
        popup->couponRefused = false;
        popup->couponRefusal = -1;
        popup->isDiaForCouponReceived = 0;
        popup->couponLayer = nullptr;
        return popup->init();
    });
}

SettingPopup::SettingPopup() = default;

SettingPopup::~SettingPopup() {
    GameManager* manager = GameManager::getInstance();
    // The pointer is cleared only while it still names this popup. If another settings popup has
    // registered itself in the meantime, its entry must survive this destructor. The cast picks
    // the Node base of a class with two bases.
    if (manager->liveSettingPopup == static_cast<engine::Node*>(this)) manager->liveSettingPopup = nullptr;
}

bool SettingPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("SettingPopup");
    baseY = 92;
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    // The order matters: buildLayout creates the panel and the attendance stamp, and
    // buildButtonLabels puts its labels on them.
    buildLayout();
    buildButtonLabels();

    GameManager* manager = GameManager::getInstance();
    manager->liveSettingPopup = this;
    // The switch texts need the labels built above, and serverFunction has to load the saved
    // values before firstsettingFunction writes them into the profile.
    buttononoffFunction();
    serverFunction();
    firstsettingFunction();

    // The coupon button and the two lines below the panel are placed from designSize, so it is set
    // before both are built.
    designSize = manager->getWindowResolution();
    buildCouponButton();

    schedule(&SettingPopup::scheduleFunction);
    buildLines();
    return true;
}

// Creates the pictures and the empty labels, whose texts follow in firstsettingFunction. Positions
// on the popup itself include the wide-screen offset, while those on the panel, such as the face,
// count from the panel's corner.
void SettingPopup::buildLayout() {
    const float x = static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float b = static_cast<float>(baseY);
    PopupDimmer::addTo(this, 180);
    panel = addPicture(this, "Popup/settingpopup4.png", x + 407.f, b, 1);
    pressCover.build(this);

    titleLabel = engine::Label::createWithTTF("", font(), 28.f);
    titleLabel->setPosition(Vec2(x + 640.f, b + 504.f));
    addChild(titleLabel, 3);
    const float profileY[3] = {419.f, 389.f, 359.f};
    for (int i = 0; i < 3; ++i) {
        labels[i] = engine::Label::createWithTTF("", font(), 24.f);
        labels[i]->setAnchorPoint(Vec2(0.f, 0.f));
        // With baseY at 92 the three profile lines stand at y 511, 481 and 451.
        labels[i]->setPosition(Vec2(x + 587.f, b + profileY[i]));
        addChild(labels[i], 102);
    }
    musicOffCover = addPicture(this, "ButtonCover/backgroundoff.png", x + 407.f, b + 84.f, 3);
    effectOffCover = addPicture(this, "ButtonCover/effectoff.png", x + 407.f, b + 84.f, 3);
    attendanceDot = engine::Sprite::create("MainScene/newred.png");
    attendanceDot->setScale(0.55f);
    // The dot and the stamp both start hidden; firstsettingFunction shows at most one of them.
    attendanceDot->setVisible(false);
    attendanceDot->setPosition(Vec2(x + 430.f, 260.f));
    addChild(attendanceDot, 101);
    attendanceStamp = addPicture(this, "ButtonCover/chulsucendcover.png", x + 426.f, b + 101.f, 10);
    attendanceStamp->setVisible(false);

    GameManager* manager = GameManager::getInstance();
    const int face = savedata.getwhatitemgearing1();
    // Face 28 has a second picture for language 1; every other combination uses the plain number,
    // so face 27 gives Face/27.png.
    const std::string picture = face == 28 && manager->language == 1 ? "Face/28_2.png"
                                                                     : "Face/" + std::to_string(face) + ".png";
    faceSprite = addPicture(panel, picture.c_str(), 52.f, 348.f, 100);
}

// Makes a caption on the panel, with x and y counted from the panel's corner, and stores it in
// labels under index so that other methods can change it later. The size is the starting size and
// the width is the limit it is shrunk to.
engine::Label* SettingPopup::buttonLabel(int index, const char* key, float x, float y, float size, float width) {
    engine::Label* label = engine::Label::createWithTTF(textOf(key), font(), size);
    ScreenWidgets::shadow(label);
    label->setTextColor(kCaption);
    label->setPosition(Vec2(x, y));
    ScreenWidgets::shrinkToWidth(label, size, width);
    panel->addChild(label, 3);
    labels[index] = label;
    return label;
}

void SettingPopup::buildButtonLabels() {
    buttonLabel(3, "globalstr699", 143.f, 297.f, 25.f, 125.f);
    buttonLabel(4, "globalstr1326", 366.f, 297.f, 25.f, 125.f);
    // The two switches' texts are set by buttononoffFunction.
    buttonLabel(5, "globalstr1153", 146.f, 217.f, 25.f, 135.f);
    buttonLabel(6, "globalstr1155", 364.f, 217.f, 25.f, 135.f);
    buttonLabel(7, "globalstr462", 150.f, 137.f, 25.f, 125.f);
    buttonLabel(8, "globalstr1634", 371.f, 137.f, 25.f, 125.f);
    // Shrunk while it is 199 wide or more.
    buttonLabel(9, "globalstr2138", 125.f, 57.f, 22.f, 198.f);

    engine::Label* stamp = buttonLabel(10, "globalstr1168", 106.f, 36.f, 22.f, 95.f);
    // Moving the label to another parent takes it off the panel first, which could drop its last
    // reference and free it. The extra reference bridges that gap, and release gives it back once
    // the stamp picture holds the label. From then on its position counts from the stamp's corner.
    stamp->retain();
    stamp->removeFromParent();
    attendanceStamp->addChild(stamp, 3);
    stamp->release();
    stamp->setTextColor(kStampColour);
    stamp->setRotation(-12.f);
    stamp->enableOutline(engine::Color4B::BLACK, 2);

    // The label is created in every case and only hidden off the test server, so labels[11] is
    // never null after this.
    buttonLabel(11, "globalstr2068", 344.f, 57.f, 22.f, 115.f)->setVisible(GameManager::getInstance()->testServer != 0);
}

void SettingPopup::buildCouponButton() {
    // Kept as an integer for the division below: an offset of 90 moves the button by 22, not 22.5.
    const int x = GameManager::getInstance()->winWidthOffset;
    auto* button = engine::ui::Button::create("btnCoupon.png", "btnCoupon.png");
    button->setPressedActionEnabled(false);
    // Tints only the picture of the pressed state, since both states use the same file.
    if (button->getRendererClicked()) button->getRendererClicked()->setColor(kPressedPicture);
    // X / 4 is an integer division, as the layout has it.
    button->setPosition(Vec2(designSize.x / 2.f + static_cast<float>(x / 4) - 163.f, designSize.y / 2.f + 237.f));
    button->addClickEventListener([this](engine::Ref* sender) { onCouponClick(sender); });
    addChild(button, 2);
    couponButton = button;

    // This caption sits on the button rather than the panel, so buttonLabel is not used; it takes
    // the last of the 13 label slots.
    labels[12] = engine::Label::createWithTTF(textOf("globalstr1306"), font(), 21.f);
    ScreenWidgets::shadow(labels[12]);
    labels[12]->setTextColor(kCaption);
    ScreenWidgets::shrinkToWidth(labels[12], 21.f, 108.f);
    labels[12]->setPosition(Vec2(58.f, 21.f));
    button->addChild(labels[12], 3);
}

void SettingPopup::buildLines() {
    GameManager* manager = GameManager::getInstance();
    const engine::Size panelSize = panel->getContentSize();
    // The edges are worked out for a panel centred in the window, not read from the panel's
    // position. A window 1280 wide and a panel 466 wide would give 640 - 233 = 407.
    const float left = designSize.x / 2.f - panelSize.width / 2.f;
    const float below = designSize.y / 2.f - panelSize.height / 2.f - 4.f;

    const std::string account = "ID: " + std::to_string(savedata.getrealphoneservercnt()) + "_" +
                                ServerHelper::getInstance()->GetUserId();
    accountLine = engine::Label::createWithTTF(account, "fonts/nanum.otf", 20.f);
    // Anchored at its top left corner, the line hangs below the panel and grows to the right; the
    // build line is anchored at the top right and grows to the left.
    accountLine->setAnchorPoint(Vec2(0.f, 1.f));
    accountLine->setPosition(Vec2(left + 1.f, below));
    addChild(accountLine, 3);

    std::string build;
    // A market code other than 1 or 2 leaves the text empty, though the test server suffix is
    // still added.
    if (manager->marketCode == 1) build = "gpg(" + manager->clientVersion + ")," + std::to_string(manager->clientBuild);
    if (manager->marketCode == 2) build = "one(" + manager->clientVersion + ")," + std::to_string(manager->clientBuild);
    if (manager->testServerList) build += "TestServer";
    buildLine = engine::Label::createWithTTF(build, font(), 20.f);
    buildLine->setAnchorPoint(Vec2(1.f, 1.f));
    buildLine->setPosition(Vec2(designSize.x / 2.f + panelSize.width / 2.f - 1.f, below));
    addChild(buildLine, 3);
}

// Brings the covers and captions of the two sound switches in line with the saved values. For 0
// the off cover shows and the caption changes; a value other than 0 or 1 leaves that switch as it
// was.
void SettingPopup::buttononoffFunction() {
    const int music = savedata.getbackgroundsoundonoff();
    if (music == 0 || music == 1) {
        musicOffCover->setVisible(music == 0);
        labels[5]->setString(textOf(music == 0 ? "globalstr1154" : "globalstr1153"));
        // The new text can be wider than the old one, so it is fitted again from the full size of
        // 25.
        ScreenWidgets::shrinkToWidth(labels[5], 25.f, 135.f);
    }
    const int effects = savedata.geteffectsoundonoff();
    if (effects == 0 || effects == 1) {
        effectOffCover->setVisible(effects == 0);
        labels[6]->setString(textOf(effects == 0 ? "globalstr1156" : "globalstr1155"));
        ScreenWidgets::shrinkToWidth(labels[6], 25.f, 135.f);
    }
}

// Sends no request: it copies saved values into fields, which firstsettingFunction then displays.
// A missing nickname becomes an empty text.
void SettingPopup::serverFunction() {
    attendanceOpen = savedata.getnewredonoff(6);
    mainXp = savedata.getmainxp();
    mainLevel = savedata.getmainlv();
    nickname = engine::SettingsStore::getInstance().getString("savsetmyidchar", "");
}

void SettingPopup::firstsettingFunction() {
    if (attendanceOpen == 1) attendanceDot->setVisible(true);
    titleLabel->setString(textOf("globalstr891"));
    titleLabel->enableOutline(engine::Color4B::BLACK, 1);
    ScreenWidgets::shadow(titleLabel);

    // The label was created with the common font, so the nickname font is set before its text.
    labels[0]->setTTFConfig(engine::TTFConfig("fonts/nicknamefont.otf", 24.f));
    labels[0]->setString(nickname);
    // The texts are formats of the resource: their conversions are filled, not printed.
    labels[1]->setString(TextFormat::fill(textOf("globalstr893"), {mainLevel}));
    numbercommaFunction(mainXp);
    // numberText holds one result at a time, so the first number is copied before the next call
    // overwrites it with the full experience of the level.
    const std::string xp = numberText;
    numbercommaFunction(ValueData().xpfullvalueFunction(mainLevel));
    labels[2]->setString(TextFormat::fill(textOf("globalstr894"), {xp, numberText}));
    for (int i = 0; i < 3; ++i) {
        labels[i]->setTextColor(kProfileColour);
        labels[i]->enableOutline(engine::Color4B::BLACK, 1);
        ScreenWidgets::shadow(labels[i]);
    }
    // Attendance state 1 shows the dot and 0 the stamp; any other value shows neither.
    if (attendanceOpen == 0) attendanceStamp->setVisible(true);
}

void SettingPopup::numbercommaFunction(int n) {
    // Numbers below 1000 need no separator, and negative ones take this path too, so -5000 stays
    // without a comma while 12345 becomes 12,345.
    numberText = n < 1000 ? std::to_string(n) : GameManager::getInstance()->insert_separator(std::to_string(n), ',', 3);
}
