// The collection book: building it and drawing a tab.
#include "gear/BookPopup.h"

#include <string>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/extension/ScrollView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"
#include "ui/PopupPlacement.h"

namespace {

constexpr float kCellWidth = 156.f;
constexpr float kContentWidth = 837.f;
constexpr float kViewHeight = 538.f;
// A step is the cell plus its gap: 156 + 9 = 165 across and 174 + 10 = 184 down.
constexpr int kCellStepX = 165;
constexpr int kCellStepY = 184;
constexpr int kLanguageChinese = 1;
constexpr int kLanguageKorean = 8;
constexpr int kLanguageTraditional = 20;
// Compared with getnowstage(); below 22 the two bag buttons keep the hidden state they are built
// with.
constexpr int kBagButtonsFrom = 22;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kDim(150, 150, 150);
const engine::Color4B kLabelColour(235, 235, 235, 255);

const char* const kTabKeys[6] = {"globalstr549", "globalstr550", "globalstr1298",
                                 "globalstr1216", "globalstr1127", "globalstr1203"};
const char* const kBagKeys[2] = {"globalstr1128", "globalstr1125"};

// Bag 2 reads from folder 7 and every other bag from folder 5: bag 1, chapter 3, place 2 gives
// Item/5/3-2.png.
std::string materialPicture(int bag, int chapter, int place) {
    return "Item/" + std::string(bag == 2 ? "7" : "5") + "/" + std::to_string(chapter) + "-" + std::to_string(place) +
           ".png";
}

}  // namespace

BookPopup* BookPopup::openOn(engine::Node* town) {
    return PopupPlacement::addTo<BookPopup>(town, engine::Vec2(0.f, 0.f));
}

BookPopup::~BookPopup() = default;

// Ten steps of progress give five materials, with the fifth only at the full ten: 9 gives 4 and 10
// gives 5. For 37 the result is 5 * 3 + 4 = 19. Zero or negative progress gives none. There is no
// upper limit, which does no harm, as the result is compared with cell numbers.
int BookPopup::materialsFound(int progress) {
    static constexpr int kRemainder[10] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 4};
    if (progress <= 0) return 0;
    return 5 * (progress / 10) + kRemainder[progress % 10];
}

// Content coordinates count up from the bottom, so row 0 is the top one: its cells reach from 1114
// to 1288, while row 6 starts at 1114 - 1104 = 10.
ScrollRect BookPopup::cellRect(int row, int column) {
    return ScrollRect{5 + kCellStepX * column, 1114 - kCellStepY * row, static_cast<int>(kCellWidth), 174};
}

engine::Label* BookPopup::styledLabel(const std::string& text, float size, float width) {
    engine::Label* label = GearPopupKit::fitted(text, size, width);
    label->setTextColor(kLabelColour);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    return label;
}

bool BookPopup::init() {
    if (!engine::Layer::init()) return false;
    GameManager* manager = GameManager::getInstance();
    const int offset = manager->winWidthOffset;
    panelX = offset + 211;
    panelY = 2;
    pressedButton = PRESSED_NONE;
    currentTab = 1;
    materialCount = 0;
    // These values are shared with other screens through SaveData, so the book sets its starting
    // choice itself and does not inherit what the last screen left.
    savedata.setgeartouchcnt(0);
    savedata.setgeardeptouchcnt(1);
    savedata.settempvalue(0);
    savedata.setrealtempvalue17(0);
    savedata.settrainingxxxonoff(2);
    savedata.setnormalstrongcnt(1);
    bagKind = 1;
    savedata.settempganghwacnt(0);
    rowCount = kRows;

    // Made in one frame the book would take several frames' time: one part a frame.
    build.begin(this, {1});
    // Seven rows give 7 * 184 + 10 = 1298, which leaves 10 points above row 0 and 10 below row 6.
    const float contentHeight = static_cast<float>(rowCount * kCellStepY + 10);
    content = engine::Layer::create();
    content->setContentSize(engine::Size(kContentWidth, contentHeight));
    scroll = engine::extension::ScrollView::create(engine::Size(kContentWidth, kViewHeight), content);
    scroll->setName("scroll");
    scroll->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    scroll->setPosition(engine::Vec2(static_cast<float>(panelX + 16), static_cast<float>(panelY + 55)));
    addChild(scroll, 2);
    // From here on scroll events can arrive while cells are still missing, which showRowsInView
    // allows for.
    scroll->setDelegate(this);

    LayerListeners::keys(this);
    // The scroll view takes the same finger: the grid only follows it.
    LayerListeners::follow(this, content);
    // An empty rectangle outside the grid: no cell is touched yet.
    touchRect = ScrollRect{-1, -1, 0, 0};
    queueBuild();
    schedule(&BookPopup::scheduleFunction);
    return true;
}

// The parts in the order the book was always made in (its bag buttons, whose place among the
// nodes depends on nothing else, with the last row), each about as costly as the others; the
// last is light, so that the frame that shows the whole book has room to draw it.
void BookPopup::queueBuild() {
    // The queued parts run after this function has returned, so they capture the helpers and the
    // row numbers by copy; a reference to a local would dangle.
    const auto rows = [this](int first, int last, void (BookPopup::*make)(int)) {
        build.add(this, [this, first, last, make] {
            for (int i = first; i <= last; ++i) (this->*make)(i);
        });
    };
    const auto cells = [this](int i) {
        for (int j = 0; j < kColumns; ++j) buildCell(i, j);
    };
    const auto materials = [this](int i) {
        for (int j = 0; j < kColumns; ++j) setMaterialPicture(i, j);
    };
    // Rows 0 and 1, 2 and 3, 4 and 5 share a part each; row 6 follows alone.
    for (const int first : {0, 2, 4}) {
        build.add(this, [first, cells] {
            cells(first);
            cells(first + 1);
        });
    }
    build.add(this, [cells] { cells(6); });
    // Has to come after the last cells, because buildCell sets each entry state to 0 and would
    // wipe out the flags read here.
    build.add(this, [this] {
        servervalueFunction();
        bagvalueFunction();
        buildBagButtons();
    });
    // Makes the panel, on which buildTabRest later hangs the legend, so it must run earlier.
    build.add(this, [this] { buildDecor(); });
    build.add(this, [this] { buildTabLabels(0, 2); });
    build.add(this, [this] {
        buildTabLabels(3, kTabs - 1);
        buildTabRest();
    });
    // A row of material pictures costs about a third of a frame.
    build.add(this, [materials] {
        for (int i = 0; i <= 1; ++i) materials(i);
    });
    build.add(this, [materials] {
        for (int i = 2; i <= 3; ++i) materials(i);
    });
    build.add(this, [materials] { materials(4); });
    build.add(this, [materials] { materials(5); });
    // The order inside this part matters: showBagChoice makes the bag buttons visible from stage
    // 22 on, whatever the tab, and showTabControls hides them again unless the material tab is
    // open. In one part, no frame falls between the two.
    build.add(this, [this, materials] {
        materials(6);
        showBagChoice();
        showTabControls();
    });
    // The names are fitted to their cells, the costliest of the parts: three, then two of a row.
    for (int i = 0; i < kRows; ++i) {
        build.add(this, [this, i] { showEntries(i, 0, kNamesFirstPart - 1); });
        build.add(this, [this, i] { showEntries(i, kNamesFirstPart, kColumns - 1); });
    }
    // Waits for all the entries, since on the material tab they do the counting that the label
    // shows.
    build.add(this, [this] {
        showTabCount();
        showRowPictures(0);
    });
    rows(1, 1, &BookPopup::showRowPictures);
    rows(2, 2, &BookPopup::showRowPictures);
    rows(3, 3, &BookPopup::showRowPictures);
    rows(4, 4, &BookPopup::showRowPictures);
    rows(5, 5, &BookPopup::showRowPictures);
    rows(6, 6, &BookPopup::showRowPictures);
    // Must follow showTabCount, which turns on the covers of all the tabs, the current one
    // included.
    build.add(this, [this] { tabCovers[currentTab - 1]->setVisible(false); });
}

void BookPopup::buildCell(int i, int j) {
    entryStates[i][j] = 0;
    cellRects[i][j] = cellRect(i, j);
    const std::string at = std::to_string(i) + std::to_string(j);
    const engine::Vec2 corner(static_cast<float>(cellRects[i][j].x), static_cast<float>(cellRects[i][j].y));

    // Cover, star, name and picture are children of the frame, so hiding the frame of a row out of
    // view hides them too.
    engine::Sprite* frame = engine::Sprite::create("Gear/gearframe.png");
    frame->setName("cell" + at);
    frame->setAnchorPoint(engine::Vec2(0.f, 0.f));
    frame->setPosition(corner);
    content->addChild(frame, 2);
    frames[i][j] = frame;

    engine::Sprite* cover = engine::Sprite::create("ButtonCover/gearframecover.png");
    cover->setName("cover");
    cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    cover->setOpacity(200);
    frame->addChild(cover, 10);
    covers[i][j] = cover;

    // Rows run from the highest star down: row 0 shows star 7, row 6 shows star 1.
    engine::Sprite* star = engine::Sprite::create("Gear/star" + std::to_string(7 - i) + ".png");
    star->setName("star");
    star->setPosition(engine::Vec2(77.f, 52.f));
    frame->addChild(star, 3);
    stars[i][j] = star;

    engine::Label* name = engine::Label::createWithTTF("", GearPopupKit::font(), 18.f);
    name->setName("name");
    name->setPosition(engine::Vec2(77.f, 18.f));
    frame->addChild(name, 3);
    names[i][j] = name;

    // Hangs on the content instead of the frame, so it can lie over the frame's corner at z 110,
    // above the highlight at 100. It therefore keeps its own visibility when the frame is hidden.
    engine::Sprite* mark = engine::Sprite::create("Popup/newn.png");
    mark->setName("newMark" + at);
    mark->setAnchorPoint(engine::Vec2(0.f, 0.f));
    mark->setPosition(corner + engine::Vec2(-5.f, 150.f));
    mark->setVisible(false);
    content->addChild(mark, 110);
    newMarks[i][j] = mark;

    engine::Sprite* picture = engine::Sprite::create();
    picture->setName("picture");
    frame->addChild(picture, 1);
    pictures[i][j] = picture;
}

void BookPopup::buildDecor() {
    GameManager* manager = GameManager::getInstance();
    const bool korean = manager->language == kLanguageKorean;
    const engine::Vec2 panelAt(static_cast<float>(panelX), static_cast<float>(panelY));

    // Stretched 50 times to darken what lies behind the book, at an opacity of 150 out of 255.
    engine::ui::Button* dimmer = engine::ui::Button::create("Button/allcheckbutton.png");
    dimmer->setScale(50.f);
    dimmer->setColor(engine::Color3B(0, 0, 0));
    dimmer->setOpacity(150);
    dimmer->setPosition(manager->getWindowCenterOffset());
    addChild(dimmer, 0);

    panel = engine::Sprite::create("Popup/bookpopup.png");
    panel->setName("panel");
    panel->setAnchorPoint(engine::Vec2(0.f, 0.f));
    panel->setPosition(panelAt);
    addChild(panel, 1);

    for (int k = 0; k < 6; ++k) {
        engine::Sprite* icon = engine::Sprite::create("Popup/gearIcon" + std::to_string(k + 1) + ".png");
        float x = static_cast<float>((korean ? 50 : 25) + 141 * k);
        float y = k == 4 ? 617.f : 620.f;
        // The fifth icon breaks the even spacing in Korean: 617 instead of 50 + 141 * 4 = 614.
        if (korean && k == 4) x = 617.f;
        icon->setPosition(engine::Vec2(x, y));
        panel->addChild(icon, 2);
    }

    pressCover = engine::Sprite::create();
    pressCover->setName("pressCover");
    pressCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    pressCover->setVisible(false);
    addChild(pressCover, 100);

    // A child of the content, so it scrolls along with the cell it marks.
    highlight = engine::Sprite::create("ButtonCover/gearframecover.png");
    highlight->setName("highlight");
    highlight->setAnchorPoint(engine::Vec2(0.f, 0.f));
    highlight->setVisible(false);
    content->addChild(highlight, 100);
}

// Takes a zero-based range so that the build can spread the six tabs over two parts; tab number k
// + 1 belongs to index k.
void BookPopup::buildTabLabels(int first, int last) {
    GameManager* manager = GameManager::getInstance();
    const bool korean = manager->language == kLanguageKorean;
    static constexpr int kLabelX[kTabs] = {40, 181, 322, 463, 604, 745};
    static constexpr int kKoreanX[kTabs] = {69, 208, 348, 492, 634, 776};
    for (int k = first; k <= last; ++k) {
        engine::Label* label = styledLabel(GearPopupKit::text(kTabKeys[k]), 23.f, 95.f);
        label->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        label->setPosition(engine::Vec2(static_cast<float>(panelX + (korean ? kKoreanX[k] : kLabelX[k])),
                                        static_cast<float>(panelY + 619)));
        addChild(label, 3);

        engine::Sprite* cover = engine::Sprite::create("ButtonCover/bookdepcover.png");
        cover->setName("tabCover" + std::to_string(k + 1));
        cover->setOpacity(200);
        cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
        cover->setPosition(engine::Vec2(static_cast<float>(panelX + 3 + 141 * k), 592.f));
        addChild(cover, 100);
        tabCovers[k] = cover;
    }
}

void BookPopup::buildTabRest() {
    countLabel = engine::Label::createWithTTF("", GearPopupKit::font(), 21.f);
    countLabel->setName("count");
    countLabel->enableOutline(engine::Color4B::BLACK, 1);
    countLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    // Anchored at its right edge, so a longer count grows to the left and stays inside the panel.
    countLabel->setAnchorPoint(engine::Vec2(1.f, 0.f));
    countLabel->setPosition(engine::Vec2(static_cast<float>(panelX + 840), 19.f));
    addChild(countLabel, 121);

    legend = engine::Sprite::create("Popup/newn.png");
    legend->setName("legend");
    legend->setPosition(engine::Vec2(13.f, 16.f));
    panel->addChild(legend, 99);
    legendText = styledLabel(GearPopupKit::text("globalstr1217"), 20.f, 660.f);
    legendText->setName("legendText");
    legendText->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    const int language = GameManager::getInstance()->language;
    const bool chinese = language == kLanguageChinese || language == kLanguageTraditional;
    legendText->setPosition(engine::Vec2(47.f, chinese ? 32.f : 30.f));
    panel->addChild(legendText, 3);
}

void BookPopup::buildBagButtons() {
    static constexpr float kBagY[2] = {493.f, 434.f};
    for (int b = 0; b < 2; ++b) {
        engine::ui::Button* button = engine::ui::Button::create("Button/buttonskill.png", "Button/buttonskill.png");
        button->setName("bag" + std::to_string(b + 1));
        // The tag carries the bag number, 1 or 2, for the shared touch callback.
        button->setTag(b + 1);
        button->setPressedActionEnabled(false);
        // The pressed look is a darker tint in place of the zoom that is switched off above; the
        // renderer may be null.
        if (engine::Scale9Sprite* clicked = button->getRendererClicked()) clicked->setColor(engine::Color3B(130, 130, 130));
        button->setAnchorPoint(engine::Vec2(0.f, 0.f));
        button->setPosition(engine::Vec2(0.f, kBagY[b]));
        button->setVisible(false);
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onClickTabBtn(sender, type); });
        addChild(button, 500);
        bagButtons[b] = button;

        engine::Label* label = styledLabel(GearPopupKit::text(kBagKeys[b]), 22.f, 130.f);
        label->setPosition(engine::Vec2(65.f, 26.f));
        button->addChild(label, 1);
        bagLabels[b] = label;
    }
}

void BookPopup::servervalueFunction() {
    foundCount = 0;
    for (int i = 0; i < kRows; ++i) {
        for (int j = 0; j < kColumns; ++j) {
            // The stored star index is zero-based and runs against the rows: row 0 reads index 6,
            // row 6 reads index 0.
            const int flag = savedata.getbooknewonoff(currentTab, 6 - i, j);
            entryStates[i][j] = flag;
            // Flags 1 and 2 both count as found; showEntries adds the new mark for 1 and the dark
            // cover for 0.
            if (flag == 1 || flag == 2) ++foundCount;
        }
    }
}

void BookPopup::bagvalueFunction() {
    if (bagKind == 1) {
        materialCount = materialsFound(savedata.getnowstage());
    } else if (bagKind == 2) {
        materialCount = materialsFound(savedata.getnowstage_2());
    } else {
        materialCount = 0;
    }
}

// Expects star 1 to 7 and item 1 to 5, as both index the label table unchecked. For materials,
// star means the chapter.
void BookPopup::whatnameFunction(int tab, int star, int item, int bag) {
    nameFontSize = 18;
    engine::Label* label = nullptr;
    std::string key;
    if (tab <= 5) {
        key = GearItem::textKey(tab, star, item);
        // Gear rows run downwards from star 7, so star 7 lands in row 0, whereas material chapter
        // 1 lands there in the other branch.
        label = names[7 - star][item - 1];
    } else {
        // Each bag has 35 numbers: bag 2, chapter 3, item 4 gives 35 + 10 + 4, the key material49.
        key = "material" + std::to_string(35 * (bag - 1) + 5 * (star - 1) + item);
        label = names[star - 1][item - 1];
    }
    nameFontSize = static_cast<int>(GearPopupKit::refit(label, GearPopupKit::text(key), 18.f, 140.f));
}

void BookPopup::scrollToTop() {
    // 538 - 10 - 1288 = -760, the view height less the content height of 1298, which lines up both
    // top edges. The 1288 is fixed, so a change in the number or height of rows has to change it
    // too.
    scroll->setContentOffset(engine::Vec2(0.f, kViewHeight - 10.f - 1288.f), false);
    // Called directly so that the rows are right whether or not setting the offset notifies the
    // delegate.
    showRowsInView();
}

void BookPopup::scrollViewDidScroll(engine::extension::ScrollView*) { showRowsInView(); }

void BookPopup::showRowsInView() {
    if (!scroll || !content) return;
    // The view shows the content from -offset up to -offset + its height; a few points more on
    // each side keep whatever reaches beyond a frame's edge.
    constexpr float kBeyondFrame = 20.f;
    // At the top the offset is -760, so low is 740 and high is 1318. Row 2 ends at 920 and stays
    // visible; row 3 ends at 736 and is hidden.
    const float low = -scroll->getContentOffset().y - kBeyondFrame;
    const float high = low + kViewHeight + 2.f * kBeyondFrame;
    for (int i = 0; i < kRows; ++i) {
        const float bottom = static_cast<float>(cellRect(i, 0).y);
        const bool inView = bottom + static_cast<float>(cellRect(i, 0).height) >= low && bottom <= high;
        for (engine::Sprite* frame : frames[i]) {
            // A row may still lack its frames while the build is under way.
            if (frame) frame->setVisible(inView);
        }
    }
}

void BookPopup::setGearPicture(int i, int j) {
    const int star = 7 - i;
    pictures[i][j]->setTexture(GearItem::imagePath(currentTab, GearItem::codeOf(star, j + 1)));
    // Anchor and position are set along with the texture, because the same sprite also serves
    // materials, which hang from the other corner.
    pictures[i][j]->setAnchorPoint(engine::Vec2(0.f, 1.f));
    pictures[i][j]->setPosition(engine::Vec2(4.f, 170.f));
}

void BookPopup::setMaterialPicture(int i, int j) {
    pictures[i][j]->setTexture(materialPicture(bagKind, i + 1, j + 1));
    pictures[i][j]->setAnchorPoint(engine::Vec2(0.f, 0.f));
    pictures[i][j]->setPosition(engine::Vec2(0.f, 12.f));
}

void BookPopup::showTabControls() {
    const bool materials = currentTab == kMaterialTab;
    // Below stage 22 the buttons are left alone and so stay hidden, even on the material tab.
    if (savedata.getnowstage() >= kBagButtonsFrom) {
        for (engine::ui::Button* button : bagButtons) button->setVisible(materials);
    }
    legend->setVisible(!materials);
    legendText->setVisible(!materials);
    // Materials are counted by showEntries, so the count starts from 0 here. A gear tab keeps the
    // count made by servervalueFunction.
    if (materials) foundCount = 0;
}

void BookPopup::showRowEntries(int i) { showEntries(i, 0, kColumns - 1); }

// Columns first to last, both included, so that the build can split a row. On the material tab
// each call adds to foundCount; drawing a row twice without showTabControls in between would count
// it twice.
void BookPopup::showEntries(int i, int first, int last) {
    if (currentTab != kMaterialTab) {
        for (int j = first; j <= last; ++j) {
            whatnameFunction(currentTab, 7 - i, j + 1, bagKind);
            const int flag = entryStates[i][j];
            newMarks[i][j]->setVisible(flag == 1);
            covers[i][j]->setVisible(flag == 0);
        }
        return;
    }
    for (int j = first; j <= last; ++j) {
        newMarks[i][j]->setVisible(false);
        whatnameFunction(kMaterialTab, i + 1, j + 1, bagKind);
        // Cells are numbered from 0 across the rows. With a materialCount of 19, row 3 column 3 is
        // number 18 and found, and column 4 is number 19 and covered.
        const bool found = 5 * i + j < materialCount;
        if (found) ++foundCount;
        covers[i][j]->setVisible(!found);
    }
}

void BookPopup::showTabCount() {
    scrollToTop();
    countLabel->setString(TextFormat::fill(GearPopupKit::text("globalstr452"), {foundCount}));
    for (engine::Sprite* cover : tabCovers) cover->setVisible(true);
}

void BookPopup::showRowPictures(int i) {
    const bool materials = currentTab == kMaterialTab;
    for (int j = 0; j < kColumns; ++j) {
        stars[i][j]->setVisible(!materials);
        if (!materials) {
            // Also replaces a material picture left in the cell by the build or by the other tab.
            setGearPicture(i, j);
        } else if (bagKind == 1) {
            // For bag 2 the pictures stay as they are: sunhubuttonFunction has set them before it
            // comes here through valueFunction.
            setMaterialPicture(i, j);
        }
    }
}

// Redraws the tab in a single call, in the order the queued build uses: controls reset the count,
// entries fill it, the label shows it, and the current tab's cover goes last. It reads entryStates
// and materialCount as they stand, so they must already belong to the current tab and bag.
void BookPopup::valueFunction() {
    showTabControls();
    for (int i = 0; i < kRows; ++i) showRowEntries(i);
    showTabCount();
    for (int i = 0; i < kRows; ++i) showRowPictures(i);
    tabCovers[currentTab - 1]->setVisible(false);
}

void BookPopup::showBagChoice() {
    // Any bagKind other than 2 lights up the first button.
    const int shown = bagKind == 2 ? 1 : 0;
    for (int b = 0; b < 2; ++b) {
        const bool current = b == shown;
        bagButtons[b]->setColor(current ? kWhite : kDim);
        bagLabels[b]->setColor(current ? engine::Color3B(235, 235, 235) : kDim);
    }
    if (savedata.getnowstage() >= kBagButtonsFrom) {
        for (engine::ui::Button* button : bagButtons) button->setVisible(true);
    }
    scrollToTop();
    // Brings materialCount in line with the chosen bag, which the next showEntries needs for its
    // covers.
    bagvalueFunction();
}

void BookPopup::sunhubuttonFunction() {
    for (int i = 0; i < kRows; ++i) {
        for (int j = 0; j < kColumns; ++j) setMaterialPicture(i, j);
    }
    // Comes before valueFunction for two reasons: the entries need the new materialCount, and
    // showTabControls must have the last word on the bag buttons.
    showBagChoice();
    valueFunction();
}
