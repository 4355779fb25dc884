#include "net/ZelOrvelRest.h"

#include "net/ZelOrvelCrypto.h"

namespace Orvel {

ZelOrvelRest* ZelOrvelRest::_instance = nullptr;

ZelOrvelRest* ZelOrvelRest::getInstance() {
    if (_instance == nullptr) {
        _instance = new ZelOrvelRest();
        _instance->init();
    }
    return _instance;
}

void ZelOrvelRest::destroyInstance() {
    delete _instance;
    _instance = nullptr;
}

ZelOrvelRest::ZelOrvelRest() : m_self(std::make_shared<ZelOrvelRest*>(this)) {}

ZelOrvelRest::~ZelOrvelRest() = default;

std::string ZelOrvelRest::requestUrl() { return {}; }
std::string ZelOrvelRest::serviceName() { return {}; }
std::string ZelOrvelRest::cryptoKey() { return {}; }

void ZelOrvelRest::init() {}

// Until the client is built every call ends on its failure road at once.
bool ZelOrvelRest::requestToFunction(const std::string&, const std::string&, Callback callback) {
    if (callback) callback(false, kFailureText);
    return false;
}

engine::RefPtr<engine::HttpRequest> ZelOrvelRest::getHttpRequest(const std::string&, const std::string&) {
    return nullptr;
}

void ZelOrvelRest::responseFromOrvel(engine::HttpClient*, engine::HttpResponse*) {}

std::string ZelOrvelRest::getResponseDataWithDecrypt(const std::string&) const { return {}; }

std::string ZelOrvelRest::qURLencode(const char*, std::size_t) { return {}; }

}  // namespace Orvel
