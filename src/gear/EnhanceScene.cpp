// The compose screen: creation, the view, the refresh from the shared state, names, counters,
// the gold mine's next-level line and the letter colours.
#include "gear/EnhanceScene.h"

#include "core/CRISTAL_KIND.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/GoldMakeLevelManager.h"
#include "core/LayerListeners.h"
#include "core/NumberComma.h"
#include "core/TextFormat.h"
#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"

namespace {

using Kit = GearPopupKit;

const engine::Color4B kCaption(235, 235, 235, 255);
// The offset puts the shadow two units right and two down, since y grows upwards here.
const engine::Size kShadow(2.f, -2.f);

engine::Label* shadowed(const std::string& text, const std::string& font, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, font, size);
    label->enableShadow(engine::Color4B::BLACK, kShadow, 0);
    return label;
}

}  // namespace

EnhanceScene* EnhanceScene::createScene() { return engine::createNode<EnhanceScene>(); }

// The choice travels through SaveData rather than as an argument: init of the new scene reads the
// category back through its own SaveData member. Both values must therefore be set before
// createScene runs. If creation returns null nothing is pushed, but the two values stay set.
void EnhanceScene::openForGoldMine() {
    SaveData data;
    data.setenhancestartouchcnt(1);
    data.setgeardeptouchcnt(101);
    if (EnhanceScene* scene = createScene()) engine::Director::getInstance()->pushScene(scene);
}

EnhanceScene::~EnhanceScene() = default;

// This is the copy latched by init, so a later change of the manager's flag does not alter the
// layout or the rules of a screen already built.
bool EnhanceScene::goldMakeMode() const { return goldMake; }
// Gold mode also counts as material mode, because init requires a category of 100 or more for it.
// Code that treats the two differently has to test goldMake first.
bool EnhanceScene::materialMode() const { return category() >= 100; }
// Read from the saved selection on each call, not cached, so whoever writes that value while the
// screen is up changes what the mode tests answer.
int EnhanceScene::category() const { return savedata.getgardeptouchcnt(); }

// The first test must come before the material one: category 101 gives 1 when opened by the gold
// mine and 5 otherwise. Category 7 gives 1 as crystals, and category 3 gives 4 as gear.
int EnhanceScene::multiple() const {
    if (CheckCristal() || goldMake) return 1;
    return materialMode() ? 5 : 4;
}

bool EnhanceScene::CheckCristal() const {
    const int c = savedata.getgardeptouchcnt();
    return c >= 6 && c <= 10;
}

bool EnhanceScene::init() {
    if (!engine::Scene::init()) return false;
    setName("EnhanceScene");
    GameManager* manager = GameManager::getInstance();
    manager->goldMakeRefresh = 0;
    manager->goldMakeAddExp = 0;
    // The manager's flag alone is not enough: with a gear or crystal category selected the screen
    // stays in its ordinary mode. This has to be settled before buildView, which takes the board
    // width, the tab count and the header from it.
    goldMake = manager->goldMakeMode != 0 && materialMode();
    setPosition(engine::Vec2(static_cast<float>(manager->winWidthOffset), 0.f));

    savedata.setrealtempvalue3(0);
    savedata.setrealtempvalue4(0);
    savedata.setwaringenhanceonoff(0);
    overlimit = 0;
    buttontouchcnt = 0;

    const int code = savedata.getgeartouchcnt();
    // Item codes run five to a star, so 1..5 give star 1, code 6 gives (6 - 1) / 5 + 1 = 2, and 30
    // gives 6. A code outside 1..30 gives 0, meaning no star is chosen.
    starcnt = code >= 1 && code <= 30 ? (code - 1) / 5 + 1 : 0;
    for (int j = 0; j < 5; ++j) {
        selectitem[j] = 0;
        selectcnt[j] = 0;
    }
    movex = 0;
    movey = 0;
    // The star worked out above holds for gear only. Materials start at star 1 whatever was
    // tapped, while for crystals the tapped value is itself the step and is also kept in
    // openedstep.
    if (materialMode()) {
        starcnt = 1;
    } else if (CheckCristal()) {
        starcnt = savedata.getgeartouchcnt();
        openedstep = starcnt;
    } else {
        // Set for gear only; the other modes leave it empty and buildView picks their header text
        // itself. Category 1 reads globalstr530.
        categoryname = Kit::text("globalstr" + std::to_string(529 + category()));
    }
    shownstep = starcnt;
    goldvalue = static_cast<int>(savedata.getmygoldvalue());
    diavalue = savedata.getmydiavalue();

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    // The order matters: valueFunction writes to the box names and the counters without null
    // checks, so both build steps must have made them. The tick is scheduled last, when the nodes
    // and counts are in place.
    buildView();
    buildItemArea();
    valueFunction();
    schedule(&EnhanceScene::scheduleFunction);
    return true;
}

void EnhanceScene::buildView() {
    const std::string font = Kit::font();
    const int offset = GameManager::getInstance()->winWidthOffset;
    engine::Sprite* background = Kit::picture("MainScene/tempbackground.png");
    // The scene itself was moved right by the same offset in init, so the negative x cancels that
    // shift for the background alone.
    background->setPosition(engine::Vec2(static_cast<float>(-offset), 0.f));
    addChild(background, 0);

    // The second rectangle is the part that stretches: the borders of the 635 by 483 picture keep
    // their size while the board grows to 862 or 1006 wide. The wider one makes room for the
    // seventh tab.
    auto* board = engine::Scale9Sprite::create("Popup/popup.png", engine::Rect(0.f, 0.f, 635.f, 483.f),
                                               engine::Rect(50.f, 50.f, 550.f, 380.f));
    board->setContentSize(engine::Size(goldMake ? 1006.f : 862.f, 646.f));
    board->setPosition(engine::Vec2(640.f, 327.f));
    addChild(board, 1);
    panel = board;
    const engine::Size panelSize = board->getContentSize();
    engine::Sprite* line = engine::Sprite::create("MainScene/line.png");
    line->setPosition(engine::Vec2(panelSize.width / 2.f, panelSize.height / 2.f + 38.f));
    board->addChild(line, 1);

    // startabcover has seven entries, so this count cannot grow without enlarging that array.
    const int tabs = goldMake ? 7 : 6;
    RQMenu* menu = RQMenu::create();
    menu->setPosition(engine::Vec2(0.f, 0.f));
    menu->setwinWidthOffset(offset);
    board->addChild(menu, 2);
    for (int t = 0; t < tabs; ++t) {
        RQMenuItem* tab = RQMenuItem::create("Button/enhanceBtn.png", "ButtonCover/enhanceBtn_c.png",
                                             [this](engine::Ref* sender) { onClickBtn(sender); });
        // The tabs share one handler and differ by tag, which is zero based: tag 0 stands for star
        // or step 1.
        tab->setTag(t);
        tab->setPosition(engine::Vec2(76.f + 141.f * static_cast<float>(t), 615.f));
        menu->addChild(tab);
        std::string caption;
        if (CheckCristal()) {
            caption = std::to_string(t + 1);
        } else {
            caption = TextFormat::fill(Kit::text(materialMode() ? "globalstr1268" : "globalstr1267"), {t + 1});
        }
        engine::Label* label = shadowed(caption, font, 25.f);
        label->setTextColor(kCaption);
        label->setPosition(engine::Vec2(76.f + 141.f * static_cast<float>(t), 615.f));
        // The caption is a sibling of the menu, not a child of its tab, so it repeats the tab's
        // position and needs the higher z order to be drawn over it.
        board->addChild(label, 3);
    }

    engine::Sprite* cover = engine::Sprite::create("Popup/scenecover.png");
    cover->setAnchorPoint(engine::Vec2(0.f, 1.f));
    cover->setPosition(engine::Vec2(0.f, 720.f));
    addChild(cover, 1);

    // This is where the header text starts when there is no category picture. With one, it moves
    // past the picture: a picture 100 wide gives 158 + 100 + 5 = 263.
    float headerX = 163.f;
    if (category() >= 1 && category() <= 5) {
        engine::Sprite* header = engine::Sprite::create("Gear/moyang" + std::to_string(category()) + ".png");
        header->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        header->setPosition(engine::Vec2(158.f, category() == 1 || category() == 4 ? 687.f : 685.f));
        addChild(header, 11);
        headerX = 158.f + header->getContentSize().width + 5.f;
    }
    // Later lines override earlier ones. Crystal and material categories do not overlap, so at
    // most one override applies, and gear keeps the name chosen in init.
    std::string headerText = categoryname;
    if (CheckCristal()) headerText = Kit::text("globalstr1846");
    if (materialMode()) headerText = Kit::text(goldMake ? "globalstr1843" : "globalstr536");
    engine::Label* headerLabel = shadowed(headerText, font, 28.f);
    headerLabel->enableOutline(engine::Color4B::BLACK, 1);
    headerLabel->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    headerLabel->setPosition(engine::Vec2(headerX, 685.f));
    addChild(headerLabel, 3);

    engine::Sprite* back = engine::Sprite::create("Button/backbutton.png");
    back->setAnchorPoint(engine::Vec2(0.f, 1.f));
    back->setPosition(engine::Vec2(10.f, 716.f));
    back->setName("backbutton");
    addChild(back, 100);
    // It has no picture yet and stays hidden. Its z order is one above the back button, so it can
    // be drawn over that button too.
    touchcover = engine::Sprite::create();
    touchcover->setVisible(false);
    touchcover->setName("touchcover");
    addChild(touchcover, 101);

    engine::Sprite* frame = Kit::picture("Popup/golddiaframe.png");
    frame->setPosition(engine::Vec2(772.f, 653.f));
    addChild(frame, 10);
    goldlabel = shadowed("", "fonts/nanum.otf", 27.f);
    goldlabel->enableOutline(engine::Color4B::BLACK, 1);
    // Anchored at the right edge so that a longer number grows to the left and its last digit
    // stays in place. The text is empty until numbervalueFunction fills it.
    goldlabel->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    goldlabel->setPosition(engine::Vec2(995.f, 684.f));
    goldlabel->setName("goldlabel");
    addChild(goldlabel, 11);
    dialabel = shadowed("", "fonts/nanum.otf", 27.f);
    dialabel->enableOutline(engine::Color4B::BLACK, 1);
    dialabel->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    dialabel->setPosition(engine::Vec2(1218.f, 684.f));
    dialabel->setName("dialabel");
    addChild(dialabel, 11);

    for (int t = 0; t < tabs; ++t) {
        startabcover[t] = Kit::picture("ButtonCover/enhancegeardepcover.png");
        startabcover[t]->setOpacity(200);
        // The covers are children of the scene while the tabs belong to the board, so x is in
        // scene units. Both starts lie 5 right of the board's left edge: 640 - 862 / 2 + 5 = 214,
        // and 640 - 1006 / 2 + 5 = 142 for the gold mine.
        startabcover[t]->setPosition(engine::Vec2((goldMake ? 142.f : 214.f) + 142.f * static_cast<float>(t), 592.f));
        startabcover[t]->setName("startabcover" + std::to_string(t));
        addChild(startabcover[t], 100);
    }

    previewframe = buildFrame(this, 0.f, 0.f, 6, false);
    previewframe.frame->setVisible(false);
    previewframe.frame->setName("previewframe");
}

// Builds one item card and attaches it to the parent, so the returned struct holds plain pointers
// that stay usable only while the node tree keeps those nodes. Without withCount the count pointer
// stays null, as in the preview and the flying cards. Name, star and picture start empty.
EnhanceScene::ItemFrame EnhanceScene::buildFrame(engine::Node* parent, float x, float y, int z, bool withCount) {
    ItemFrame f;
    f.frame = Kit::picture("Gear/gearframe.png");
    f.frame->setPosition(engine::Vec2(x, y));
    parent->addChild(f.frame, z);
    if (withCount) {
        f.frame->addChild(Kit::picture("Gear/gearnumbercover.png"), 5);
        f.count = engine::Label::createWithTTF("", "fonts/nanum.otf", 18.f);
        f.count->setAnchorPoint(engine::Vec2(1.f, 0.5f));
        f.count->setPosition(engine::Vec2(147.f, 157.f));
        f.count->setName("count");
        f.frame->addChild(f.count, 6);
    }
    f.name = engine::Label::createWithTTF("", Kit::font(), 18.f);
    f.name->setPosition(engine::Vec2(77.f, 18.f));
    f.name->setName("name");
    f.frame->addChild(f.name, 6);
    f.star = engine::Sprite::create();
    f.star->setPosition(engine::Vec2(77.f, 54.f));
    f.frame->addChild(f.star, 6);
    f.picture = Kit::holder(f.frame, engine::Vec2(4.f, 170.f), 3, engine::Vec2(0.f, 1.f));
    return f;
}

void EnhanceScene::buildItemArea() {
    for (int i = 0; i < 5; ++i) {
        // The columns are 165 apart, so the five cards stand at 231, 396, 561, 726 and 891. Box,
        // slot and flying card of one index share this x.
        const float x = 231.f + 165.f * static_cast<float>(i);
        box[i] = buildFrame(this, x, 381.f, 2, true);
        box[i].frame->setName("box" + std::to_string(i));
        boxemptycover[i] = Kit::picture("ButtonCover/gearframecover.png");
        boxemptycover[i]->setOpacity(200);
        boxemptycover[i]->setName("boxempty");
        box[i].frame->addChild(boxemptycover[i], 100);

        slot[i] = buildFrame(this, x, 141.f, 5, true);
        slot[i].frame->setName("slot" + std::to_string(i));
        // The slot starts hidden so that the plus sign made below shows in its place. The slot has
        // the higher z order and covers the plus once it is made visible.
        slot[i].frame->setVisible(false);
        slot[i].count->setTextColor(engine::Color4B(0, 255, 0, 255));
        slotplus[i] = Kit::picture("Gear/plusenhance.png");
        slotplus[i]->setPosition(engine::Vec2(227.f + 165.f * static_cast<float>(i), 139.f));
        addChild(slotplus[i], 2);

        // The flying card starts exactly on its box, hidden, with a z order above both boxes and
        // slots so that it passes over them.
        fly[i] = buildFrame(this, x, 381.f, 6, false);
        fly[i].frame->setVisible(false);
    }
    const std::string font = Kit::font();
    titlelabel = engine::Label::createWithTTF("", font, 18.f);
    titlelabel->setPosition(engine::Vec2(640.f, 340.f));
    titlelabel->setName("titlelabel");
    addChild(titlelabel, 2);
    subtitlelabel = engine::Label::createWithTTF("", font, 18.f);
    subtitlelabel->setPosition(engine::Vec2(640.f, 573.f));
    subtitlelabel->setName("subtitlelabel");
    addChild(subtitlelabel, 2);
    // The two arrays are read by the same index, so their entries must stay in the same order. The
    // three lines share one position and start hidden; showing two at once would print them over
    // each other.
    const char* names[3] = {"hintlabel", "remainlabel", "resultlabel"};
    engine::Label** lines[3] = {&hintlabel, &remainlabel, &resultlabel};
    for (int k = 0; k < 3; ++k) {
        *lines[k] = engine::Label::createWithTTF("", font, 18.f);
        (*lines[k])->setPosition(engine::Vec2(640.f, 33.f));
        (*lines[k])->setVisible(false);
        (*lines[k])->setName(names[k]);
        addChild(*lines[k], 2);
    }

    autobutton = Kit::picture("Gear/autogearbutton1.png");
    autobutton->setPosition(engine::Vec2(320.f, 53.f));
    autobutton->setName("autobutton");
    addChild(autobutton, 3);
    composebutton = Kit::picture("Gear/autogearbutton0.png");
    composebutton->setPosition(engine::Vec2(648.f, 53.f));
    composebutton->setName("composebutton");
    addChild(composebutton, 3);

    // Gold mode is tested first here and below because it is a special case of the material
    // category. Materials outside it use the same captions as gear.
    const char* autoKey = goldMake ? "globalstr1917" : CheckCristal() ? "globalstr1847" : "globalstr1179";
    const char* composeKey = goldMake ? "globalstr1918" : CheckCristal() ? "globalstr1132" : "globalstr1131";
    autolabel = shadowed("", font, 24.f);
    Kit::refit(autolabel, Kit::text(autoKey), 24.f, 300.f);
    autolabel->setTextColor(kCaption);
    autolabel->setPosition(engine::Vec2(154.f, 37.f));
    autobutton->addChild(autolabel, 3);
    composelabel = shadowed("", font, 24.f);
    Kit::refit(composelabel, Kit::text(composeKey), 24.f, 300.f);
    composelabel->setTextColor(kCaption);
    composelabel->setPosition(engine::Vec2(154.f, 37.f));
    // This caption and the price group occupy the same button, so both start hidden and btnUpdate
    // decides which one appears.
    composelabel->setVisible(false);
    composelabel->setName("composelabel");
    composebutton->addChild(composelabel, 3);

    // The price of a six-star compose: caption, diamond and amount, centred on the button.
    pricegroup = engine::Sprite::create("MainScene/dummy.png");
    // The dummy picture serves as a carrier that lets caption, diamond and amount be moved and
    // hidden together; an opacity of 1 out of 255 keeps the picture itself practically invisible.
    pricegroup->setOpacity(1);
    pricegroup->setName("pricegroup");
    engine::Label* priceCaption = shadowed("", font, 24.f);
    Kit::refit(priceCaption, Kit::text("globalstr1131"), 24.f, 300.f);
    priceCaption->setTextColor(kCaption);
    // Measured after the refit, because the final text and size decide the width from which the
    // diamond and the amount are placed.
    const float captionWidth = priceCaption->getContentSize().width;
    const float middle = pricegroup->getContentSize().height / 2.f;
    priceCaption->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    priceCaption->setPosition(engine::Vec2(0.f, middle));
    pricegroup->addChild(priceCaption, 1);
    engine::Sprite* diamond = engine::Sprite::create("Popup/postdia.png");
    diamond->setScale(0.8f);
    diamond->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    diamond->setPosition(engine::Vec2(captionWidth + 2.f, middle - 5.f));
    pricegroup->addChild(diamond, 1);
    pricelabel = shadowed("0", font, 24.f);
    pricelabel->setTextColor(kCaption);
    pricelabel->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    pricelabel->setPosition(engine::Vec2(captionWidth + 70.f, middle));
    pricelabel->setName("pricelabel");
    pricegroup->addChild(pricelabel, 1);
    // Half the width of the whole row, taken off the button's middle at 154. A caption 100 wide
    // and an amount 14 wide give (100 + 70 + 14) / 2 = 92, so the group is placed at x 62.
    const int shift = static_cast<int>((captionWidth + 70.f + pricelabel->getContentSize().width) / 2.f);
    pricegroup->setPosition(engine::Vec2(154.f - static_cast<float>(shift), 37.f));
    pricegroup->setVisible(false);
    composebutton->addChild(pricegroup, 10);

    // Outside gold mode this label stays null, which is why createLabelNextLevel returns early
    // there.
    if (goldMake) {
        levellabel = engine::Label::createWithTTF("", font, 16.f);
        levellabel->setName("levellabel");
        addChild(levellabel, 2);
    }
}

// ----- refresh ----------------------------------------------------------------------------------

void EnhanceScene::valueFunction() {
    createLabelNextLevel();
    // The owned counts are fetched for the current starcnt, so a change of star must be stored
    // before this refresh is called.
    servervalueFunction();
    // Covers every tab first and uncovers the current one further down, so no earlier choice has
    // to be remembered. The seventh pointer is null unless the gold mine opened the screen, hence
    // the check.
    for (int t = 0; t < 7; ++t) {
        if (startabcover[t]) startabcover[t]->setVisible(true);
    }
    for (int i = 0; i < 5; ++i) {
        // The name comes back in the shared members nametext and namefontsize, which the next call
        // overwrites. It has to be put on its label before the loop goes on.
        whatnameFunction(category(), starcnt, i + 1);
        fitName(box[i].name, namefontsize);
        // A refresh drops whatever the player had picked, so this is not a mere redraw.
        selectitem[i] = 0;
        selectcnt[i] = 0;
    }
    // With starcnt 0 no tab is uncovered; the range test also keeps the index inside the array.
    if (starcnt >= 1 && starcnt <= 7 && startabcover[starcnt - 1]) startabcover[starcnt - 1]->setVisible(false);
    shownstep = starcnt;
    // Runs after the counts are loaded and the picks cleared, so it starts from the new state.
    enhanceFunction();
    numbervalueFunction();
    btnUpdate();
}

// Takes the text from nametext, not from a parameter, so whatnameFunction must have run just
// before. The size that refit returns is kept in namefontsize.
void EnhanceScene::fitName(engine::Label* label, int start) {
    namefontsize = static_cast<int>(Kit::refit(label, nametext, static_cast<float>(start), 140.f));
}

// Fills havecnt so that entry k is the number owned of item k + 1 of the current star. Each
// category group has its own source, and gear gets a correction afterwards.
void EnhanceScene::servervalueFunction() {
    const int c = category();
    for (int k = 0; k < 5; ++k) {
        if (c == 100) {
            // The bag is one flat list with five materials to a star: star 2 and k 3 read index 5
            // * 1 + 3 = 8.
            havecnt[k] = savedata.getbagvalue(5 * (starcnt - 1) + k);
        } else if (c == 101) {
            havecnt[k] = savedata.getbagvalue_2(5 * (starcnt - 1) + k);
        } else if (CheckCristal()) {
            // These counts carry no step index, so the manager must already hold those of the
            // current step when this runs.
            havecnt[k] = GameManager::getInstance()->cristalStepCount[k];
        } else {
            // A star outside 1..7 reads as nothing owned, which covers the 0 that init leaves when
            // no valid gear code was selected.
            havecnt[k] = starcnt >= 1 && starcnt <= 7 ? savedata.getenhancevalue(starcnt - 1, k) : 0;
        }
    }
    // Only gear goes on to the correction for worn pieces, and only while the preset list is
    // empty; otherwise the counts stand as read.
    if (c < 1 || c > 5 || !GameManager::getInstance()->presetGearUids.empty()) return;
    // A worn copy at +0 is no spare.
    struct Worn {
        int code;
        int level;
    };
    // The level of 1 makes an unfilled entry be skipped below. Code 0 alone would not do: with
    // starcnt 0 and k 4 the compared code is 5 * -1 + 4 + 1 = 0, which would match.
    Worn worn[2] = {{0, 1}, {0, 1}};
    switch (c) {
        case 1: worn[0] = {savedata.getwhatitemgearing1(), savedata.getserverganghwa(0)}; break;
        case 2: worn[0] = {savedata.getwhatitemgearing2(), savedata.getserverganghwa(1)}; break;
        case 3: worn[0] = {savedata.getwhatitemgearing3(), savedata.getserverganghwa(2)}; break;
        case 4:
            // This category has two worn places, so two +0 copies of the same item take 2 off its
            // count.
            worn[0] = {savedata.getwhatitemgearing4(), savedata.getserverganghwa(3)};
            worn[1] = {savedata.getwhatitemgearing5(), savedata.getserverganghwa(4)};
            break;
        default: worn[0] = {savedata.getwhatitemgearing6(), savedata.getserverganghwa(5)}; break;
    }
    for (const Worn& w : worn) {
        if (w.level > 0) continue;
        for (int k = 0; k < 5; ++k) {
            // Codes count from 1 within a category: a worn code 8 with star 2 on screen matches k
            // 2, since 5 * 1 + 2 + 1 = 8. A worn piece of another star matches no k and changes
            // nothing.
            if (w.code == 5 * (starcnt - 1) + k + 1) --havecnt[k];
        }
    }
}

void EnhanceScene::whatnameFunction(int c, int star, int item) {
    // An item of 0 or less leaves the previous name and size in place, so a caller must not take
    // nametext as fresh in that case.
    if (item <= 0) return;
    // Put back to the full size first, so that a long name shrunk earlier does not make the next
    // one small.
    namefontsize = 18;
    if (c >= 6 && c <= 10) {
        // An item above 5 falls back to 1 before the cast, so the enum receives a value from 1 to
        // 5.
        nametext = CristalManager::getInstance()->getItemString(static_cast<CRISTAL_KIND>(item >= 1 && item <= 5 ? item : 1));
    } else if (c >= 100) {
        // The second bag's names follow 35 entries after the first's, seven stars of five. Star 2,
        // item 3 is material8 in category 100 and material43 in 101.
        nametext = Kit::text("material" + std::to_string(35 * (c == 100 ? 0 : 1) + 5 * (star - 1) + item));
    } else {
        // Same layout with 35 names to a category: category 3, star 2, item 4 gives 35 * 2 + 5 * 1
        // + 4 = 79, so itemname79.
        nametext = Kit::text("itemname" + std::to_string(35 * (c - 1) + 5 * (star - 1) + item));
    }
}

void EnhanceScene::numbervalueFunction() {
    // Shows the scene's own copies of the balances, so a change in the saved values appears only
    // after goldvalue and diavalue have been updated.
    goldlabel->setString(NumberComma::text(goldvalue));
    dialabel->setString(NumberComma::text(diavalue));
}

void EnhanceScene::createLabelNextLevel() {
    if (!goldMake) return;
    const GameManager* manager = GameManager::getInstance();
    const GoldMakeLevelManager* levels = GoldMakeLevelManager::getInstance();
    const int e = manager->goldMakeAddExp;
    // The level is derived from the experience waiting to be added, and the line then shows it
    // beside the mine's present level.
    const int n = levels->getNexLevel(e);
    const float size = Kit::refit(resultlabel, TextFormat::fill(Kit::text("globalstr1919"), {manager->goldMakeLevel, n}),
                                  18.f, 200.f);
    resultlabel->setTextColor(engine::Color4B(255, 255, 255, 255));
    resultlabel->setVisible(true);
    if (levels->bCheckMaxLevel(n)) {
        // At the top level there is no further requirement to show, so a fixed text replaces the
        // number. It starts from the size the result line ended with, while the other branch
        // starts from 16.
        Kit::refit(levellabel, Kit::text("globalstr1920"), size, 178.f);
    } else {
        Kit::refit(levellabel, TextFormat::fill(Kit::text("globalstr1915"), {levels->getNextLevelExp(n + 1, e)}), 16.f,
                   178.f);
    }
    levellabel->setTextColor(engine::Color4B(255, 0, 0, 255));
    levellabel->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    // The label sits 10 past the right half of the centred result line, so that line must have its
    // final text and size first. Centred at 640 with a width of 100, it gives 640 + 50 + 10 = 700.
    levellabel->setPosition(engine::Vec2(resultlabel->getPositionX() + resultlabel->getContentSize().width / 2.f + 10.f,
                                         resultlabel->getPositionY()));
}

void EnhanceScene::btnUpdate() {
    // Crystals and materials show the plain caption at every star, so a starcnt of 6 there must
    // not bring up the diamond price.
    if (category() > 5) {
        composelabel->setVisible(true);
        pricegroup->setVisible(false);
        return;
    }
    // The two conditions are opposites, so exactly one of the captions is visible for gear.
    composelabel->setVisible(starcnt != 6);
    pricegroup->setVisible(starcnt == 6);
}

// Colours the letters from first up to but not including end, counted from 0. The range is cut to
// the text: with 5 letters, first 3 and end 9 colour letters 3 and 4. A null label is ignored, and
// so is a position that has no letter sprite.
void EnhanceScene::labelColorFunction(engine::Label* label, int first, int end, const engine::Color3B& colour) {
    if (!label) return;
    const int length = label->getStringLength();
    for (int i = first; i < end && i < length; ++i) {
        if (i < 0) continue;
        if (engine::Sprite* letter = label->getLetter(i)) letter->setColor(colour);
    }
}
