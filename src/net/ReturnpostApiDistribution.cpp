// The distribution server's two pages: the version check and the server list.
#include <cstring>

#include "core/GameManager.h"
#include "engine/network/HttpResponse.h"
#include "engine/storage/SettingsStore.h"
#include "net/NumberedKey.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

constexpr int kServerSlots = 30;

// The server list: the slots of the last element read and the codes counted by band.
struct ServerCodes {
    int elements = 0;
    int slots[kServerSlots] = {};
    int counts[3] = {};
};

// The list's reader proper; it touches nothing shared, so it also runs off the frame.
bool readServerCodes(const ServerReply& reply, ServerCodes& codes) {
    if (!reply.valid()) return false;
    for (int e = 0; e < reply.size(); ++e) {
        const Json::Value& element = reply.objectAt(e);
        for (int j = 0; j < kServerSlots; ++j) {
            const int code = ServerReply::intOf(element, NumberedKey("server", j + 1, false));
            codes.slots[j] = code;
            const int band = code % 100;
            if (code >= 1 && code <= 9) {
                ++codes.counts[0];
            } else if (band >= 10 && band <= 19) {
                ++codes.counts[1];
            } else if (band >= 20 && band <= 29) {
                ++codes.counts[2];
            }
        }
        ++codes.elements;
    }
    return true;
}

using ServerCodesReading = ValueReading<ServerCodes, &readServerCodes>;

// Every element overwrites the slots, so a list without elements leaves them as they were.
void take(ReturnpostApi& api, const ServerCodes& codes) {
    if (codes.elements > 0) std::memcpy(api.serverCodeSlot, codes.slots, sizeof api.serverCodeSlot);
    std::memcpy(api.serverCodeCount, codes.counts, sizeof api.serverCodeCount);
}

}  // namespace

void ReturnpostApi::versionpostRequest() {
    requestData("", "", &ReturnpostApi::versionpostRequestCompleted, false, true, false, false);
}

bool ReturnpostApi::versionParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    const Json::Value& head = reply.at(0);
    // Without its lowest allowed build the reply cannot open the update gate.
    if (!head.isObject() || ServerReply::member(head, "version0").isNull()) return false;
    versionValue[0] = ServerReply::intOf(head, "version0");
    versionValue[1] = ServerReply::intOf(head, "version1");
    versionValue[2] = ServerReply::intOf(head, "ios_version");
    versionValue[3] = ServerReply::intOf(head, "android_version");
    return true;
}

void ReturnpostApi::versionpostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::versionParseJson)) return;
    data.setserverversion(0, versionValue[0]);
    data.setserverversion(2, versionValue[2]);
    data.setserverversion(3, versionValue[3]);
    const GameManager* manager = GameManager::getInstance();
    if (manager->testServer || manager->testServerList || manager->developerBuild) {
        data.setserverversion(0, 30);
    }
    ServerWait::countReply();
}

void ReturnpostApi::servercodepostRequest() {
    requestData("", "", &ReturnpostApi::servercodepostRequestCompleted, false, false, true, false,
                &ServerCodesReading::reader);
}

bool ReturnpostApi::servercodeParseJson(const std::string& body) {
    ServerCodes codes;
    if (!readServerCodes(ServerReply::parse(body), codes)) return false;
    take(*this, codes);
    return true;
}

void ReturnpostApi::servercodepostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response)) return;
    data.setwhatserverloading(54);
    // Read where the reply was prepared, or here when it was not.
    ServerCodes codes;
    if (!ServerCodesReading::readBody(*response, codes)) {
        ServerWait::failReply();
        return;
    }
    take(*this, codes);
    GameManager* manager = GameManager::getInstance();
    for (int i = 0; i < 3; ++i) manager->serverCode[i] = serverCodeCount[i];
    for (int j = 0; j < kServerSlots; ++j) data.setservercode(j, serverCodeSlot[j]);
    ServerWait::countReply();
    engine::SettingsStore::getInstance().flush();
}
