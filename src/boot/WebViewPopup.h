#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/director/FreedAtOnce.h"
#include "engine/input/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/WebView.h"
#include "engine/scene/Scale9Sprite.h"

namespace engine {
class Scale9Sprite;
}  // namespace engine

// The publisher's notice page in a web view on a large panel, with a close button, and, while
// the video-channel reward has not been taken, a bar above the page that opens the channel's
// subscribe page and asks the live lobby scene to offer the reward. Built as a scene but added
// to the running scene as a popup. A page that fails to load is loaded again a few seconds
// later, a few times at most.
class WebViewPopup final : public engine::Scene {
public:
    static constexpr float kRetryDelay = 3.f;
    static constexpr int kRetryLimit = 5;
    static const engine::Rect kBarRect;

    static WebViewPopup* createScene();
    // The notice page's language number for a device language.
    static int pageLanguage(int language);
    // The lobby's reward offer after a visit to the channel page: the live town's, else the live
    // guild hub's.
    static void offerChannelReward();

    WebViewPopup();
    ~WebViewPopup() override;

    bool init() override;
    void onClickCloseBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void scheduleFunction(float dt);

    engine::ui::WebView* getWebView() const { return webView; }
    engine::Node* getPanel() const { return panel; }
    bool hasChannelBar() const { return rewardTaken == 0; }
    int getRetries() const { return retries; }

private:
    bool onBar(const engine::Touch* touch) const;
    void close();
    void loadFailed();

    SaveData data;
    Sound sound;
    engine::Scale9Sprite* panel = nullptr;
    engine::ui::WebView* webView = nullptr;
    int pressState = 0;
    int rewardTaken = 0;
    int retries = 0;
    float retryTimer = -1.f;
    // Its destructor does more than free memory: it runs in the frame the scene goes, never later.
    engine::FreedAtOnce freedAtOnce{this};
};
