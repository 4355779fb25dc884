#pragma once

#include <string>

// The part of the purchase popup (DiaOkPopup) that the platform facade's payload and
// verification replies call. The popup derives from it and registers itself in
// GameManager::liveDiaOkPopup while it is open (its destructor clears the pointer); the replies
// find it there through dynamic_cast and call nothing while no popup is registered.
class PurchasePopupTarget {
public:
    virtual ~PurchasePopupTarget() = default;

    // The developer payload has arrived (empty when the platform gave none): start the store
    // purchase with it.
    virtual void startPurchase(const std::string& payload) = 0;
    // The platform verified the purchase: ask the game server for the grant (request 61).
    virtual void requestDiaFromServer() = 0;
    // The platform refused an iOS purchase, or its receipt was unusable: mark it failed.
    virtual void inappfalFunction() = 0;
    // A payload request failed, or a Google Play or OneStore verification was refused or lost:
    // nothing else follows from the facade, so a popup that waits for one of them ends its wait
    // here. The purchase itself stays as the store left it.
    virtual void platformCallFailed() {}
};
