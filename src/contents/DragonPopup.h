#pragma once

#include <string>

#include "contents/DrahellHub.h"

// The hub of the dragon raid (ContentsType 3): its entry opens the grade picker
// (DragonChoosePopup), which asks for the entry and starts the raid battle. In the cross-server
// town it plays the cross-server raid instead: its tickets, two buys at 100 diamonds (135), the
// cross-server ranking (132) and the start (145), which replaces the running scene with the raid
// battle at grade 100 at once. The town opens it after the player's raid rank (request 41) at
// (0, 0), z-order 99999; the guild hub after the cross-server raid information (144) too.
class DragonPopup final : public DrahellHub {
public:
    static const HubTwin kTwin;
    // The grade and the title of the cross-server raid.
    static constexpr int kWorldGrade = 100;
    static constexpr const char* kWorldTitle = "globalstr2063";

    static DragonPopup* create();

    DragonPopup() : DrahellHub(kTwin) {}
    const char* getTypeName() const override { return "DragonPopup"; }

protected:
    void enter() override;
    std::string bestText() override;
    void ownAnswers() override;
};
