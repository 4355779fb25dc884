// The mailbox's platform gifts: their rows above the server posts, their claim (kept on the
// device, granted here, reported to the game server, deleted at the platform) and the small
// reward overlay.
#include <algorithm>

#include "core/GameManager.h"
#include "core/NumberComma.h"
#include "core/Saturate.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "net/ClaimedPlatformMail.h"
#include "net/SERVER_STATE.h"
#include "net/ServerHelper.h"
#include "shop/PostKinds.h"
#include "shop/PostPopup.h"
#include "shop/ShopLabel.h"
#include "ui/LabelTTFScroll.h"
#include "ui/ScreenRequests.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

const Color4B kBlack(0, 0, 0, 255);
const Color3B kClaimedGrey(130, 130, 130);
// Added to a ticket gift's count before it is stored for the report, while a diamond gift's count
// is stored as it is: 5 tickets are stored as 20005, 5 diamonds as 5.
constexpr int kTicketCodeBase = 20000;
constexpr int kOverlayZ = 999999;

GameManager* gm() { return GameManager::getInstance(); }
// Horizontal shift for what is placed on the overlay itself. The board takes it once, so the nodes
// placed on the board use plain board coordinates and must not add it again.
float xoff() { return static_cast<float>(gm()->winWidthOffset); }

const char* giftPicture(bool diamonds) { return diamonds ? "Popup/postdia.png" : "Popup/postticket.png"; }

}  // namespace

// A platform mail is spread over parallel lists, and an item counts only when every one of them
// has its entry. The shortest length decides: 5 messages, 5 ids and 5 items with 3 marks give 3.
// An index below this result is valid in all four.
int PostPopup::giftsListed() {
    const GameManager::sPlatformMail& mail = gm()->platformMail;
    const std::size_t marked = ServerHelper::getInstance()->mailMarks.size();
    return static_cast<int>(std::min({mail.messages.size(), mail.ids.size(), mail.items.size(), marked}));
}

// serverFunction keeps serverPosts between 0 and 99, so the room is never negative. With 99 posts
// it is 0 and no gift gets a row.
int PostPopup::giftsFitting() const { return std::min(giftsListed(), kSlots - serverPosts); }

// Relies on serverPosts from serverFunction, and runs after endServerRows, which sets giftCount
// back to 0 and sizes the list for the posts alone. The list is therefore sized a second time
// here, for both sorts of rows.
void PostPopup::addOrvelPost() {
    const int listed = giftsListed();
    giftCount = giftsFitting();
    if (listed > giftCount) {
        engine::log("addOrvelPost: %d platform items, room for %d; the rest waits", listed, giftCount);
    }
    // Gifts take the slots directly before the first server post, in list order. With 10 posts and
    // 3 gifts, items 0 to 2 go to slots 86 to 88 and the posts keep 89 to 98. claimGift undoes
    // this sum, so the two must change together.
    for (int item = 0; item < giftCount; ++item) dressGift(kSlots - serverPosts - giftCount + item, item);
    finishList(serverPosts + giftCount);
}

// The item index is used unchecked, so it must be below giftsListed(); addOrvelPost keeps to that
// by looping up to giftsFitting().
void PostPopup::dressGift(int slot, int item) {
    const std::size_t i = static_cast<std::size_t>(slot);
    const GameManager::sPlatformMail& mail = gm()->platformMail;
    const std::size_t n = static_cast<std::size_t>(item);
    const PostKinds::Gift gift = PostKinds::giftOf(mail.items[n]);
    const std::string font = ShopLabel::font();
    readySlot(slot);
    inUse[i] = 1;
    kinds[i] = 0;
    // Forgets the server row this slot may have shown. Otherwise dressServerRow could find its old
    // dress equal to a new post's and leave the gift's picture and texts standing.
    dressed[i] = ServerDress();
    dressedExpiry[i] = "";
    amounts[i] = gift.count;
    icons[i]->initWithFile(giftPicture(gift.diamonds));
    icons[i]->setScale(1.f);
    icons[i]->setPosition(Vec2(9.f, 14.f));
    icons[i]->setAnchorPoint(Vec2(0.f, 0.f));
    seconds[i]->initLabel(ShopLabel::text(gift.diamonds ? "globalstr547" : "globalstr819"), font, 22.f,
                          Color3B(255, 255, 0), kBlack, 1, kBlack);
    titles[i]->initLabel(mail.messages[n], font, 24.f, Color3B(169, 196, 239), kBlack, 1, kBlack);
    titles[i]->enableOutline(kBlack, 1);
    amountLabels[i]->initWithTTF(std::to_string(gift.count), font, 18.f);
    amountLabels[i]->enableOutline(kBlack, 1);
    expiries[i]->initLabel("", font, 15.f, Color3B(255, 60, 60), kBlack, 1, kBlack);
    // The flags are sized at a claim, not when the list is dressed, so an index past their end
    // means an item not claimed yet.
    const bool claimed = n < giftClaimed.size() && giftClaimed[n] != 0;
    frames[i]->setColor(claimed ? kClaimedGrey : Color3B::WHITE);
    captions[i]->setVisible(!claimed);
    frames[i]->setVisible(true);
}

// The checks come first, then both marks of the claim, then the grant, the report and the
// platform's delete. A return before the marks leaves the balances and the row untouched.
void PostPopup::claimGift(int slot) {
    // The reverse of the slot sum in addOrvelPost. With 10 posts and 3 gifts, slot 87 gives 87 + 1
    // + 10 + 3 - 100 = item 1. The first server slot, 89, gives 3 and slot 85 gives -1, and the
    // range check below turns both away.
    const int item = slot + 1 + serverPosts + giftCount - (kSlots + 1);
    GameManager::sPlatformMail& mail = gm()->platformMail;
    const std::vector<std::string>& marks = ServerHelper::getInstance()->mailMarks;
    const std::size_t n = static_cast<std::size_t>(item);
    // Between a new list request and its reply the lists are empty: the row has nothing to give.
    if (item < 0 || item >= giftCount || n >= mail.items.size() || n >= mail.ids.size() || n >= mail.messages.size() ||
        n >= marks.size()) {
        engine::log("index: %d, no such platform item", item);
        return;
    }
    // Only ever grows here, so flags already set keep their place and the new ones start as
    // unclaimed.
    if (giftClaimed.size() < mail.items.size()) giftClaimed.resize(mail.items.size(), 0);
    // A mail is granted once whatever the list holds, at this opening and the next ones.
    if (giftClaimed[n] != 0 || ClaimedPlatformMail::holds(marks[n])) {
        engine::log("index: %d, already claimed", item);
        return;
    }
    giftClaimed[n] = 1;
    // Kept on the device before the grant, until the platform's delete is seen to succeed: a
    // mail listed again after a failed delete is never granted twice.
    ClaimedPlatformMail::add(marks[n]);
    const std::size_t i = static_cast<std::size_t>(slot);
    readySlot(slot);
    frames[i]->setColor(kClaimedGrey);
    captions[i]->setVisible(false);
    engine::log("index: %d", item);
    engine::log("msg: %s", mail.messages[n].c_str());

    // Server-trusted as the protocol has it: the device grants what the item names and reports it.
    const PostKinds::Gift gift = PostKinds::giftOf(mail.items[n]);
    // Both branches fill the same fields: the balance, the amount to report, the request to send
    // and a value telling the two apart. The sums go through Saturate because the count comes from
    // the platform's item.
    if (gift.diamonds) {
        savedata.setmydiavalue(Saturate::add(savedata.getmydiavalue(), gift.count));
        savedata.setpopuptouchcnt(gift.count);
        savedata.setwhatserverloading(SERVER_REQUEST_DIA);
        savedata.setrealtempvalue17(1);
    } else {
        savedata.setmyticketvalue(Saturate::add(savedata.getmyticketvalue(), gift.count), false);
        savedata.setpopuptouchcnt(Saturate::add(gift.count, kTicketCodeBase));
        savedata.setwhatserverloading(SERVER_REQUEST_TICKET);
        savedata.setrealtempvalue17(2);
    }
    savedata.setreloadonoff(0);
    savedata.setfullloadingcnt(1);
    savedata.setnowloadingcnt(0);
    // The amount and the request are written before the runner is added, so it finds them
    // complete.
    ScreenRequests::addRunner(this);
    savedata.setmainvaluenew(9);
    // A copy of its own, so the id stays whole even if the platform's list changes during the
    // call.
    const std::string mailId = mail.ids[n];
    ServerHelper::getInstance()->deleteItem(mailId);
    showReward(gift.diamonds, gift.count);
}

// Only displays: claimGift has granted the gift by now. The overlay is a child of the popup, and
// the member is a plain pointer to it that onOkRewardClick clears.
void PostPopup::showReward(bool isDiamonds, int count) {
    rewardOverlay = engine::Layer::create();
    rewardOverlay->setName("rewardOverlay");
    addChild(rewardOverlay, kOverlayZ);

    auto* cover = engine::ui::Button::create("Popup/popupblackcover.png");
    cover->setOpacity(150);
    cover->setScale(2.f);
    ShopLabel::place(rewardOverlay, cover, -300.f, 0.f, -1, 0.f, 0.f);

    engine::Sprite* board = engine::Sprite::create("Popup/bosangpopup.png");
    ShopLabel::place(rewardOverlay, board, 310.f + xoff(), 140.f, 1, 0.f, 0.f);

    engine::Label* okCaption = ShopLabel::make(ShopLabel::text("globalstr464"), 25.f);
    okCaption->setTextColor(Color4B(235, 235, 235, 255));
    ShopLabel::shadow(okCaption);
    ShopLabel::place(board, okCaption, 330.f, 64.f, 3);

    auto* ok = engine::ui::Button::create("ButtonCover/okcover.png");
    // Fully transparent: the player sees the board and its caption, while this button takes the
    // click. It is the only one here with a click listener, so the dark cover does not close the
    // overlay.
    ok->setName("rewardOk");
    ok->setOpacity(0);
    ok->addClickEventListener([this](engine::Ref*) { onOkRewardClick(); });
    ShopLabel::place(rewardOverlay, ok, 546.f + xoff(), 167.f, 100, 0.f, 0.f);

    engine::Label* title = ShopLabel::make(ShopLabel::text("globalstr827"), 26.f);
    ShopLabel::darkEdge(title);
    ShopLabel::place(rewardOverlay, title, 640.f + xoff(), 510.f, 3);

    engine::Sprite* icon = engine::Sprite::create(giftPicture(isDiamonds));
    icon->setName("rewardIcon");
    ShopLabel::place(board, icon, 288.f, 184.f, 4, 0.f, 0.f);

    engine::Label* amount = ShopLabel::make("valueLabel", 18.f);
    amount->setName("rewardCount");
    ShopLabel::place(board, amount, 329.f, 182.f, 5, 0.5f, 0.f);
    amount->initWithTTF(NumberComma::text(count), "fonts/nanum.otf", 18.f);
    ShopLabel::darkEdge(amount);
}

void PostPopup::onOkRewardClick() {
    engine::log("onOkRewardClick");
    // The pointer is cleared along with the removal, since the node may be freed by it; a further
    // call then finds null and does nothing.
    if (rewardOverlay) rewardOverlay->removeFromParent();
    rewardOverlay = nullptr;
}
