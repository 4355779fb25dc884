#include "shop/PurchaseVerification.h"

#include <cmath>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <json/reader.h>
#include <json/writer.h>

namespace {

// One JSON string, escaped.
std::string quoted(const std::string& text) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, Json::Value(text));
}

// An object of members written in the order given; each value is already JSON.
std::string object(const std::vector<std::pair<std::string_view, std::string>>& members) {
    std::string out = "{";
    for (const auto& [key, value] : members) {
        if (out.size() > 1) out += ',';
        out += quoted(std::string(key));
        out += ':';
        out += value;
    }
    out += '}';
    return out;
}

}  // namespace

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
    if (value.isDouble()) {
        const double number = std::trunc(value.asDouble());
        if (std::isfinite(number) && std::fabs(number) < 9.0e18) return std::to_string(static_cast<long long>(number));
    }
    return "0";
}

std::string PurchaseVerification::platformUserId(int serverNumber, int userIndex) {
    std::string id(1, static_cast<char>(serverNumber + 96));
    id += std::to_string(userIndex);
    return id;
}

std::string PurchaseVerification::googlePlayText(const std::string& userId, int index, int price, const Record& record) {
    if (!record.isObject) return {};
    return object({{"userId", quoted(userId)},
                   {"itemId", std::to_string(index)},
                   {"price", std::to_string(price)},
                   {"purchaseData", record.text}});
}

std::string PurchaseVerification::oneStoreText(const std::string& userId, int index, int price, const Record& record) {
    const std::string time = quoted(record.wholeNumberOf("purchaseTime"));
    const bool sandbox = record.textOf("purchaseId").find("SANDBOX") != std::string::npos;
    const std::string purchase = object({{"item_id", quoted(std::to_string(index))},
                                         {"price", quoted(std::to_string(price))},
                                         {"user_id", quoted(userId)},
                                         {"developerPayLoad", quoted(record.textOf("developerPayload"))},
                                         {"create_time", time},
                                         {"verify_time", time},
                                         {"order_id", quoted(record.textOf("orderId"))},
                                         {"purchaseType", quoted(sandbox ? "array" : "Real")},
                                         {"product_id", quoted(record.textOf("productId"))}});
    return object({{"purchaseData", purchase}});
}
