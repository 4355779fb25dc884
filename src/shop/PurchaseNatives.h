#pragma once

#include <string>

// The natives of the store purchase that the host activity "org/lumenkit/cpp/AppActivity"
// calls. The bridge runs them on the main thread at the next frame; they record what the store
// reports, or call the purchase popup that waits (GameManager::liveDiaOkPopup), and never block.
// The video natives are the lobby's (LobbyNatives), which hand context 0 to the popup.
class PurchaseNatives final {
public:
    // Makes the natives known to the bridge (the start entry does it once).
    static void define();

    PurchaseNatives() = delete;
};

// The result of the store purchase the popup started: 1 paid (the receipts are fetched and the
// purchase verified), 96 to 99 the store's failures; any other code is a failure nobody would
// act on and is kept as 99.
extern "C" void Java_org_lumenkit_cpp_AppActivity_givediaFunction(int code);
// A Google Play purchase paid but not granted, reported at start-up: its record's token is kept
// for the grant that the lobby asks for.
extern "C" void Java_org_lumenkit_cpp_AppActivity_givediaForStartConsumeFunction(const std::string& product);
// The same for the ONE store: the product text first, the purchase token second.
extern "C" void Java_org_lumenkit_cpp_AppActivity_givediaForStartOneStoreConsumeFunction(const std::string& product,
                                                                                        const std::string& token);
// Kept for the activity, which calls them; they keep nothing.
extern "C" void Java_org_lumenkit_cpp_AppActivity_getPayLoadProm(const std::string& payload);
extern "C" void Java_org_lumenkit_cpp_AppActivity_getVerifyGooglePointData();
