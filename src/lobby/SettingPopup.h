#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/Geometry.h"
#include "engine/director/FreedAtOnce.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "net/CouponGrantTarget.h"
#include "net/SERVER_STATE.h"
#include "ui/PressCover.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The settings popup over a lobby scene: the player's face, nickname, level and experience, the
// account and build lines, and nine buttons drawn on the panel (close, nickname change, account
// link, music, sound effects, attendance, server move, terms page and, on the test server, the
// account deletion), plus the coupon button and its window.
//
// While it is open it is GameManager::liveSettingPopup, through which the coupon replies of
// the publisher platform and of the game server reach it (CouponGrantTarget); it clears the
// pointer when it goes. It lays itself out at the wide-screen x-offset, and its touch tests
// subtract that offset; a button acts only on a release inside the rectangle it was pressed in.
//
// Its own requests are the attendance (4), the platform's coupon check (167), the coupon report
// (67) and the account deletion (147); it follows their retries and give-ups and no other
// request's.
class SettingPopup final : public engine::Layer, public CouponGrantTarget {
public:
    static constexpr int kAttendanceRequest = 4;
    static constexpr int kCouponRequest = 67;
    static constexpr int kCouponCheckRequest = SERVER_COUPON_CHECK;
    static constexpr int kDeleteRequest = 147;
    static constexpr int kPopupZ = 99999;
    // Where the confirmations and notices go on the popup.
    static constexpr int kNoticeZ = 9999900;
    static constexpr int kDeleteConfirmZ = 200;
    static constexpr int kCouponZ = 1000;
    static constexpr int kEndCoverZ = 111100001;

    enum Button {
        NONE = 0,
        CLOSE = 1,
        NICKNAME = 2,
        ACCOUNT_LINK = 3,
        MUSIC = 4,
        EFFECTS = 5,
        ATTENDANCE = 6,
        SERVER_MOVE = 7,
        TERMS = 8,
        DELETE_ACCOUNT = 9,
    };

    static SettingPopup* create();

    SettingPopup();
    ~SettingPopup() override;
    SettingPopup(const SettingPopup&) = delete;
    SettingPopup& operator=(const SettingPopup&) = delete;

    bool init() override;
    void buttononoffFunction();
    void serverFunction();
    void firstsettingFunction();
    void numbercommaFunction(int n);
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The coupon window.
    void onCouponClick(engine::Ref* sender);
    void onCloseCoupon(engine::Ref* sender);
    void onCouponConfirmClick(engine::Ref* sender);

    // Server move and the account deletion.
    void commentServerMoveCheck();
    void okNewGame(bool ok);
    void okDeleteNotice(bool ok);
    void okMove(bool ok);
    void okEnd(bool ok);

    // The touch rectangle of a button in design points (x before the wide-screen offset),
    // edges included; an empty rectangle for the deletion button off the test server.
    engine::Rect buttonRect(int button) const;
    // The server name of the confirmation for a stored server number.
    static std::string serverName(int serverNumber);

    engine::Sprite* getPanel() const { return panel; }
    engine::Sprite* getPressCover() const { return pressCover.sprite(); }
    engine::Sprite* getMusicOffCover() const { return musicOffCover; }
    engine::Sprite* getEffectOffCover() const { return effectOffCover; }
    engine::Sprite* getAttendanceStamp() const { return attendanceStamp; }
    engine::Sprite* getAttendanceDot() const { return attendanceDot; }
    engine::Sprite* getFaceSprite() const { return faceSprite; }
    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::Label* getLabel(int index) const { return index >= 0 && index < kLabels ? labels[index] : nullptr; }
    engine::Label* getAccountLine() const { return accountLine; }
    engine::Label* getBuildLine() const { return buildLine; }
    engine::Node* getCouponButton() const { return couponButton; }
    engine::Node* getCouponLayer() const { return couponLayer; }
    const std::string& getNumberText() const { return numberText; }

private:
    static constexpr int kLabels = 13;

    void buildLayout();
    void buildButtonLabels();
    void buildCouponButton();
    void buildLines();
    engine::Label* buttonLabel(int index, const char* key, float x, float y, float size, float width);
    void act(int button);
    void switchMusic();
    void switchEffects();
    void takeAttendance();
    void showTrialNotice();
    void openTermsPage();
    void openDeleteConfirm();
    void openChulsucPopup();
    bool trialIdle() const;
    bool ownWait() const;
    bool accepted();
    void attendanceReply();
    void couponReply();
    void couponCheckReply();
    void deletionReply();
    void couponSteps();
    void closeCouponWindow();
    void showToast(const std::string& text);
    void redrawTopBars();
    void showAlarm(int kind);
    void endApplication();

    SaveData savedata;
    Sound sound;
    engine::Sprite* panel = nullptr;
    PressCover pressCover;
    engine::Sprite* musicOffCover = nullptr;
    engine::Sprite* effectOffCover = nullptr;
    engine::Sprite* attendanceStamp = nullptr;
    engine::Sprite* faceSprite = nullptr;
    engine::Sprite* attendanceDot = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* labels[kLabels] = {};
    engine::Label* accountLine = nullptr;
    engine::Label* buildLine = nullptr;
    engine::Node* couponButton = nullptr;
    int mainXp = 0;
    int mainLevel = 0;
    std::string nickname;
    int attendanceOpen = 0;
    int baseY = 92;
    std::string numberText;
    engine::Vec2 designSize;
    // The open coupon window, or none.
    engine::Node* couponLayer = nullptr;
    // Its destructor does more than free memory: it runs in the frame the scene goes, never later.
    engine::FreedAtOnce freedAtOnce{this};
};
