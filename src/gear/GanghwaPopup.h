#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "ui/CoverButtons.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The chooser of the spare copy that a +level step consumes, opened by GanghwaScene on itself at
// (0, 0), z 99999, after realtempvalue20 0. A gear shows the five items of its category and star,
// a crystal its step at +0 up to the top of its grade; each cell counts the qualifying copies the
// equipment screen left in tempganghwajeryuvalue(0..4), and only a cell above 0 takes a press.
// A pick leaves its number (the item 1..5, or the crystal's +level + 1) in realtempvalue20 for
// the screen's tick; nothing is sent.
class GanghwaPopup final : public engine::Layer {
public:
    enum Region : int { NONE = 0, CLOSE = 1, CELL0 = 2 };
    static constexpr int kCells = 5;

    ENGINE_CREATE_FUNC(GanghwaPopup)

    GanghwaPopup() = default;
    ~GanghwaPopup() override;
    GanghwaPopup(const GanghwaPopup&) = delete;
    GanghwaPopup& operator=(const GanghwaPopup&) = delete;

    const char* getTypeName() const override { return "GanghwaPopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void firstFunction();
    void whatnameFunction(int category, int star, int item);
    void scheduleFunction(float dt);

    // Cells a crystal step offers: 1 for steps 1 to 5 ... 5 from step 21.
    static int cristalCellsOf(int code);

    int backgroundx = 202;
    int backgroundy = 237;
    int buttontouchcnt = NONE;
    std::string nametext;
    int namefontsize = 18;
    engine::Sprite* background = nullptr;
    engine::Label* titlelabel = nullptr;
    engine::Sprite* cellframe[kCells] = {};
    engine::Sprite* cellpicture[kCells] = {};
    engine::Sprite* cellstar[kCells] = {};
    engine::Label* cellname[kCells] = {};
    engine::Label* cellcount[kCells] = {};
    engine::Sprite* cellnumbercover[kCells] = {};
    engine::Sprite* cellshade[kCells] = {};
    CoverButtons buttons;

private:
    void close();

    SaveData savedata;
    Sound sound;
};
