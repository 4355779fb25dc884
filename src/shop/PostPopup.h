#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "ui/ScrollRect.h"

class LabelTTFScroll;

namespace engine {
class EventListener;
class Label;
class Sprite;
namespace extension {
class ScrollView;
}  // namespace extension
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The mailbox: the game server's posts (read by the town with 26 before it opens the popup)
// and the publisher platform's gift items, in 99 row slots of a scroll list. The server posts
// fill the bottom slots in the order of the server's table, the gift items the slots above
// them; what does not fit in 99 is left out. A server post is claimed with 27, the mailbox read
// again with 28 and the reward popup shown (an event box pushes the event card scene instead);
// a gift is granted at once, reported (63 diamonds, 64 tickets), deleted at the platform and
// shown on a small overlay. The town adds it at (0, 0), z 99999.
//
// A mailbox is made at once (create) or over frames (openOverFrames): what it sets of the shared
// state in the caller's frame, then a part a frame: the panel and its labels, the list with the
// server rows' model, the server rows (one a frame; a few a frame in a full mailbox, so that it
// holds the screen at most a fifth of a second), and the list's end with its tick and the
// platform's list asked for; on the frame after, `show` adds it.
class PostPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(PostPopup)
    static void openOverFrames(std::function<void(PostPopup*)> show);

    static constexpr int kSlots = 99;
    static constexpr int kSlotStep = 112;
    static constexpr int kTopSlotY = 10985;

    PostPopup() { setName("PostPopup"); }
    ~PostPopup() override;
    PostPopup(const PostPopup&) = delete;
    PostPopup& operator=(const PostPopup&) = delete;

    const char* getTypeName() const override { return "PostPopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void onClickBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event);

    // The server rows' model from the server's table.
    void serverFunction();
    // Dresses the server rows and finishes the list.
    void positionFunction();
    // Adds the gift rows above the server rows and finishes the list again.
    void addOrvelPost();
    void scheduleFunction(float dt);
    void bosangFunction(int slot);
    void showReward(bool isDiamonds, int count);
    void onOkRewardClick();

    // ---- what the screen shows
    // A slot no row has taken has no nodes: these answer null for it.
    engine::Sprite* slotFrame(int slot) const { return frames[static_cast<std::size_t>(slot)]; }
    bool slotInUse(int slot) const { return inUse[static_cast<std::size_t>(slot)] != 0; }
    int slotKind(int slot) const { return kinds[static_cast<std::size_t>(slot)]; }
    int slotAmount(int slot) const { return amounts[static_cast<std::size_t>(slot)]; }
    int slotValue(int slot) const { return values[static_cast<std::size_t>(slot)]; }
    int serverPostCount() const { return serverPosts; }
    int giftRows() const { return giftCount; }
    int selectedSlot() const { return selected - 1; }
    engine::extension::ScrollView* getScrollView() const { return scrollView; }
    engine::Layer* getContainer() const { return container; }
    engine::Label* getEmptyLabel() const { return emptyLabel; }
    engine::Label* getCountLabel() const { return countLabel; }
    engine::Sprite* getSelectionCover() const { return selectionCover; }
    engine::Sprite* getClosePressCover() const { return closeCover; }
    engine::Layer* getRewardOverlay() const { return rewardOverlay; }
    engine::ui::Button* getInfoButton() const { return infoButton; }
    // The rows' nodes by slot.
    LabelTTFScroll* titleOf(int slot) const { return titles[static_cast<std::size_t>(slot)]; }
    LabelTTFScroll* secondOf(int slot) const { return seconds[static_cast<std::size_t>(slot)]; }
    LabelTTFScroll* expiryOf(int slot) const { return expiries[static_cast<std::size_t>(slot)]; }
    engine::Label* amountOf(int slot) const { return amountLabels[static_cast<std::size_t>(slot)]; }
    engine::Label* claimCaptionOf(int slot) const { return captions[static_cast<std::size_t>(slot)]; }
    engine::Sprite* iconOf(int slot) const { return icons[static_cast<std::size_t>(slot)]; }

private:
    template <class T>
    using Slots = std::array<T, kSlots>;

    // The first part of the making, then the next one; false once the last is made.
    bool makeFirstPart();
    bool makeNextPart();
    void makePanel();
    void makeList();
    void dressServerRow(int slot);
    void endServerRows();
    void buildSlot(int slot);
    void readySlot(int slot);
    void rebuild();
    // Sizes the list for this many rows and writes the row count.
    void finishList(int rows);
    // The platform's items listed whole, and how many of them the slots above the posts take.
    static int giftsListed();
    int giftsFitting() const;
    void claimServerPost(int slot);
    void claimGift(int slot);
    void dressGift(int slot, int item);
    void claimAnswered();
    void mailboxReread();
    // The rows of the list read again (with the reward's show, or the next tick without one).
    void drawReread();
    bool inClose(const engine::Vec2& point) const;
    void close();

    SaveData savedata;
    Sound sound;
    ScrollRect probe{-1, -1, 1, 1};
    Slots<ScrollRect> slotRects{};
    engine::Sprite* panel = nullptr;
    engine::Sprite* closeCover = nullptr;
    engine::Sprite* selectionCover = nullptr;
    engine::Label* emptyLabel = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* countLabel = nullptr;
    engine::ui::Button* infoButton = nullptr;
    engine::extension::ScrollView* scrollView = nullptr;
    engine::Layer* container = nullptr;
    Slots<engine::Sprite*> frames{};
    Slots<engine::Sprite*> icons{};
    Slots<LabelTTFScroll*> titles{};
    Slots<engine::Label*> amountLabels{};
    Slots<LabelTTFScroll*> expiries{};
    Slots<LabelTTFScroll*> seconds{};
    Slots<engine::Label*> captions{};
    Slots<int> kinds{};
    Slots<int> amounts{};
    Slots<int> secondsLeft{};
    Slots<int> values{};
    Slots<int> inUse{};
    Slots<uint8_t> bonus{};
    // What each slot was last dressed with as a server row, so that a list read again dresses
    // only the rows that changed; kind 0 when the slot shows no server row's dress.
    struct ServerDress {
        int kind = 0;
        int value = 0;
        bool bonus = false;
        int amount = 0;
        bool operator==(const ServerDress&) const = default;
    };
    Slots<ServerDress> dressed{};
    Slots<std::string> dressedExpiry{};
    // The server's table entry each server row shows.
    Slots<int> entries{};
    int panelX = 355;
    int panelY = 2;
    int closePressed = 0;
    int serverPosts = 0;
    int selected = 0;
    float startX = 0.f;
    float startY = 0.f;
    int serverRowCounter = 0;
    bool listBuilt = false;
    bool ready = false;
    // The list read again after a claim is drawn after its reply's frame (which reads it and
    // grants the reward); the rows take no touch until then.
    bool rereadPending = false;
    // A platform list that came in is counted in its frame and its rows dressed on the next one.
    bool giftsPending = false;
    // The parts made after the first, and the next server row to dress.
    int partsMade = 0;
    int nextRow = kSlots;
    int rowsPerPart = 1;
    // The most frames the server rows take: a full mailbox holds the screen a fifth of a second.
    static constexpr int kMostRowFrames = 12;
    // The gift rows of the last build, and which of the platform's items were claimed since its
    // list arrived.
    int giftCount = 0;
    std::vector<uint8_t> giftClaimed;
    engine::Layer* rewardOverlay = nullptr;
    // The platform refused the list or a deletion: no gift row comes, or the claimed one stays,
    // and the player is told why.
    void platformFailed();
    // The list or a deletion went unanswered (the platform may have done it): the list is read
    // again, which sends the delete of a claimed mail still listed again, 2 s apart, three times;
    // then the reload popup, whose retry reads it once more. Under a request of the mailbox's
    // own road the player is told instead.
    void platformUnanswered();
    void readPlatformAgain(float dt);
    int platformRetries = 0;
    // The reload popup standing is the platform's, and its retry this screen's to send.
    bool platformReloadShown = false;
};
