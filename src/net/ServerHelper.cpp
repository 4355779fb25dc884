/*
 * Creates and releases the one platform facade and supplies the plumbing its operations share. A
 * call leaves through send or sendOutcome, which bind a reply method to the facade; the answer
 * comes back as a success flag and a text, replyDictionary opens it, and the Get...FromDictionary
 * readers take single values out. Beside that path stand the account id, number conversions and
 * the text bridges into the Java activity.
 */
#include "net/ServerHelper.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/Saturate.h"
#include "core/TableLoader.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/DoubleObject.h"
#include "engine/base/Log.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/JsonConverter.h"
#include "host/JavaBridge.h"
#include "net/PlatformOutcome.h"
#include "net/ZelOrvelRest.h"

namespace {

constexpr const char* kDefaultPageServer = "https://www.thornveil.example/";
// JNI signatures: the getter takes nothing and returns an Object, a text bridge takes one String
// and returns one. They must match the Java declarations exactly, or bridgeText finds no method
// and answers with the empty text.
constexpr const char* kObjectGetter = "()Ljava/lang/Object;";
constexpr const char* kTextBridge = "(Ljava/lang/String;)Ljava/lang/String;";

}  // namespace

ServerHelper* ServerHelper::pServerHelperInstance_ = nullptr;

ServerHelper* ServerHelper::getInstance() {
    if (pServerHelperInstance_ == nullptr) pServerHelperInstance_ = new ServerHelper();
    return pServerHelperInstance_;
}

void ServerHelper::destroyInstance() {
    ServerHelper* facade = pServerHelperInstance_;
    // Cleared before the release, so the pointer never names a freed object. A reply still waiting
    // holds its own reference, and the facade then lives on until that reply has run.
    pServerHelperInstance_ = nullptr;
    if (facade != nullptr) facade->release();
}

ServerHelper::ServerHelper() {
    engine::DeploymentSettings& settings = engine::DeploymentSettings::getInstance();
    // The built-in address is registered only when the key has no value, so a deployment's own
    // setting wins. The address is read once, here; a later change of the setting does not reach
    // this facade.
    if (!settings.has(kPageServerSetting)) settings.registerDefault(std::string(kPageServerSetting), kDefaultPageServer);
    pageServerAddress = settings.getString(kPageServerSetting);
}

ServerHelper::~ServerHelper() {
    // An old facade may be freed late, by its last reply, after getInstance has already made a new
    // one. The comparison keeps it from clearing the pointer to its successor.
    if (pServerHelperInstance_ == this) pServerHelperInstance_ = nullptr;
}

bool ServerHelper::send(const char* function, const std::string& json, ReplyMethod reply) {
    // The callback keeps the facade alive until its reply has run.
    engine::RefPtr<ServerHelper> self(this);
    return Orvel::ZelOrvelRest::getInstance()->requestToFunction(
        function, json, [self, reply](bool ok, const std::string& text) { ((*self).*reply)(ok, text); });
}

bool ServerHelper::sendOutcome(const char* function, const std::string& json, OutcomeMethod reply) {
    engine::RefPtr<ServerHelper> self(this);
    return Orvel::ZelOrvelRest::getInstance()->requestOutcome(
        function, json, [self, reply](bool ok, const std::string& text, const Orvel::PlatformOutcome& outcome) {
            ((*self).*reply)(ok, text, outcome);
        });
}

engine::Dictionary* ServerHelper::replyDictionary(bool ok, const std::string& reply, const char* method) {
    // On a failed call the text is not parsed at all. Both failures return null, so a reply method
    // needs one check, and the log line tells them apart.
    if (!ok) {
        logUnread(method, ok, reply.size());
        return nullptr;
    }
    engine::Dictionary* dictionary = engine::JsonConverter::dictionaryFromText(reply);
    if (dictionary == nullptr) logUnread(method, ok, reply.size());
    return dictionary;
}

void ServerHelper::logUnread(const char* method, bool ok, std::size_t bytes) {
    if (!ok) {
        engine::log("%s: failed", method);
    } else {
        engine::log("%s: the reply is no JSON object (%zu bytes)", method, bytes);
    }
}

std::string ServerHelper::GetUserId() {
    const SaveData data;
    // The letter wraps like the character it is; the sum is taken unsigned so it cannot overflow.
    const auto letter = static_cast<unsigned char>((96u + static_cast<unsigned>(data.getrealphoneservercnt())) & 0xFFu);
    // One letter, at most 11 characters of a 32-bit int with its sign and the closing zero make
    // 13, so 24 leaves room.
    char id[24];
    std::snprintf(id, sizeof id, "%c%d", static_cast<char>(letter), GameManager::getInstance()->accessIndex);
    return id;
}

bool ServerHelper::isInternetConnected() { return internetConnected; }

std::string ServerHelper::bridgeText(const char* method, const std::string& text) {
    host::JavaBridge& bridge = host::JavaBridge::getInstance();
    // Each step is looked up before it is called: the static getter first, then the bridge on the
    // class of the activity actually returned. A caller cannot tell a missing bridge from one that
    // returned empty text.
    if (!bridge.hasStatic(activityClassPath, activityGetterName, kObjectGetter)) return {};
    const std::shared_ptr<host::JavaObject> activity =
        bridge.callStaticObject(activityClassPath, activityGetterName, kObjectGetter);
    if (!activity || !bridge.hasInstance(activity->getClassName(), method, kTextBridge)) return {};
    return bridge.callStringMethod(activity, method, kTextBridge, text);
}

std::string ServerHelper::Encode_data(const std::string& text) { return bridgeText("Encode_data", text); }

std::string ServerHelper::Decode_data(const std::string& text) { return bridgeText("Decode_data", text); }

int ServerHelper::StringToInt(const std::string& text) {
    // atoi's reading, held to the int range instead of overflowing.
    return Saturate::into(std::strtoll(text.c_str(), nullptr, 10));
}

double ServerHelper::StringToDouble(const std::string& text) { return std::atof(text.c_str()); }

std::string ServerHelper::GetCrossImagePath() {
    if (!crossImagePath.empty() && engine::FileUtils::getInstance().isFileExist(crossImagePath)) return crossImagePath;
    return "HelloWorld.png";
}

void ServerHelper::GetCrossDownImage(const std::string&) {}

void ServerHelper::GetUserIdFromOS() {}

bool ServerHelper::GetBoolFromDictionary(const std::string& key, engine::Dictionary* dictionary) {
    return TableLoader::readBool(dictionary, key);
}

int ServerHelper::GetIntFromDictionary(const std::string& key, engine::Dictionary* dictionary) {
    engine::Ref* value = dictionary ? dictionary->objectForKey(key) : nullptr;
    // A number stored as a double is reported to noteIntRange with its full value, before readInt
    // narrows it. A null dictionary or a missing key fails the cast and skips this.
    if (auto* real = dynamic_cast<engine::DoubleObject*>(value)) {
        Orvel::PlatformOutcome::noteIntRange(key, real->getValue());
    }
    return TableLoader::readInt(dictionary, key);
}

double ServerHelper::GetDoubleFromDictionary(const std::string& key, engine::Dictionary* dictionary) {
    return TableLoader::readDouble(dictionary, key);
}

engine::Array* ServerHelper::GetArrayFromDictionary(const std::string& key, engine::Dictionary* dictionary) {
    // A value of another type counts as missing too. The array gets no extra reference here, so a
    // caller that outlives the dictionary must retain it.
    auto* array = dynamic_cast<engine::Array*>(dictionary ? dictionary->objectForKey(key) : nullptr);
    if (array == nullptr) engine::log("return 0");
    return array;
}

std::size_t curlCallback(void* data, std::size_t size, std::size_t count, FILE* file) {
    if (data == nullptr || file == nullptr) return 0;
    // The result counts items, not bytes; the two agree when size is 1, which is what libcurl
    // passes to a write callback.
    return std::fwrite(data, size, count, file);
}
