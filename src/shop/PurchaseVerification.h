#pragma once

#include <string>

#include <json/value.h>

// The texts with which a store's purchase record goes to the publisher platform for
// verification, one per store market. Values are written by a JSON writer (escaped, no length
// bound); the members stand in the order the platform reads them, without white space.
class PurchaseVerification final {
public:
    // The store's purchase record ("getIAP_Buy"): a JSON object, or one of the store's words.
    struct Record {
        std::string text;
        Json::Value fields;     // the parsed object; null when the text is not a JSON object
        bool isObject = false;

        static Record read(const std::string& text);
        // The store's last purchase record, from the activity's "getIAP_Buy" (empty text when
        // the activity has no such method).
        static Record fromStore();
        // A text member of the object; empty when missing or of another type.
        std::string textOf(const char* key) const;
        // "purchaseTime" as a whole number without decimals; "0" when it is not a number.
        std::string wholeNumberOf(const char* key) const;
    };

    // "%c%d": the letter of the game-server number (1 gives "a") and the user index.
    static std::string platformUserId(int serverNumber, int userIndex);

    // Google Play: {"userId":..,"itemId":n,"price":n,"purchaseData":<the record as it stands>}.
    // Empty when the record is not a JSON object: nothing else may be spliced into the text.
    static std::string googlePlayText(const std::string& userId, int index, int price, const Record& record);

    // ONE store: {"purchaseData":{"item_id":..,"price":..,"user_id":..,"developerPayLoad":..,
    // "create_time":..,"verify_time":..,"order_id":..,"purchaseType":..,"product_id":..}}, every
    // value a JSON string; the purchase type is "array" for a sandbox purchase, else "Real".
    static std::string oneStoreText(const std::string& userId, int index, int price, const Record& record);

    PurchaseVerification() = delete;
};
