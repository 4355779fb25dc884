#include "net/ServerHelper.h"

#include <cstdlib>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"

ServerHelper* ServerHelper::pServerHelperInstance_ = nullptr;

ServerHelper* ServerHelper::getInstance() {
    if (pServerHelperInstance_ == nullptr) pServerHelperInstance_ = new ServerHelper();
    return pServerHelperInstance_;
}

ServerHelper::ServerHelper() = default;

ServerHelper::~ServerHelper() {
    if (pServerHelperInstance_ == this) pServerHelperInstance_ = nullptr;
}

// Until the platform calls are built every call ends on its failure road: nothing is sent, the
// verifications answer false.
void ServerHelper::ConfirmCouponFromOrvel(const std::string&) {}
void ServerHelper::onConfirmCouponFromOrvel(bool, const std::string&) {}
void ServerHelper::GetBanUserFromOrvel() {}
void ServerHelper::OnBanUserFromOrvel(bool, const std::string&) {}
void ServerHelper::GetDataFromOrvel(bool) {}
void ServerHelper::onGetDataFromOrvelF(bool, const std::string&) {}
void ServerHelper::onGetDataFromOrvel(bool, const std::string&) {}
void ServerHelper::GetCurrentServerTime() {}
void ServerHelper::onGetCurrentTime(bool, const std::string&) {}
void ServerHelper::SetDataToOrvel(bool) {}
void ServerHelper::onSetDataToOrvel(bool, const std::string&) {}
void ServerHelper::onSetDataToOrvelNotPopup(bool, const std::string&) {}
std::string ServerHelper::GetUserId() { return {}; }
bool ServerHelper::isInternetConnected() { return internetConnected; }
std::string ServerHelper::Encode_data(const std::string&) { return {}; }
std::string ServerHelper::Decode_data(const std::string&) { return {}; }
int ServerHelper::StringToInt(const std::string& text) { return std::atoi(text.c_str()); }
double ServerHelper::StringToDouble(const std::string& text) { return std::atof(text.c_str()); }
std::string ServerHelper::GetCrossImagePath() { return "HelloWorld.png"; }
void ServerHelper::GetCrossDownImage(const std::string&) {}
void ServerHelper::GetUserIdFromOS() {}
bool ServerHelper::GetBoolFromDictionary(const std::string&, engine::Dictionary*) { return false; }
int ServerHelper::GetIntFromDictionary(const std::string&, engine::Dictionary*) { return -1; }
double ServerHelper::GetDoubleFromDictionary(const std::string&, engine::Dictionary*) { return 0.0; }
engine::Array* ServerHelper::GetArrayFromDictionary(const std::string&, engine::Dictionary*) { return nullptr; }

void ServerHelper::GetPayLoadForGoogle(int, int) {}
void ServerHelper::GetPayLoadForGooglePoint(int, int) {}
bool ServerHelper::verifyGooglePoint(const std::string&) { return false; }
bool ServerHelper::VerifyGooglePlayFromOrvel(const std::string&) { return false; }
bool ServerHelper::VerifyOneStoreFromOrvel(const std::string&) { return false; }
bool ServerHelper::VerifyGooglePlayPointFromOrvel(const std::string&, int, int) { return false; }
bool ServerHelper::VerifyiOSFromOrvel(int, const std::string&) { return false; }
void ServerHelper::onGetPayLoadFromOrvel(bool, const std::string&) {}
void ServerHelper::onGetPayLoadFromOrvelPoint(bool, const std::string&) {}
void ServerHelper::onVerifyGooglePlayFromOrvel(bool, const std::string&) {}
void ServerHelper::onVerifyOneStoreFromOrvel(bool, const std::string&) {}
void ServerHelper::onVerifyGooglePlayPointFromOrvel(bool, const std::string&) {}
void ServerHelper::onVerifyiOSFromOrvel(bool, const std::string&) {}

void ServerHelper::GetItemFromOrvel() {}
void ServerHelper::deleteItem(const std::string&) {}
void ServerHelper::SendItemToOrvel(const std::string&, const std::string&, const std::string&, const std::string&) {}
void ServerHelper::onGetItemFromOrvel(bool, const std::string&) {}
void ServerHelper::onDeleteMailComplete(bool, const std::string&) {}
void ServerHelper::onSendItemToOrvel(bool, const std::string&) {}
void ServerHelper::onGetItemResult(bool, const std::string&) {}
void ServerHelper::onGet10GemResult(bool, const std::string&) {}
void ServerHelper::onGetShopInappResult(bool, const std::string&) {}

void ServerHelper::InsertUserData() {}
void ServerHelper::CheckName(const std::string&, const std::string&) {}
void ServerHelper::GetEnemmyFromServer(int, int, bool) {}
void ServerHelper::GetRaceWarTimeAndDestroy() {}
void ServerHelper::InsertRaceWarResult(int, int) {}
void ServerHelper::GetRewardFromRaceWar(int) {}
void ServerHelper::GetResultFromRaceWar(int) {}
void ServerHelper::GetResultFromRaceWar2(int) {}
void ServerHelper::DeleteTempIdData(const std::string&) {}
void ServerHelper::RequestServer(const std::string&, const std::string&, const std::string&) {}
void ServerHelper::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse*) {}
void ServerHelper::ControllServerData(const std::string&, long, const std::string&) {}

std::size_t curlCallback(void* data, std::size_t size, std::size_t count, FILE* file) {
    if (data == nullptr || file == nullptr) return 0;
    return std::fwrite(data, size, count, file);
}
