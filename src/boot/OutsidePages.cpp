/*
 * Builds the addresses of the outside pages from the deployment settings and hands them to the
 * platform. Page methods that need a setting read it through one helper, which registers the
 * defaults on first need, so callers need not do it beforehand; the community page comes from
 * ServerAddresses instead.
 */
#include "boot/OutsidePages.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/config/DeploymentSettings.h"
#include "net/ServerAddresses.h"

void OutsidePages::registerDefaults() {
    engine::DeploymentSettings::getInstance().registerDefaults({
        {kGooglePlayPage, "https://play.google.com/store/apps/details?id=com.thornveil.example"},
        {kOneStorePage, "https://onestore.example/apps/thornveil"},
        {kNoticeHost, "https://notice.thornveil.example/"},
        {kChannelPage, "https://video.example/thornveil?sub_confirmation=1"},
        {kTermsHost, "https://terms.thornveil.example/"},
    });
}

std::string OutsidePages::setting(std::string_view key) {
    engine::DeploymentSettings& settings = engine::DeploymentSettings::getInstance();
    // One missing key registers the whole set of defaults before the value is read.
    if (!settings.has(key)) registerDefaults();
    return settings.getString(key);
}

std::string OutsidePages::googlePlayPage() { return setting(kGooglePlayPage); }

std::string OutsidePages::oneStorePage() { return setting(kOneStorePage); }

std::string OutsidePages::storePage(int marketCode) { return marketCode == 1 ? googlePlayPage() : oneStorePage(); }

std::string OutsidePages::communityPage() { return ServerAddresses::communityPage(); }

// The host is joined without a separator, so its setting must end in "/"; language 8 adds
// "webview.php?lang=8".
std::string OutsidePages::noticePage(int lang) { return setting(kNoticeHost) + "webview.php?lang=" + std::to_string(lang); }

std::string OutsidePages::channelPage() { return setting(kChannelPage); }

std::string OutsidePages::termsPage(int language) {
    return setting(kTermsHost) + (language == 8 ? "privacy_kr.html" : "terms_en.html");
}

void OutsidePages::open(const std::string& address) {
    // Without a "?" find gives npos and substr keeps the whole address. Only the log is shortened:
    // the query still goes to openURL.
    const std::string shown = address.substr(0, address.find('?'));
    engine::log("!!!! open url : %s", shown.c_str());
    engine::Application::openURL(address);
}
