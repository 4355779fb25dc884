#pragma once

#include <vector>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/RefPtr.h"
#include "engine/director/FreedAtOnce.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "guild/GuildCheckTarget.h"
#include "guild/GuildHiddenBuild.h"
#include "guild/GuildPanelTarget.h"

namespace engine {
class Event;
class Label;
class Ref;
class Sprite;
class Touch;
namespace extension {
class ScrollView;
}  // namespace extension
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// My guild's panel over the guild hub: the card (mark and level, name, members against the
// limit, ranking, master) above a two-column list of the members, each of whom opens that
// member's sheet (70), and the buttons of the player's role: the notice board (94), the buff
// screen, for the master the applicants (81) and the mark, and leaving or closing the guild.
// In the world-guild town the card shows the doll donation pool and the server, and the
// buttons lead to the guardian doll (152), its upgrade screen (152) and the doll donation.
// The confirmation's answers and the donation and buff screens redraw it.
class GuildInfoPopup : public engine::Layer, public GuildCheckTarget, public GuildPanelTarget {
public:
    static constexpr int kTag = 10900;
    static constexpr int kZ = 99999;
    static constexpr int kDollPanelTag = 124514;
    static constexpr int kChildZ = 20;
    static constexpr int kCheckZ = 200;
    static constexpr int kOverlayZ = 100000;
    static constexpr float kLineHeight = 130.f;

    // Made whole at once.
    static GuildInfoPopup* create();
    // Made hidden over the three frames after it opens and shown whole on the last (a touch or
    // anything that reads the whole panel makes it whole at once).
    static GuildInfoPopup* createInSteps();
    ~GuildInfoPopup() override;

    const char* getTypeName() const override { return "GuildInfoPopup"; }
    bool init() override;
    void refresh() override;
    // Its card first, then its member rows.
    int refreshPartCount() const override { return 2; }
    void refreshPart(int part) override;
    void valueFunction();
    void updateMarkImg();
    void refreshDollPopup();
    void refreshTotalDonation();
    void scheduleFunction(float dt);

    // A new mark (89) and an expelled member (85).
    void guildMarkChanged() override { updateMarkImg(); }
    void guildMembersChanged() override { refresh(); }

    void onClickGuildNoticeBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onGuildBufPopup(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGuildAdmissionStandByBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGuildMarkChangeBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGuildDropBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickHelpBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickUserInfoBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    bool isBuilt() const { return hiddenBuild.isBuilt(); }
    void finishBuild();

    bool master() const { return isMaster; }
    int memberRows() const { return shownMembers; }
    engine::Node* list() const { return container; }
    engine::extension::ScrollView* listView() const { return scrollView; }
    engine::Sprite* markPicture() const { return markImg; }
    engine::Sprite* closeCoverSprite() const { return closeCover; }
    engine::Label* rankingText() const { return rankingLabel; }
    engine::Label* nameText() const { return guildNameLabel; }
    engine::Label* masterText() const { return masterLabel; }
    engine::Label* memberCountText() const { return memberCountLabel; }
    // The buttons of the row, left to right.
    const std::vector<engine::ui::Button*>& buttons() const { return buttonRow; }

private:
    struct Row {
        engine::ui::Button* button = nullptr;
        engine::Label* name = nullptr;
        engine::Label* level = nullptr;
    };
    bool worldTown() const;
    void buildButtons();
    void addButton(const char* picture, const char* key,
                   void (GuildInfoPopup::*handler)(engine::Ref*, engine::ui::Widget::TouchEventType));
    void buildFrame();
    // The cover, the panel, its close and help buttons and its title: the frame but its buttons.
    void buildFrameAroundButtons();
    void startList();
    void finishList();
    void buildCard(float height);
    void buildRow(int i, float height);
    void sendRequest(int code);
    void closePopup();

    SaveData savedata;
    Sound sound;
    int panelLeft = 247;
    int panelBottom = 2;
    int buttonRowOffset = -45;
    bool isMaster = false;
    bool openBufAfterDoll = false;
    bool closeArmed = false;
    bool rowDragged = false;
    int shownMembers = 0;
    bool inSteps = false;
    engine::RefPtr<engine::Node> heldContainer;
    GuildHiddenBuild hiddenBuild;
    float listHeight = 0.f;
    bool guildDataRead = false;

    engine::Sprite* background = nullptr;
    engine::Sprite* closeCover = nullptr;
    engine::Sprite* rowCover = nullptr;
    engine::extension::ScrollView* scrollView = nullptr;
    engine::Node* container = nullptr;
    engine::Sprite* card = nullptr;
    engine::Sprite* markImg = nullptr;
    engine::Sprite* rankIcon = nullptr;
    engine::Sprite* masterBadge = nullptr;
    engine::Sprite* divider = nullptr;
    engine::Label* guildLevelLabel = nullptr;
    engine::Label* rankingLabel = nullptr;
    engine::Label* guildNameLabel = nullptr;
    engine::Label* masterLabel = nullptr;
    engine::Label* memberCountLabel = nullptr;
    std::vector<engine::ui::Button*> buttonRow;
    std::vector<Row> rows;
    // Its destructor does more than free memory: it runs in the frame the scene goes, never later.
    engine::FreedAtOnce freedAtOnce{this};
};
