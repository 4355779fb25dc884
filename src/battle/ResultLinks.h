#pragma once

#include <functional>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

// The screens and popups that the result scenes lead to, each behind one function, so that a
// result scene names its way out in one place.
//
// Scenes are handed to the director by the caller (replace); popups are added by the caller,
// which does nothing when it is handed none.
class ResultLinks final {
public:
    ResultLinks() = delete;

    // MainScene::createScene: the town. Opens the skill screen itself when gameovermovecnt is 1.
    static engine::Scene* lobby();
    // The same town made over the next frames, then replacing the scene stack (see
    // MainScene::replaceRunningScene): the way out to the town.
    static void replaceWithLobby();
    // VsPopup and PureVsPopup, the two arenas (they leave as vspurebackbuttononoff says).
    static engine::Scene* arena();
    static engine::Scene* pureArena();
    // The arena made a part a frame, the result scene standing still meanwhile, then replacing it.
    static void openArena();
    // The same for the pure arena.
    static void openPureArena();
    // GearScene, the equipment screen on the category in firstgeardep. Set gearbackbuttononoff
    // to 1 before replacing the running scene with it: it then leaves through request 55 to the
    // town.
    static engine::Scene* gearScreen();
    // The same screen made a part a frame, the result scene standing still meanwhile, then
    // replacing it (the town at once when it cannot be built).
    static void openGearScreen();
    // GachaBoxScene, the gacha hall: set gameovermovecnt to 2 before replacing the running
    // scene with it, so that it leaves through request 55 to a new town.
    static engine::Scene* gachaHall();
    // The guild hub in the current GameManager::lobbyMode (the town when it cannot be built).
    static engine::Scene* guildHub();
    // The same made over frames (GuildScene::createOverFrames): `show` gets it, or the town when
    // it cannot be built, on the frame it is done.
    static void guildHubOverFrames(std::function<void(engine::Scene*)> show);
    // The way back to the hub a fight was opened from: the hub made over frames takes the place of
    // the nearest hub beneath the result, and every scene above that one goes (a duel pushed over
    // the hub from a member's sheet, the World arena pushed over the World town); with no hub
    // beneath, it replaces the result alone.
    static void returnToGuildHub();
    // MuhanTopScene, a new infinite tower scene on the floor MuhanStage holds now, with the
    // tower's sweep mode and automatic repeat switched off (the town if it cannot be built).
    static engine::Scene* towerScene();

    // StageTouchPopup on realtempvalue8 / realtempvalue9 of normalstrongcnt; the caller places it
    // at (-x-offset, 0), anchor (0, 0), z-order 99999. Opened with realtempvalue16 1 it hands a
    // granted start back by setting realtempvalue16 to 2, and closing it sets 0.
    static engine::Node* stagePopup();
    // LvUpPopup: its set-up raises the level by one and grants the level's gifts (diamonds, gold,
    // tickets); it takes every touch until its OK button or the back key closes it.
    static engine::Node* levelUpPopup();
    // NewContentsPopup of the kind in realtempvalue6.
    static engine::Node* newContentsPopup();
    // ReviewPopup: the store-review prompt.
    static engine::Node* reviewPopup();
    // DiaPopup, the diamond shop (on its VIP view when popuptouchcnt is 1, announcing the VIP
    // level reached when realtempvalue5 is 1); its content lies at the window's x-offset, so the
    // caller places it at its own window origin.
    static engine::Node* diaPopup();
    // LoadingPopup: preloads the battle's pictures, then sets loadingcnt to 1.
    static engine::Node* loadingPopup();
    // The same made over the next frames and then laid over `parent`, its anchor (0, 0) at `at`.
    static bool addLoadingPopup(engine::Node* parent, const engine::Vec2& at);
};
