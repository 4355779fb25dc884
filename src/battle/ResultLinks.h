#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine

// The screens and popups that the result scenes lead to, each behind one function, so that a
// result scene names its way out in one place. Where the screen itself is not built yet, the
// function answers a stand-in that carries the screen's name (the scene or layer name is the
// class name) and does the one thing its callers rely on; when the screen lands, its function
// builds it instead and nothing else changes.
//
// Scenes are handed to the director by the caller (replace); popups are added by the caller.
class ResultLinks final {
public:
    ResultLinks() = delete;

    // MainScene::createScene: the town. Opens the skill screen itself when gameovermovecnt is 1.
    static engine::Scene* lobby();
    // GuildScene::createScene in the current GameManager::lobbyMode.
    static engine::Scene* guildHub();
    // GearScene::createScene: the equipment screen (it reads gearbackbuttononoff to leave).
    static engine::Scene* gearScreen();
    // GachaBoxScene::createScene (gameovermovecnt 2 makes it leave through request 55).
    static engine::Scene* gachaHall();
    // VsPopup::createScene and PureVsPopup::createScene: the two arenas.
    static engine::Scene* arena();
    static engine::Scene* pureArena();
    // MuhanTopScene::createScene: the infinite tower; it switches the tower's sweep mode and
    // automatic repeat off.
    static engine::Scene* towerScene();

    // StageTouchPopup on realtempvalue8 / realtempvalue9 of normalstrongcnt; the caller places it
    // at (-x-offset, 0), anchor (0, 0), z-order 99999. Opened with realtempvalue16 1 it hands a
    // granted start back by setting realtempvalue16 to 2, and closing it sets 0.
    static engine::Node* stagePopup();
    // LvUpPopup: its set-up raises the level by one and grants the level's gifts.
    static engine::Node* levelUpPopup();
    // NewContentsPopup of the kind in realtempvalue6.
    static engine::Node* newContentsPopup();
    // ReviewPopup: the store-review prompt.
    static engine::Node* reviewPopup();
    // DiaPopup: the diamond shop, on its VIP view when popuptouchcnt is 1, announcing the VIP
    // level reached when realtempvalue5 is 1.
    static engine::Node* diaPopup();
    // LoadingPopup: preloads the battle's pictures, then sets loadingcnt to 1.
    static engine::Node* loadingPopup();
};
