#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "net/CouponGrantTarget.h"
#include "net/LobbyPlatformTarget.h"
#include "net/PurchasePopupTarget.h"

// Screens as the platform facade sees them, registered the way the screens register: each
// records what the facade called on it.

// The settings popup (GameManager::liveSettingPopup).
class SettingsReceiver final : public engine::Node, public CouponGrantTarget {};

// A lobby scene (GameManager::liveMainScene, liveGuildScene).
class LobbyReceiver final : public engine::Node, public LobbyPlatformTarget {
public:
    void startPurchase(const std::string& product) override { purchases.push_back(product); }
    void requestDiaFromServer() override { ++grants; }
    std::vector<std::string> purchases;
    int grants = 0;
};

// The purchase popup (GameManager::liveDiaOkPopup).
class PopupReceiver final : public engine::Node, public PurchasePopupTarget {
public:
    void startPurchase(const std::string& payload) override { payloads.push_back(payload); }
    void requestDiaFromServer() override { ++grants; }
    void inappfalFunction() override { ++failedPurchases; }
    void platformCallFailed() override { ++failedCalls; }
    std::vector<std::string> payloads;
    int grants = 0;
    int failedPurchases = 0;
    int failedCalls = 0;
};

// A receiver made as the engine makes nodes, owned by the test.
template <class T>
engine::RefPtr<T> makeReceiver() {
    engine::RefPtr<T> node(new T());
    node->release();
    return node;
}
