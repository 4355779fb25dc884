#pragma once

#include <string>

#include "contents/DrahellHub.h"

// The hub of hell training (ContentsType 5): its entry asks the server (request 5 with the
// content code 5), counts the entry down, preloads the battle behind the loading overlay, fades
// to black and starts the hell battle. The town opens it after the player's hell rank (request
// 42) at (0, 0), z-order 99999.
class HellPopup final : public DrahellHub {
public:
    static const HubTwin kTwin;

    static HellPopup* create();

    HellPopup() : DrahellHub(kTwin) {}
    const char* getTypeName() const override { return "HellPopup"; }

    // Writes a number with thousands separators into textBuffer.
    void numbercommaFunction(int value);
    // Replaces the running scene with the hell battle.
    void goToHellScene();

    std::string textBuffer;

protected:
    void enter() override;
    std::string bestText() override;
    void ownAnswers() override;
};
