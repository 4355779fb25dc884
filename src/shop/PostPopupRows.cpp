// The mailbox's rows: the slots' nodes, the server rows' model and their dressing, and the size
// and count of the list.
#include <algorithm>
#include <vector>

#include "core/GameManager.h"
#include "core/NumberComma.h"
#include "core/Saturate.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "engine/extension/ScrollView.h"
#include "shop/PostKinds.h"
#include "shop/PostPopup.h"
#include "shop/ShopLabel.h"
#include "ui/LabelTTFScroll.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

const Color3B kTitleBlue(169, 196, 239);
const Color3B kYellow(255, 255, 0);
const Color3B kExpiryRed(255, 60, 60);
const Color4B kBlack(0, 0, 0, 255);
const char* const kNumberFont = "fonts/nanum.otf";

GameManager* gm() { return GameManager::getInstance(); }

// The text "1" is only a start value: the dressing of a row sets the real text through initLabel.
// Size, width and place are fixed here for each kind of label.
LabelTTFScroll* scrollLabel(engine::Node* frame, float size, float width, const Color3B& colour, bool outline,
                            float x, float y, const Vec2& anchor) {
    LabelTTFScroll* label =
        LabelTTFScroll::create("1", ShopLabel::font().c_str(), size, width, colour, outline, true);
    ShopLabel::place(frame, label, x, y, 3, anchor.x, anchor.y);
    return label;
}

}  // namespace

// A slot's nodes are built when a row first takes it: most of the 99 stay empty.
void PostPopup::readySlot(int slot) {
    // The frame's pointer doubles as the mark that the slot is built, so a repeated call costs
    // nothing and makes no second set of nodes.
    if (!frames[static_cast<std::size_t>(slot)]) buildSlot(slot);
}

// Needs the container and this slot's rectangle to be there already. All other nodes hang on the
// frame, so hiding or moving the frame takes the whole row along.
void PostPopup::buildSlot(int slot) {
    const std::size_t i = static_cast<std::size_t>(slot);
    const int y = static_cast<int>(slotRects[i].y);
    engine::Sprite* frame = engine::Sprite::create("Popup/postframe.png");
    frame->setName("slot" + std::to_string(slot));
    ShopLabel::place(container, frame, 0.f, static_cast<float>(y), 4, 0.f, 0.f);
    frames[i] = frame;

    engine::Label* caption = ShopLabel::make("", 25.f);
    ShopLabel::fit(caption, ShopLabel::text("globalstr1133"), 25.f, 200.f);
    caption->setTextColor(Color4B(235, 235, 235, 255));
    ShopLabel::shadow(caption);
    ShopLabel::place(frame, caption, 448.f, 41.f, 3);
    captions[i] = caption;

    titles[i] = scrollLabel(frame, 24.f, 263.f, kTitleBlue, false, 108.f, 86.f, Vec2(0.f, 1.f));
    amountLabels[i] = ShopLabel::make("", 18.f, kNumberFont);
    ShopLabel::shadow(amountLabels[i]);
    ShopLabel::place(frame, amountLabels[i], 50.f, 12.f, 3, 0.5f, 0.f);
    expiries[i] = scrollLabel(frame, 15.f, 150.f, kExpiryRed, true, 522.f, 77.f, Vec2(1.f, 0.f));
    seconds[i] = scrollLabel(frame, 22.f, 255.f, kYellow, true, 108.f, 15.f, Vec2(0.f, 0.f));
    // Starts without a picture, which the dressing gives it. It lies at z 1, below the labels at z
    // 3, so the amount is drawn over it.
    icons[i] = engine::Sprite::create();
    icons[i]->setPosition(Vec2(9.f, 14.f));
    frame->addChild(icons[i], 1);
}

// Builds only the model and touches no row node, so the rows can be dressed later, all at once or
// one by one. The cleared arrays leave no kind, value or bonus of an earlier read in a slot that
// is now unused.
void PostPopup::serverFunction() {
    kinds.fill(0);
    secondsLeft.fill(0);
    values.fill(0);
    bonus.fill(0);
    entries.fill(0);
    // The table's first entries that hold a post, as many as it counts; an entry without a kind
    // amid them (which a sound table does not have) is passed over rather than shown.
    const int counted = std::clamp(savedata.getrecpostcound(), 0, kSlots);
    // Gaps are closed up here. With a count of 3 and kinds at entries 0, 2 and 3, held is 0, 2, 3,
    // and entries later leads from a slot back to its table entry.
    std::vector<int> held;
    for (int entry = 0; entry < kSlots && static_cast<int>(held.size()) < counted; ++entry) {
        if (savedata.getrecpostvalue(0, entry) != 0) held.push_back(entry);
    }
    serverPosts = static_cast<int>(held.size());
    // The server's time as last read, moved on by the client's own count. It is taken once, so
    // every row measures its time left from the same moment.
    const int64_t now = Saturate::wideAdd(savedata.getservernowtime(), savedata.getclientmovetime());
    for (int n = 0; n < serverPosts; ++n) {
        // The posts end at the last slot: 3 of them take slots 96, 97 and 98, in table order.
        const int slot = kSlots - serverPosts + n;
        const std::size_t i = static_cast<std::size_t>(slot);
        const int entry = held[static_cast<std::size_t>(n)];
        const int kind = savedata.getrecpostvalue(0, entry);
        entries[i] = entry;
        kinds[i] = kind;
        // An end of 5000 with now at 4400 leaves 600, and a post past its end gets a negative
        // number. The difference is taken wide and then brought into int range.
        secondsLeft[i] = Saturate::into(Saturate::wideSubtract(savedata.getrecpostvalue(1, entry), now));
        if (PostKinds::carriesValue(kind)) {
            int value = savedata.getrecpostvalue(2, entry);
            // A crystal value above 1000 carries the bonus mark in itself: 1005 becomes 5 with the
            // bonus set, while exactly 1000 stays 1000 without it.
            if (PostKinds::isCrystal(kind) && value > 1000) {
                value -= 1000;
                bonus[i] = 1;
            }
            values[i] = value;
        }
        bosangFunction(slot);
    }
    emptyLabel->setVisible(serverPosts < 1);
}

// Reads the slot's kind and value, so both must be final, with the bonus part already taken off,
// before this is called.
void PostPopup::bosangFunction(int slot) {
    const std::size_t i = static_cast<std::size_t>(slot);
    amounts[i] = PostKinds::amountOf(kinds[i], values[i]);
    engine::log("!!!!! serverwhatpost : %d serverpostallranking: %d", kinds[i], values[i]);
}

// Dresses all server rows in one go. The counter starts again first because dressServerRow adds to
// it, and endServerRows must come last since it sizes the list.
void PostPopup::positionFunction() {
    serverRowCounter = 0;
    for (int slot = kSlots - serverPosts; slot < kSlots; ++slot) dressServerRow(slot);
    endServerRows();
}

// Brings one slot in line with its model. Visibility, colour and caption are set every time,
// because a slot may have been hidden or greyed; the costlier texts and picture are redone only
// when they differ from what was last dressed.
void PostPopup::dressServerRow(int slot) {
    const std::string font = ShopLabel::font();
    const std::size_t i = static_cast<std::size_t>(slot);
    const int kind = kinds[i];
    const int value = values[i];
    readySlot(slot);
    inUse[i] = 1;
    frames[i]->setVisible(true);
    frames[i]->setColor(Color3B::WHITE);
    captions[i]->setVisible(true);
    // Together the tests pass every kind from 1 up; zero and negative kinds are not counted.
    if (kind == 1 || (kind >= 2 && kind <= 5) || kind >= 6) ++serverRowCounter;

    // The time left changes between reads; the rest only with the post the slot shows.
    std::string expiry = PostKinds::expiryText(secondsLeft[i]);
    if (expiry != dressedExpiry[i]) {
        expiries[i]->initLabel(expiry, font, 15.f, kExpiryRed, kBlack, 1, kBlack);
        dressedExpiry[i] = std::move(expiry);
    } else {
        expiries[i]->initPosition();
    }
    const ServerDress dress{kind, value, bonus[i] != 0, amounts[i]};
    // Kind 0 is the mark for no server dress, so it never counts as a match, not even against a
    // fresh all-zero record. For an unchanged post only the scrolling labels are put back to their
    // start.
    if (dress.kind != 0 && dress == dressed[i]) {
        titles[i]->initPosition();
        seconds[i]->initPosition();
        return;
    }
    dressed[i] = dress;
    const PostKinds::Texts texts =
        PostKinds::textsOf(kind, value, bonus[i] != 0, NumberComma::text(value), gm()->language);
    const PostKinds::Icon look = PostKinds::iconOf(kind, value);
    engine::Sprite* icon = icons[i];
    // Without a picture the texture is taken off, or the icon would keep the one of the row shown
    // here before.
    if (look.picture.empty()) {
        icon->setTexture(static_cast<engine::Texture2D*>(nullptr));
    } else {
        icon->initWithFile(look.picture);
    }
    icon->setAnchorPoint(Vec2(0.f, 0.f));
    icon->setPosition(look.at);
    icon->setScale(look.scale);

    titles[i]->initLabel(texts.title, font, 24.f, kTitleBlue, kBlack, 1, kBlack);
    titles[i]->enableOutline(kBlack, 1);
    if (PostKinds::isEventBox(kind)) {
        amountLabels[i]->setString("");
    } else if (PostKinds::isCrystal(kind) || PostKinds::isGear(kind)) {
        amountLabels[i]->initWithTTF("", kNumberFont, 18.f);
    } else {
        amountLabels[i]->initWithTTF(NumberComma::text(amounts[i]), kNumberFont, 18.f);
        amountLabels[i]->enableOutline(kBlack, 1);
    }
    seconds[i]->initLabel(texts.second, font, 20.f, kYellow, kBlack, 1, kBlack);
}

void PostPopup::endServerRows() {
    engine::log("originalServerPostCount: %d", serverRowCounter);
    // Every slot before the first server post is given up, gift rows included. Setting giftCount
    // to 0 goes with that, and the gifts return only through addOrvelPost. Slots never built have
    // no frame to hide.
    for (int slot = 0; slot < kSlots - serverPosts; ++slot) {
        if (engine::Sprite* frame = frames[static_cast<std::size_t>(slot)]) frame->setVisible(false);
        inUse[static_cast<std::size_t>(slot)] = 0;
    }
    giftCount = 0;
    finishList(serverPosts);
    listBuilt = true;
}

void PostPopup::finishList(int rows) {
    scrollView->setTouchEnabled(rows > 5);
    const engine::Size size(549.f, static_cast<float>(kSlotStep * rows + 10));
    // Height and offset always add up to 579, which holds the list's top edge in place as rows
    // come and go. 5 rows give height 570 and offset 9; 6 rows give 682 and -103, and from there
    // on touch scrolling is on.
    container->setContentSize(size);
    scrollView->setContentSize(size);
    scrollView->setContentOffset(Vec2(0.f, static_cast<float>(569 - kSlotStep * rows)), false);
    countLabel->initWithTTF(TextFormat::fill(ShopLabel::text("globalstr820"), {rows}), ShopLabel::font(), 23.f);
    ShopLabel::darkEdge(countLabel);
}
