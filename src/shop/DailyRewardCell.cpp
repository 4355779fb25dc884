/*
 * Builds the two rows of one reward day from what DailyRewardManager and RewardManager hold at
 * that moment. Each row is made in two steps: setRowReward creates the row sprite with its reward,
 * then setRowButton finds that sprite by its tag and adds the button and points bar. The state
 * behind a row is kept as a RowLook, which showsCurrentLook reads afresh to tell whether the cell
 * is out of date. Presses are left to the callback, so initWithCellSize must have stored it before
 * a button is made.
 */
#include "shop/DailyRewardCell.h"

#include <vector>

#include "core/DailyRewardManager.h"
#include "core/GameManager.h"
#include "core/RewardManager.h"
#include "engine/Engine.h"
#include "shop/ShopLabel.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"

namespace {

constexpr float kFrameSeconds = 0.09f;
const engine::Color4B kBlack(0, 0, 0, 255);

engine::Label* fittedLabel(const std::string& text, float size, float width) {
    engine::Label* label = ShopLabel::make(text, size);
    ShopLabel::fit(label, text, size, width);
    return label;
}

bool stepTaken(const std::vector<int>& steps, int n) {
    return n >= 0 && n < static_cast<int>(steps.size()) && steps[static_cast<std::size_t>(n)] > 0;
}

}  // namespace

DailyRewardCell::~DailyRewardCell() = default;

// ---- gear codes ----------------------------------------------------------------------------

DailyRewardCell::GearCode DailyRewardCell::gearOfKind(int kind, int code) {
    // Kinds 9 and 10 are categories 3 and 2; category 5 pictures lie in folder 8.
    static const int kCategory[5] = {1, 3, 2, 4, 5};
    // Runs parallel to kCategory, both indexed by kind - 8, so a kind added to one needs its entry
    // in the other.
    static const int kFolder[5] = {1, 3, 2, 4, 8};
    // The range check guards both table lookups. The code itself is passed on unchecked, so
    // callers test it against 1 to 35 themselves.
    if (kind < 8 || kind > 12) return {};
    return {kCategory[kind - 8], kFolder[kind - 8], code};
}

DailyRewardCell::GearCode DailyRewardCell::decodeStep(int value) {
    if (value < 100) return {};
    // From 500 up the hundreds stay at 5, so the remainder can exceed 99. For example, 207 gives
    // kind 9 with code 7, 512 gives kind 12 with code 12, and 600 gives code 100, which is
    // rejected below.
    const int hundreds = value >= 500 ? 5 : value / 100;
    GearCode gear = gearOfKind(hundreds + 7, value - hundreds * 100);
    // Codes number 7 stars of 5 items each. A round value such as 200 leaves code 0 and is
    // rejected here too.
    if (gear.code < 1 || gear.code > 35) {
        engine::log("!!!! daily reward: step code %d names no gear", value);
        return {};
    }
    return gear;
}

// Each category takes a block of 35 keys. Category 3 with code 7 is star 2, item 2, and gives 70 +
// 5 + 2, so "itemname77". The gear must already be validated, since the code is not checked here.
std::string DailyRewardCell::gearNameKey(const GearCode& gear) {
    const int star = (gear.code - 1) / 5 + 1;
    const int item = gear.code % 5 == 0 ? 5 : gear.code % 5;
    return "itemname" + std::to_string(35 * (gear.category - 1) + 5 * (star - 1) + item);
}

std::string DailyRewardCell::gearPicture(const GearCode& gear) {
    const int star = (gear.code - 1) / 5 + 1;
    // A code divisible by 5 is the fifth item of its star, not item 0 of the next: code 10 is star
    // 2, item 5, and in folder 3 gives "Item/3/5-2.png", with the item before the star.
    const int item = gear.code % 5 == 0 ? 5 : gear.code % 5;
    return "Item/" + std::to_string(gear.folder) + "/" + std::to_string(item) + "-" + std::to_string(star) + ".png";
}

const ObjRewardInfo* DailyRewardCell::rewardRowOf(int day, bool special) {
    const int kind = special ? DUNGEON_KIND_DAILY_SPECIAL : DUNGEON_KIND_DAILY_NORMAL;
    for (const ObjRewardInfo* row : RewardManager::getInstance()->getRewardArray()) {
        // Days count from 1 here, while the step lists count from 0, so callers holding a step
        // index n pass n + 1.
        if (row && row->nDungeonKind == kind && row->nStage == day) return row;
    }
    return nullptr;
}

// ---- building ------------------------------------------------------------------------------

DailyRewardCell::RowLook DailyRewardCell::lookOf(int a, int rowKind) {
    // Collects the values the row builders read. A value that newly affects how a row is drawn has
    // to be added here as well, or showsCurrentLook will keep a cell that no longer matches.
    const DailyRewardManager* daily = DailyRewardManager::getInstance();
    const bool special = rowKind == 0;
    const int n = a / 2;
    RowLook look;
    look.a = a;
    look.endDay = daily->getEndDay();
    look.owned = daily->getBuySpecial();
    // The same test as in createButtonSprite; the two must stay alike for a changed button to be
    // noticed.
    look.claimable =
        special ? daily->checkSpecialRewardGet(n) || daily->checkSpecialIngStep(n) : daily->chekOepnNormalReward(n);
    const std::vector<int> steps = special ? daily->getSpecialData() : daily->getNormalData();
    look.step = n >= 0 && n < static_cast<int>(steps.size()) ? steps[static_cast<std::size_t>(n)] : 0;
    // This is the running total, not the day's share, so a change in points alters the look of
    // every normal row. The special row has no bar and keeps 0, so points alone never make it
    // stale.
    look.points = special ? 0 : daily->getTiketCount();
    const int pending = daily->getDailyUpdateStep();
    // One number holds the claim for both rows: 3 is the normal row of day 3, and 1003 the special
    // row of day 3. The value 0 matches no day, as n + 1 starts at 1.
    const bool pendingHere = special ? pending >= 1000 && pending - 1000 == n + 1 : pending <= 999 && pending == n + 1;
    look.light = pendingHere && daily->getShowEquipAniEnable();
    if (const ObjRewardInfo* reward = rewardRowOf(n + 1, special)) {
        look.item = reward->nItem;
        look.itemIndex = reward->nItemIndex;
        look.amount = reward->nMin;
    } else {
        // Tells a missing reward row apart from the default 0 of a fresh RowLook.
        look.item = -1;
    }
    return look;
}

bool DailyRewardCell::showsCurrentLook() const {
    for (int rowKind = 0; rowKind < 2; ++rowKind) {
        const RowLook& made = looks[rowKind];
        // A cell with only one row made so far counts as out of date, as does one made while the
        // light was due to play.
        if (made.a < 0 || made.light) return false;
        if (!(lookOf(made.a, rowKind) == made)) return false;
    }
    return true;
}

void DailyRewardCell::initWithCellSize(const engine::Size& size, int64_t, const Callback& rowCallback) {
    // A reused cell still holds the looks of its former day. Clearing them makes it count as not
    // made until both rows are set again.
    looks[0] = RowLook();
    looks[1] = RowLook();
    setContentSize(size);
    callback = rowCallback;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

// The order matters: setRowButton does nothing until setRowReward has added the row sprite.
void DailyRewardCell::setRow(int a, int rowKind) {
    setRowReward(a, rowKind);
    setRowButton(a, rowKind);
}

void DailyRewardCell::setRowReward(int a, int rowKind) {
    if (rowKind != 0 && rowKind != 1) return;
    // Recorded before the button half is made. If the season changes between the halves, the kept
    // look is the older one, so the comparison reports the row as stale instead of missing the
    // change.
    looks[rowKind] = lookOf(a, rowKind);
    const bool special = rowKind == 0;
    const DailyRewardManager* daily = DailyRewardManager::getInstance();
    const int day = a / 2 + 1;
    std::string file = special ? "MainScene/daily_down_2.png" : "MainScene/daily_up_2.png";
    // The last day is tested before the first, so a season of one day gets the end picture.
    if (day >= daily->getEndDay()) {
        file = special ? "MainScene/daily_down_3.png" : "MainScene/daily_up_3.png";
    } else if (a == 0 || a == 1) {
        file = special ? "MainScene/daily_down_1.png" : "MainScene/daily_up_1.png";
    }
    engine::Sprite* row = engine::Sprite::create(file);
    // The tag is how setRowButton finds this sprite again. The two rows of a cell have different
    // values of a, 2n and 2n + 1, so their tags do not clash.
    row->setTag(a);
    const engine::Size size = row->getContentSize();
    ShopLabel::place(this, row, getContentSize().width / 2.f, special ? size.height / 2.f : 1.5f * size.height, 0);

    if (!special && !daily->getBuySpecial()) {
        engine::Label* dayText = ShopLabel::make("DAY " + std::to_string(day), 24.f);
        dayText->setName("dayText");
        dayText->setDimensions(size.width, size.height);
        dayText->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        dayText->setVerticalAlignment(engine::TextVAlignment::TOP);
        dayText->setTextColor(engine::Color4B(218, 227, 243, 255));
        dayText->enableOutline(engine::Color4B(50, 120, 255, 180), 2);
        ShopLabel::place(row, dayText, size.width / 2.f, size.height / 2.f - 50.f, 10);
    }
    createItemSprite(row, a, special);
}

void DailyRewardCell::setRowButton(int a, int rowKind) {
    if (rowKind != 0 && rowKind != 1) return;
    auto* row = dynamic_cast<engine::Sprite*>(getChildByTag(a));
    // Without the reward half there is nothing to attach the button to, so the call is dropped.
    if (!row) return;
    const bool special = rowKind == 0;
    createButtonSprite(row, a, special);
    if (!special) createProgress(row, a);
}

void DailyRewardCell::createItemSprite(engine::Sprite* row, int a, bool special) {
    const engine::Size size = row->getContentSize();
    const int n = a / 2;
    const ObjRewardInfo* reward = rewardRowOf(n + 1, special);
    if (reward) {
        engine::Sprite* icon = getItemSpite(reward->nItem, reward->nItemIndex, special);
        icon->setName("rewardIcon");
        const float iconY = size.height / 2.f + (special ? 80.f : 10.f);
        ShopLabel::place(row, icon, size.width / 2.f, iconY, 10);
        engine::Sprite* glow = engine::Sprite::create(special ? "MainScene/daily_yellow.png" : "MainScene/daily_blue.png");
        ShopLabel::place(row, glow, size.width / 2.f, iconY, 8);
        const std::string name = getItemName(reward->nItem, reward->nItemIndex);
        engine::Label* nameLabel = fittedLabel(name, 20.f, size.width);
        nameLabel->setName("rewardName");
        nameLabel->enableOutline(kBlack, 1);
        ShopLabel::place(row, nameLabel, size.width / 2.f, special ? 140.f : 90.f, 10, 0.5f, 0.f);
        // Both calls may replace the icon and name set above, and their order decides the result:
        // a gear named by the stored step overrides the one from the reward just won.
        showEquipAnimation(row, icon, nameLabel, n, special);
        changeEquipItem(row, icon, nameLabel, n, special);
    }
    GameManager* manager = GameManager::getInstance();
    // Without a reward row the amount is still drawn, as 0, while icon, glow and name are left
    // out.
    const std::string amount = manager->insert_separator(std::to_string(reward ? reward->nMin : 0), ',', 3);
    engine::Label* amountLabel = fittedLabel(amount, 20.f, size.width);
    amountLabel->setName("rewardAmount");
    amountLabel->enableOutline(engine::Color4B(80, 40, 0, 255), 2);
    ShopLabel::place(row, amountLabel, size.width / 2.f, special ? 110.f : 60.f, 10, 0.5f, 0.f);
}

void DailyRewardCell::createButtonSprite(engine::Sprite* row, int a, bool special) {
    const DailyRewardManager* daily = DailyRewardManager::getInstance();
    const engine::Size size = row->getContentSize();
    const int n = a / 2;
    const engine::Vec2 at(size.width / 2.f, special ? 90.f : 40.f);
    const bool owned = daily->getBuySpecial();
    // Decides only whether a button is drawn. DailyRewardPopup::onClickConfirm checks the step
    // again when pressed, with checkSpecialRewardGet or checkNormalRewardGet, and may answer with
    // a message instead of a claim.
    const bool claimable =
        special ? daily->checkSpecialRewardGet(n) || daily->checkSpecialIngStep(n) : daily->chekOepnNormalReward(n);

    engine::Node* button = nullptr;
    engine::Label* text = nullptr;
    if (claimable) {
        RQMenu* menu = RQMenu::create();
        menu->setTag(a);
        menu->setPosition(engine::Vec2(0.f, 0.f));
        row->addChild(menu, 10);
        RQMenuItem* item = RQMenuItem::create("MainScene/daily_button.png", "MainScene/daily_button_c.png", callback);
        item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        item->setPosition(at);
        // The callback recovers row and day from this tag. For day 3 the special row has a = 4 and
        // tag 5, the normal row a = 5 and tag 6; an odd tag means special, and (tag - 1) / 2 gives
        // step 2 for both.
        item->setTag(a + 1);
        menu->addChild(item, 10);
        text = fittedLabel(ShopLabel::text("globalstr1881"), 15.f, item->getContentSize().width);
        text->enableOutline(kBlack, 1);
        button = item;
    } else {
        const bool taken = stepTaken(special ? daily->getSpecialData() : daily->getNormalData(), n);
        engine::Sprite* image =
            engine::Sprite::create(taken ? "MainScene/daily_already_get.png" : "MainScene/daily_button_c.png");
        image->setName(taken ? "takenImage" : "lockedImage");
        ShopLabel::place(row, image, at.x, at.y, 10);
        // Leaves room for the video mark, which pushes the text 10 to the right further down.
        const float width = image->getContentSize().width - ((!special && !owned) ? 10.f : 0.f);
        text = fittedLabel(ShopLabel::text(taken ? "globalstr1882" : "globalstr1881"), 15.f, width);
        text->setTextColor(engine::Color4B(44, 44, 44, 255));
        if (!taken) {
            // Order 100 puts the cover above the row's other children, which use 20 at most. A
            // taken step gets no cover.
            engine::Sprite* cover = engine::Sprite::create("MainScene/daily_cover.png");
            cover->setName("lockCover");
            ShopLabel::place(row, cover, size.width / 2.f, size.height / 2.f, 100);
        }
        button = image;
    }
    const engine::Size box = button->getContentSize();
    text->setName("stepText");
    ShopLabel::place(button, text, box.width / 2.f, box.height / 2.f, 10);
    // The video mark belongs to the normal row alone; a special claim plays no video.
    if (special) return;
    engine::Sprite* mark = engine::Sprite::create("MainScene/daily_ad.png");
    mark->setName("videoMark");
    ShopLabel::place(button, mark, 5.f, box.height / 2.f, 10, 0.f, 0.5f);
    if (owned) {
        mark->setVisible(false);
    } else {
        text->setPosition(engine::Vec2(box.width / 2.f + 10.f, box.height / 2.f));
    }
}

void DailyRewardCell::createProgress(engine::Sprite* row, int a) {
    const int n = a / 2;
    const int64_t points = DailyRewardManager::getInstance()->getTiketCount();
    // Each day covers 100 points and each of its five segments 20. With 250 points, day 3 (n = 2)
    // has 50 in its step: segments 0 and 1 are full, segment 2 is half filled and the rest are
    // empty.
    const int64_t inStep = points - 100 * static_cast<int64_t>(n);
    const bool stepFull = points >= 100 * static_cast<int64_t>(n) + 100;
    for (int i = 0; i < 5; ++i) {
        engine::Sprite* segment = engine::Sprite::create("MainScene/daily_ing_bg.png");
        segment->setName("segment" + std::to_string(i));
        const engine::Size size = segment->getContentSize();
        ShopLabel::place(row, segment, (size.width + 5.f) * static_cast<float>(i) + 13.f, 0.f, 10, 0.f, 0.5f);
        if (stepFull || inStep >= 20 * (i + 1)) {
            engine::Sprite* fill = engine::Sprite::create("MainScene/daily_ing.png");
            fill->setName("full");
            const engine::Size own = fill->getContentSize();
            ShopLabel::place(segment, fill, own.width / 2.f, own.height / 2.f, 10);
            continue;
        }
        engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create("MainScene/daily_ing.png"));
        bar->setName("partial");
        bar->setType(engine::ProgressTimer::Type::BAR);
        bar->setMidpoint(engine::Vec2(0.f, 0.f));
        bar->setBarChangeRate(engine::Vec2(1.f, 0.f));
        // The share of segment i's 20 points, in percent: 50 points in the step give 250 - 200 =
        // 50 for segment 2 and -50 for segment 3, which is held at 0. Days not yet reached have a
        // negative inStep and stay at 0 the same way.
        const int64_t percent = 5 * inStep - 100 * i;
        bar->setPercentage(static_cast<float>(percent < 0 ? 0 : (percent > 100 ? 100 : percent)));
        bar->setRotation(-90.f);
        ShopLabel::place(segment, bar, size.width / 2.f, size.height / 2.f, 10);
    }
}

engine::Sprite* DailyRewardCell::getItemSpite(int kind, int index, bool special) const {
    std::string file;
    float scale = 1.f;
    switch (kind) {
        case 1: case 5: file = "MainScene/contens4.png"; break;
        case 2: file = "Popup/gamegold.png"; break;
        case 3:
            file = special ? "MainScene/pack_dia.png" : "Popup/gamedia.png";
            scale = special ? 1.1f : 0.7f;
            break;
        case 4: file = "Popup/gamexp.png"; break;
        case 6: file = "MainScene/pack_tiket.png"; scale = 1.1f; break;
        case 7: file = "MainScene/pack_sotang.png"; scale = 1.1f; break;
        // A general gear picture, which showGear replaces once the exact gear is known.
        case 8: case 9: case 10: case 11: case 12: case 100: file = "Button/gearIcon.png"; scale = 0.7f; break;
        case 13: case 14: case 15: case 16: case 17:
            // Kind 14 with index 3 gives "Item/9/2-3.png".
            file = "Item/9/" + std::to_string(kind - 12) + "-" + std::to_string(index) + ".png";
            scale = 0.7f;
            break;
        case 101: file = "Ingame/jewelry.png"; break;
        default: break;
    }
    // An unlisted kind still yields a sprite, only without a picture, so the caller can name and
    // place it without a null test.
    engine::Sprite* icon = file.empty() ? engine::Sprite::create() : engine::Sprite::create(file);
    icon->setScale(scale);
    return icon;
}

std::string DailyRewardCell::getItemName(int kind, int index) {
    int key = 0;
    switch (kind) {
        case 2: key = 460; break;
        case 3: key = 547; break;
        case 4: key = 548; break;
        case 6: key = 1751; break;
        case 7: key = 461; break;
        // Kind 10 with index 1006 gives 1890 + 8 + 2 = 1900. Other indexes keep key 0 and so
        // return an empty name.
        case 8: case 9: case 10: case 11: case 12:
            // Indexes 1004 to 1007 (a gear of that star): four keys per kind from 1890.
            if (index >= 1004 && index <= 1007) key = 1890 + 4 * (kind - 8) + (index - 1004);
            break;
        case 13: key = 1782; break;
        case 14: key = 1783; break;
        case 15: key = 1784; break;
        case 16: key = 1837; break;
        case 17: key = 1838; break;
        case 100: key = 596; break;
        case 101: key = 1767; break;
        default: break;
    }
    return key == 0 ? std::string() : ShopLabel::text("globalstr" + std::to_string(key));
}

// ---- gear ----------------------------------------------------------------------------------

void DailyRewardCell::showGear(const GearCode& gear, engine::Sprite* icon, engine::Label* nameLabel) {
    // Only text and texture change; position, outline and the icon's scale remain as
    // createItemSprite set them.
    nameLabel->setString(ShopLabel::text(gearNameKey(gear)));
    icon->setTexture(gearPicture(gear));
}

// Runs while the row is being built and also writes to the save data, so making a row is not a
// pure drawing step. It acts only on the row of the pending claim, and only while the popup has
// the animation flag switched on after a claim.
void DailyRewardCell::showEquipAnimation(engine::Sprite* row, engine::Sprite* icon, engine::Label* nameLabel,
                                         int n, bool special) {
    DailyRewardManager* daily = DailyRewardManager::getInstance();
    const int pending = daily->getDailyUpdateStep();
    if (special ? pending < 1000 : pending > 999) return;
    const int day = special ? pending - 1000 : pending;
    if (day != n + 1 || !daily->getShowEquipAniEnable()) return;
    const engine::Size size = row->getContentSize();
    for (const ObjRewardInfo* entry : RewardManager::getInstance()->getServerRewardArray()) {
        // The won rewards are matched by day and limited to the gear kinds; other rewards get no
        // light.
        if (!entry || entry->nStage != day || entry->nItem < 8 || entry->nItem > 12) continue;
        engine::Sprite* light = engine::Sprite::create("Button/randomGearEffectLight1.png");
        light->setName("gearLight");
        ShopLabel::place(row, light, size.width / 2.f, size.height / 2.f + (special ? 40.f : -5.f), 20);
        engine::Animation* animation = engine::Animation::create();
        for (int frame = 1; frame <= 4; ++frame) {
            animation->addSpriteFrameWithFile("Button/randomGearEffectLight" + std::to_string(frame) + ".png");
        }
        // Four frames at this delay make the light last 0.36 seconds.
        animation->setDelayPerUnit(kFrameSeconds);
        // The flag is cleared only when the animation ends, since the pending step stays set. A
        // row remade before then finds the flag still on and plays the light again.
        light->runAction(engine::Sequence::create(engine::Animate::create(animation), engine::CallFunc::create([light] {
                                                      light->setVisible(false);
                                                      DailyRewardManager::getInstance()->setShowEquipAniEnable(false);
                                                  }),
                                                  nullptr));
        const GearCode gear = gearOfKind(entry->nItem, entry->nItemIndex);
        // The light is already on the row at this point, so a code outside 1 to 35, such as 1004,
        // still shows it but leaves the book, the name and the picture alone.
        if (gear.code < 1 || gear.code > 35) continue;
        const int star = (gear.code - 1) / 5 + 1;
        const int item = gear.code % 5 == 0 ? 5 : gear.code % 5;
        // The book counts stars and items from 0, so code 7 (star 2, item 2) is entry 1, 1. Marks
        // are set only for an entry still at 0, so building the row again does not raise them
        // twice.
        if (savedata.getbooknewonoff(gear.category, star - 1, item - 1) == 0) {
            savedata.setbooknewonoff(gear.category, star - 1, item - 1, 1);
            savedata.setnewredonoff(1, 1);
            savedata.setmainvaluenew(9);
        }
        showGear(gear, icon, nameLabel);
    }
}

// Shows which gear a taken step actually gave, in place of the reward table's general entry. It
// relies on the stored value, which DailyRewardPopup writes before the server answers and puts
// back if the claim is refused.
void DailyRewardCell::changeEquipItem(engine::Sprite*, engine::Sprite* icon, engine::Label* nameLabel, int n,
                                      bool special) {
    const DailyRewardManager* daily = DailyRewardManager::getInstance();
    const std::vector<int> steps = special ? daily->getSpecialData() : daily->getNormalData();
    if (n < 0 || n >= static_cast<int>(steps.size())) return;
    const int value = steps[static_cast<std::size_t>(n)];
    if (value < 1) return;
    const GearCode gear = decodeStep(value);
    // Values from 1 to 99 mark a taken step without a gear. They decode to category 0, so the icon
    // and name from the reward table stay.
    if (gear.category != 0) showGear(gear, icon, nameLabel);
}
