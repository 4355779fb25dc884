/*
 * Reads the store's purchase record and writes the JSON texts by which a purchase is verified. A
 * Record keeps the text as received beside its parsed fields, and its getters fall back to an
 * empty text or "0" instead of failing. The Google Play text passes the record on whole, while the
 * ONE store text is put together from single fields.
 */
#include "shop/PurchaseVerification.h"

#include <cmath>
#include <memory>
#include <utility>

#include <json/reader.h>

#include "core/HostActivity.h"
#include "host/JavaBridge.h"
#include "net/PlatformJsonWriter.h"

// The text is kept even when it does not parse; isObject tells whether the fields may be used.
// With failIfExtra, anything but blanks or comments after the JSON value makes the whole record
// unreadable.
PurchaseVerification::Record PurchaseVerification::Record::read(const std::string& text) {
    Record record;
    record.text = text;
    Json::CharReaderBuilder builder;
    builder["failIfExtra"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string errors;
    if (!text.empty() && reader->parse(text.data(), text.data() + text.size(), &parsed, &errors) && parsed.isObject()) {
        record.fields = std::move(parsed);
        record.isObject = true;
    }
    return record;
}

PurchaseVerification::Record PurchaseVerification::Record::fromStore() {
    return read(host::JavaBridge::getInstance().callStaticString(HostActivity::kClassName, "getIAP_Buy",
                                                                  "()Ljava/lang/String;"));
}

// A missing key and a value that is not a string both give an empty text, so a caller cannot tell
// them apart.
std::string PurchaseVerification::Record::textOf(const char* key) const {
    if (!isObject) return {};
    const Json::Value& value = fields[key];
    return value.isString() ? value.asString() : std::string();
}

std::string PurchaseVerification::Record::wholeNumberOf(const char* key) const {
    if (!isObject) return "0";
    const Json::Value& value = fields[key];
    if (value.isInt64()) return std::to_string(value.asInt64());
    if (value.isUInt64()) return std::to_string(value.asUInt64());
    // Reached by fractions and by numbers too large for the integer forms: 12.7 gives "12". The
    // bound lies just under the largest long long, which keeps the cast defined. A number written
    // as a string gives "0".
    if (value.isDouble()) {
        const double number = std::trunc(value.asDouble());
        if (std::isfinite(number) && std::fabs(number) < 9.0e18) return std::to_string(static_cast<long long>(number));
    }
    return "0";
}

std::string PurchaseVerification::platformUserId(int serverNumber, int userIndex) {
    // Server 1 becomes the letter a and server 26 the letter z, so user 25 on server 1 is "a25".
    // Numbers outside 1 to 26 give no lowercase letter.
    std::string id(1, static_cast<char>(serverNumber + 96));
    id += std::to_string(userIndex);
    return id;
}

std::string PurchaseVerification::googlePlayText(const std::string& userId, int index, int price, const Record& record) {
    // An empty result means there is no usable record. The check also guards the raw insertion
    // below, which takes the received text unquoted and would break the JSON if that text were not
    // an object.
    if (!record.isObject) return {};
    return PlatformJsonWriter(",")
        .text("userId", userId)
        .number("itemId", index)
        .number("price", price)
        .raw("purchaseData", record.text)
        .str();
}

// Does not stop at an unreadable record: its text fields come out empty, the time as "0" and the
// purchase type as "Real". Numbers are written as strings here, so index 7 becomes "7".
std::string PurchaseVerification::oneStoreText(const std::string& userId, int index, int price, const Record& record) {
    const std::string time = record.wholeNumberOf("purchaseTime");
    const bool sandbox = record.textOf("purchaseId").find("SANDBOX") != std::string::npos;
    const std::string purchase = PlatformJsonWriter(",")
                                     .text("item_id", std::to_string(index))
                                     .text("price", std::to_string(price))
                                     .text("user_id", userId)
                                     .text("developerPayLoad", record.textOf("developerPayload"))
                                     .text("create_time", time)
                                     .text("verify_time", time)
                                     .text("order_id", record.textOf("orderId"))
                                     .text("purchaseType", sandbox ? "array" : "Real")
                                     .text("product_id", record.textOf("productId"))
                                     .str();
    // Inserted raw, so the purchase is a nested object and not a quoted string.
    return PlatformJsonWriter(",").raw("purchaseData", purchase).str();
}
