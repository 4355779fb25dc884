#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// What surrounds the cards of the dungeons' and trials' result scenes: the title (a localized
// picture, or a 45-point text in the languages that have no picture) with its turning light,
// the white flash that fades as the scene opens, the tip panel of a lost run with its three
// rows and their press cover, and the labelled bottom buttons. Positions are those of the 1280
// design; each scene keeps its own texts, pictures and rules.
class ContentResultFrame final {
public:
    struct Title {
        std::string picture;  // a file of the localized "Popup" folder, none when empty
        std::string textKey;  // none when empty
        std::string light;    // none when empty
        engine::Color3B textColour = engine::Color3B(255, 234, 0);
    };

    // The title picture, or in the text languages the text, at z 100, and the light (hidden) at
    // z 1, centred at (640, 635) (the text at 645).
    void buildTitle(engine::Node* scene, const Title& title);
    // The title step of the tick: the title shrinks to its size on the scene's first frames
    // (phase 0 becomes 1 and the light shows), the light turns one degree a frame.
    void titleStep(int& phase);
    // The flash over the scene (z 999), fading by 10 a frame.
    void buildFlash(engine::Node* scene);
    void flashStep();

    // The tip panel (z 12), its heading, its three texts and the row cover (z 100), all shifted
    // by tipOffsetX; hidden unless shown.
    void buildTips(engine::Node* scene, int offsetX, bool shown);
    // The tip row 1..3 under a design point (x less the x-offset), 0 for none.
    int tipRowAt(float x, float y) const;
    void pressTip(int row);
    void followTip(int row, float x, float y);
    void hideTipCover();

    // The tips' first and third ways out, with the lobby music and the button sound: the
    // equipment screen (gearbackbuttononoff 1: it leaves through request 55 to the town) and the
    // gacha hall (gameovermovecnt 2: it leaves the same way).
    static void openGearScreen();
    static void openGachaHall();

    // A bottom button: the picture (anchor (0, 0)) with its label at (101, 37), 26 pt, (235, 235,
    // 235), shadowed.
    static engine::Sprite* labelledButton(engine::Node* scene, const std::string& picture, const std::string& textKey,
                                          float x, float y, engine::Label*& label);

    engine::Sprite* titleImage = nullptr;
    engine::Label* titleText = nullptr;
    engine::Sprite* light = nullptr;
    engine::Sprite* flash = nullptr;
    engine::Sprite* tipPanel = nullptr;
    engine::Sprite* tipCover = nullptr;
    float titleScale = 1.f;
    int lightAngle = 0;
    int flashOpacity = 255;
    int tipOffsetX = 0;
};
