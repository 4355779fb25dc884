#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/ValueData.h"
#include "engine/base/Color.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The panel that explains a buff icon while the player holds a finger on it: the buff's name, a
// tag line and a description with its strength and duration. The opener sets SaveData
// bufftouchcnt to the icon's id (1000 taken off the enemy-started ones; in the arena also
// realbufftouchcnt to the touched side's fifth-skill tier), adds the panel to the battle at
// z 99999 beside the icon, and sets bufftouchcnt 0 when the finger lifts; the panel then goes.
//
// Ids 1 to 35 are gear passives; 310, 320, 330, 340 and 350 the active skills' effects. An id
// without texts gives an empty panel without picture.
class IngameSpecialInformationPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(IngameSpecialInformationPopup)

    IngameSpecialInformationPopup();
    ~IngameSpecialInformationPopup() override;
    IngameSpecialInformationPopup(const IngameSpecialInformationPopup&) = delete;
    IngameSpecialInformationPopup& operator=(const IngameSpecialInformationPopup&) = delete;

    const char* getTypeName() const override { return "IngameSpecialInformationPopup"; }

    bool init() override;
    // Texts and panel kind of a gear passive (ids 1 to 35).
    void specialFunction(int id);
    // The fifth skill's buff (id 340) of a tier 1 to 3.
    void specialFunction2(int tier);
    // The other active-skill effects (ids 310, 320, 330, 350).
    void specialFunction3();
    // Colours the letters from..to - 1 of the label; letters it does not have are skipped.
    static void labelColorFunction(engine::Label* label, int from, int to, const engine::Color3B& colour);
    void scheduleFunction(float dt);

    engine::Label* infolabel = nullptr;
    engine::Sprite* infoback = nullptr;
    engine::Label* namelabel = nullptr;
    engine::Label* taglabel = nullptr;
    std::string infoname;
    std::string infotag;
    int infokind = 0;  // panel picture 1 to 3; 0 none

private:
    // The description at a size, then the Korean highlights (inclusive ranges).
    void setDescription(const std::string& text, float size);
    void highlight(int from, int last, const engine::Color3B& colour);
    void highlightTail(int letters, const engine::Color3B& colour);

    ValueData valuedata;
    SaveData savedata;
};
