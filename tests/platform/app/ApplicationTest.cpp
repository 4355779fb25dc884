/*
 * Drives the application object as a host would, through launch, background and foreground, and
 * checks which callbacks reach the game and in what order. A recording subclass notes its
 * callbacks, while the language, address, platform and DPI tests go through static calls that need
 * no instance. Those statics are shared by the whole process, so tests that change the locale
 * provider, the address handler, the platform or the DPI put them back. The last test ties the
 * background report to the settings store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "testing/LogCapture.h"

using namespace engine;

namespace {

// Notes each callback by name in the order it arrives. launchResult is what the launch callback
// answers, so a test can make the launch fail.
class RecordingApp : public Application {
public:
    void initSurfaceAttributes() override {
        calls.push_back("surface");
        SurfaceAttributes attributes;
        attributes.depth = 16;
        setSurfaceAttributes(attributes);
    }
    bool applicationDidFinishLaunching() override {
        calls.push_back("launched");
        return launchResult;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }

    std::vector<std::string> calls;
    bool launchResult = true;
};

TEST(ApplicationTest, TheHostReportsLaunchBackgroundAndForeground) {
    // Holds only while no other application object is alive, which is why the tests keep theirs in
    // local scope.
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        RecordingApp app;
        EXPECT_EQ(Application::getInstance(), &app);
        EXPECT_TRUE(app.launch());
        EXPECT_TRUE(app.isLaunched());
        // The depth set in initSurfaceAttributes can be read through the static getter once launch
        // has returned.
        EXPECT_EQ(Application::getSurfaceAttributes().depth, 16);
        app.enterBackground();
        app.enterBackground();
        EXPECT_TRUE(app.isInBackground());
        app.enterForeground();
        app.enterForeground();
        EXPECT_EQ(app.calls, (std::vector<std::string>{"surface", "launched", "background", "foreground"}))
            << "a repeated report reaches the game once";
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST(ApplicationTest, AFailedLaunchIsLogged) {
    engine::testkit::LogCapture log;
    RecordingApp app;
    app.launchResult = false;
    EXPECT_FALSE(app.launch());
    EXPECT_TRUE(log.contains("launch reported failure"));
}

TEST(ApplicationTest, TheNewestInstanceIsTheApplication) {
    RecordingApp first;
    {
        RecordingApp second;
        // Constructing the second object takes the place of the first, although the first is still
        // alive.
        EXPECT_EQ(Application::getInstance(), &second);
    }
    // Destroying the current instance clears the pointer; it does not fall back to the first
    // object, which still exists here.
    EXPECT_EQ(Application::getInstance(), nullptr) << "no stale pointer to a gone instance";
}

struct LanguageCase {
    const char* locale;
    const char* code;
    LanguageType language;
};

class DeviceLanguage : public ::testing::TestWithParam<LanguageCase> {
protected:
    // An empty function removes the provider. Left in place, it would also answer in the test that
    // expects "en" without one.
    void TearDown() override { Application::setLocaleProvider({}); }
};

TEST_P(DeviceLanguage, KeepsTwoLettersOrFiveForChinese) {
    std::string locale = GetParam().locale;
    // The provider holds its own copy of the string, since it stays installed until TearDown,
    // after this body's local is gone.
    Application::setLocaleProvider([locale] { return locale; });
    EXPECT_EQ(Application::getCurrentLanguageCode(), GetParam().code);
    EXPECT_EQ(Application::getCurrentLanguage(), GetParam().language);
}

// The code and the language are decided apart: "xx_YY" keeps the code "xx" but counts as English.
// "zh_CN_#Hans" is cut to its first five characters, and "pt_BR" to two. An empty or one-letter
// locale is too short for a code and gives "en".
INSTANTIATE_TEST_SUITE_P(Cases, DeviceLanguage,
                         ::testing::Values(LanguageCase{"ko_KR", "ko", LanguageType::KOREAN},
                                           LanguageCase{"zh_TW", "zh_TW", LanguageType::CHINESE},
                                           LanguageCase{"zh_CN_#Hans", "zh_CN", LanguageType::CHINESE},
                                           LanguageCase{"pt_BR", "pt", LanguageType::PORTUGUESE},
                                           LanguageCase{"in_ID", "in", LanguageType::INDONESIAN},
                                           LanguageCase{"th", "th", LanguageType::THAI},
                                           LanguageCase{"it", "it", LanguageType::ITALIAN},
                                           LanguageCase{"xx_YY", "xx", LanguageType::ENGLISH},
                                           LanguageCase{"", "en", LanguageType::ENGLISH},
                                           LanguageCase{"z", "en", LanguageType::ENGLISH}));

TEST(ApplicationTest, WithoutAProviderTheLanguageIsEnglish) {
    EXPECT_EQ(Application::getCurrentLanguageCode(), "en");
}

TEST(ApplicationTest, OpenedAddressesAreRecordedAndHandedToTheHost) {
    engine::testkit::LogCapture log;
    // The list of opened addresses is static, so entries from earlier calls must go before the
    // exact comparison below.
    Application::clearOpenedURLs();
    // Without a handler the address is just recorded and the call reports success.
    EXPECT_TRUE(Application::openURL("https://store.example/app"));
    std::vector<std::string> handed;
    Application::setOpenURLHandler([&](const std::string& url) {
        handed.push_back(url);
        return false;
    });
    EXPECT_FALSE(Application::openURL("market://details?id=x")) << "the host refused";
    // An empty address is turned down before the record and the handler, so it appears in neither
    // list and leaves only a log line.
    EXPECT_FALSE(Application::openURL(""));
    // The handler refers to the local `handed`, so it must be removed before this test returns.
    Application::setOpenURLHandler({});
    EXPECT_EQ(Application::getOpenedURLs(),
              (std::vector<std::string>{"https://store.example/app", "market://details?id=x"}));
    EXPECT_EQ(handed, (std::vector<std::string>{"market://details?id=x"}));
    EXPECT_TRUE(log.contains("empty address"));
}

TEST(ApplicationTest, PlatformAndDpiAreTheHostsToSet) {
    // This and the DPI of 160 are the starting values; the test sets both again at its end so that
    // others find them unchanged.
    EXPECT_EQ(Application::getTargetPlatform(), TargetPlatform::ANDROID);
    Application::setTargetPlatform(TargetPlatform::LINUX);
    EXPECT_EQ(Application::getTargetPlatform(), TargetPlatform::LINUX);
    EXPECT_EQ(Device::getDPI(), 160);
    Device::setDPI(480);
    EXPECT_EQ(Device::getDPI(), 480);
    Device::setDPI(-3);
    // A DPI below 1 is raised to 1, so -3 reads back as 1.
    EXPECT_EQ(Device::getDPI(), 1);
    Device::setDPI(160);
    Application::setTargetPlatform(TargetPlatform::ANDROID);
}

}  // namespace

#include "engine/storage/SettingsStore.h"
#include "testing/TemporarySettingsStore.h"

namespace {

TEST(ApplicationTest, GoingToTheBackgroundCommitsTheStoredValues) {
    engine::testkit::TemporarySettingsStore temporary;
    SettingsStore& store = SettingsStore::getInstance();
    RecordingApp app;
    ASSERT_TRUE(app.launch());
    store.setInt("gold", 1234);
    // Makes sure that something is waiting; otherwise the zero after enterBackground would prove
    // nothing.
    ASSERT_GT(store.pendingWrites(), 0u);
    app.enterBackground();
    // Nothing is left pending as soon as enterBackground returns, so the commit does not wait for
    // a later frame.
    EXPECT_EQ(store.pendingWrites(), 0u);
    // A new run of the app reads the value from the database.
    temporary.reopen();
    EXPECT_EQ(store.getInt("gold"), 1234);
}

}  // namespace
