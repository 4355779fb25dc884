#pragma once

#include <string>
#include <string_view>

// The pages outside the game that the boot screens open, read from the deployment settings with
// the game's built-in values as defaults.
class OutsidePages final {
public:
    static constexpr std::string_view kGooglePlayPage = "page.store.googleplay";
    static constexpr std::string_view kOneStorePage = "page.store.onestore";
    // The publisher's notice host; the notice page is this + "webview.php?lang=N".
    static constexpr std::string_view kNoticeHost = "page.notice.host";
    static constexpr std::string_view kChannelPage = "page.channel.subscribe";
    // The publisher's terms site (ends in "/"), which holds the terms pages of the settings.
    static constexpr std::string_view kTermsHost = "page.terms.host";

    static void registerDefaults();

    static std::string googlePlayPage();
    static std::string oneStorePage();
    // The store page of the build's market: Google Play for market 1, the ONE store otherwise.
    static std::string storePage(int marketCode);
    static std::string communityPage();
    static std::string noticePage(int lang);
    static std::string channelPage();
    // The Korean privacy page for Korean (language 8), the English terms page otherwise.
    static std::string termsPage(int language);

    // Asks the platform to open the address outside the game (logged without its query).
    static void open(const std::string& address);

private:
    static std::string setting(std::string_view key);
};
