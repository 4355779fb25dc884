#pragma once

#include "engine/base/CreateNode.h"
#include "ui/TwoButtonPopup.h"

// "Review the game?": the shared battle result opens it after 15 counted wins while the player
// has declined at most twice. Reviewing opens the game's page in the store the build sells
// through and ends the prompting (reviewcnt 999); declining starts the count again and records
// the decline; the back key closes it and changes neither count.
class ReviewPopup final : public TwoButtonPopup {
public:
    ENGINE_CREATE_FUNC(ReviewPopup)

    ReviewPopup() { setName("ReviewPopup"); }
    ~ReviewPopup() override;

    const char* getTypeName() const override { return "ReviewPopup"; }

protected:
    const char* titleKey() const override { return "globalstr884"; }
    void buildBody() override;
    void confirmAction() override;
    void declineAction() override;
};
