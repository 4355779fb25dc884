#pragma once

#include "core/SaveData.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Layer.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"

// A screen that runs one request the way every screen of the game does: it starts the code,
// adds the runner, and in its own tick re-adds a runner when the player asked to retry, opens
// the reload popup when the runner gave up, and reads the result once its replies are in.
class RunnerTestScreen final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(RunnerTestScreen)

    // The screen on a scene of its own, which the harness runs.
    static RunnerTestScreen* runOn(engine::testkit::Harness& harness) {
        engine::Scene* scene = engine::Scene::create();
        RunnerTestScreen* screen = create();
        scene->addChild(screen);
        harness.run(scene);
        return screen;
    }

    bool init() override {
        if (!Layer::init()) return false;
        schedule(&RunnerTestScreen::scheduleFunction);
        return true;
    }

    void start(int requestCode, int replies) {
        code = requestCode;
        ServerWait::start(requestCode, replies);
        addRunner();
    }

    ServerLoadingPopup* addRunner() {
        ServerLoadingPopup* runner = ServerLoadingPopup::create();
        runner->setAnchorPoint(engine::Vec2(0.f, 0.f));
        runner->setPosition(0.f, 0.f);
        addChild(runner, 100000);
        ++runnersAdded;
        return runner;
    }

    void scheduleFunction(float) {
        if (data.getreloadonoff() == RELOAD_RETRY) {
            data.setreloadonoff(RELOAD_NORMAL);
            data.setnowloadingcnt(0);
            addRunner();
        }
        if (data.getreloadonoff() == RELOAD_GAVE_UP) {
            data.setreloadonoff(RELOAD_POPUP_SHOWN);
            ReloadPopup* popup = ReloadPopup::create();
            popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
            popup->setPosition(0.f, 0.f);
            addChild(popup, 99999);
            ++reloadPopups;
        }
        if (code != 0 && data.getnowloadingcnt() >= data.getfullloadingcnt() && data.getwhatserverloading() == code) {
            countAtCompletion = data.getnowloadingcnt();
            ServerWait::clear();
            result = data.getserverreturnvalue();
            ++completions;
            if (nextCode != 0) {
                const int next = nextCode;
                nextCode = 0;
                start(next, 1);
            }
        }
    }

    SaveData data;
    int code = 0;
    // A code put up in the tick the last one is answered, as the battle's end puts its report up
    // after its ticket use (with one reply expected).
    int nextCode = 0;
    int runnersAdded = 0;
    int reloadPopups = 0;
    int completions = 0;
    int countAtCompletion = -1;
    int result = -1;
};
