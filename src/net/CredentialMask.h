#pragma once

#include <string>
#include <string_view>

// Hides credentials in text that is about to be logged: the values of "phone_key",
// "googleloginuid", "inapp1", "inapp2", "purchaseToken", "access_token", "googlekey" and the login stamp
// ("uniid" sent, "unitime" received) become a fixed mask, the keys stay. It understands both
// shapes the game logs: form bodies (key=value&...) and JSON replies ("key": "value" or "key": 123).
class CredentialMask final {
public:
    static constexpr std::string_view kMask = "********";

    static std::string apply(std::string_view text);
    // Whether a key names a credential.
    static bool isCredentialKey(std::string_view key);
};
