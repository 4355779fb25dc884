#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/base/Color.h"
#include "engine/scene/Layer.h"
#include "ui/AlarmKind.h"

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine

// The short message banner in the middle of the window: grows in over ten frames, stays
// `holdtime` frames, fades out and removes itself. It takes no touches and no keys.
//
// A screen raises a numbered kind by setting SaveData alarmcnt and adding a banner (anchor and
// position (0, 0)); or it creates a banner and gives it a free text with setNameLabel. Three
// stored values carry the hand-over between banners and screens: alarmcnt (the kind; 0 after
// every set-up, 9999 asks a showing banner to go), alarmnew (1 while a banner is up) and
// alarmremove (1 asks the banner that shows to go at its next tick).
class AlarmPopup final : public engine::Layer {
public:
    static AlarmPopup* create();

    AlarmPopup();
    ~AlarmPopup() override;

    bool init() override;
    void cleanup() override;
    // Applies the kind held in alarmcnt, then lays the panel out around the text.
    void whatpopupFunction();
    void scheduleFunction(float dt);
    // Replaces the text with a free one in a colour, shown `frames` frames before the fade.
    void setNameLabel(const std::string& text, const engine::Color3B& color, int frames);

private:
    enum class Box { Kind, FreeText };

    // Applies a kind read from alarmcnt: hold time, sound, text, colour, the server-time request.
    void showKind(const AlarmKind::Setup& setup);

    void setLabelText(const std::string& text);
    void layoutPanel(Box box);
    void placeCentred();
    // Kind 96: the server-time request, run by the request runner added to this banner.
    void startServerTimeRequest();
    void showServerTime();
    void removeBanner();

    ValueData valuedata;
    SaveData savedata;
    Sound sound;

    engine::Scale9Sprite* panel = nullptr;
    engine::Label* label = nullptr;
    int holdcnt = 0;
    int growcnt = 0;
    int holdtime = 100;
    float scalevalue = 0.0f;
    float scalespeed = 0.05f;
    int alphavalue = 255;
    // This banner's server-time request has not been answered yet.
    bool serverTimePending = false;
};
