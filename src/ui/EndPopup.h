#pragma once

#include "engine/base/CreateNode.h"
#include "ui/TwoButtonPopup.h"

// "Quit the game?": the title scene and the lobby open it from the back key. Confirming ends
// the app; the left button and the back key return to the screen. Its openers are not shifted
// by the wide-screen offset, so the dialog adds it to its panel itself.
class EndPopup final : public TwoButtonPopup {
public:
    ENGINE_CREATE_FUNC(EndPopup)

    EndPopup() = default;
    ~EndPopup() override;

    const char* getTypeName() const override { return "EndPopup"; }

protected:
    int panelShift() const override;
    void buildBody() override;
    void confirmAction() override;
};
