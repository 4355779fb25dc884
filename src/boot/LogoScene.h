#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Scene.h"

namespace engine {
class Sprite;
}  // namespace engine

// The boot scene, and the restart target of the whole game. It shows the logo between two
// fades, trades the device's identifiers and push switches with the host activity, then runs
// the road every start goes through: version check (52), account making while the device has
// none (35), session (40), the default nickname on a first run (45) and the title ranking (16).
// It ends in the tutorial's first battle while the tutorial has not started, else in the title
// scene.
//
// A reply is taken only when the server accepted it: a refused account or nickname shows its
// message and the reload popup, a session without a user index or a title ranking without a
// login stamp the reload popup; the player's retry sends the same request again.
class LogoScene final : public engine::Scene {
public:
    // Tag of the runners of the account and session requests.
    static constexpr int kSessionRunnerTag = 2222;
    static constexpr int kMaintenance = 99999;

    static LogoScene* createScene();
    // The tutorial's first scene, where a new player's road goes on: the scripted dragon battle.
    static engine::Scene* createTutorialScene();
    // Makes the dragon battle over the next frames, then shows it in place of the running scene;
    // false when it cannot be made.
    static bool openTutorialScene();

    LogoScene();
    ~LogoScene() override;

    bool init() override;
    void scheduleFunction(float dt);

    void getUUIDTokenFunction();
    void getFcmTokenFunction();
    void getGradleVersion();
    void allPushon1();
    void allPushon2();
    void allPushon3();
    void allPushon4();
    void allPushon5();
    void allPushon6();
    void allPushoff1();
    void allPushoff2();
    void allPushoff3();
    void allPushoff4();
    void allPushoff5();
    void allPushoff6();
    void okExit(bool ok);

    int getBootPhase() const { return bootPhase; }
    engine::Sprite* getCover() const { return cover; }
    const std::string& getDeviceIdText() const { return deviceIdText; }

private:
    void fadeStep();
    void startRequest(int code, int tag);
    void startSession();
    void startTitleRanking();
    // The server refused the reply of the running request: its message (0 for none) and the
    // reload popup, whose retry sends the same request again.
    void refuseReply(int alarmKind);
    void showBootMessage();
    void handOver();
    static int nicknameRefusalKind(int result);

    SaveData data;
    Sound sound;
    engine::Sprite* cover = nullptr;
    int coverOpacity = 255;
    int frameCounter = 0;
    int bootPhase = 0;
    std::string deviceIdText;
    bool handedOver = false;
};
