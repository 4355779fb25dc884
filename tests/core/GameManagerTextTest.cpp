/*
 * Checks how GameManager goes from a device locale to a language number, and from that number to
 * texts, picture folders and fonts. The kLanguages rows drive the first two tests. Tests write
 * manager->language by hand before asking for a text, because the text getters take no language
 * argument and read that field. Missing texts come back empty and are logged, which a LogCapture
 * observes. Where a test changes the resource folder or the locale, it does so before its first
 * getInstance call, since it checks the state the manager starts with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestFixture.h"
#include "core/GameManager.h"
#include "testing/LogCapture.h"

namespace {

class GameManagerText : public CoreTestFixture {};

struct LanguageCase {
    const char* deviceCode;
    // The numbers have gaps, so a value is not a row index: "de" sits at index 3 but has value 4.
    int value;
    // Can differ from the device code: "ko" gives "kr" and "ja" gives "jp".
    const char* textCode;
    const char* pictureFolder;
    const char* font;
    const char* hello;  // "globalstr1" of the test table
};

// Two device codes may share a value: "in" and "id" both give 21. Rows with value 0 other than
// "en" cover the fallback.
const LanguageCase kLanguages[] = {
    {"en", 0, "en", "/en/", "fonts/nicknamefont.otf", "Hello"},
    {"zh_CN", 1, "cn", "/cn/", "fonts/nicknamefont.otf", "你好"},
    {"fr", 2, "fr", "/en/", "fonts/nicknamefont.otf", "Bonjour"},
    {"de", 4, "de", "/en/", "fonts/nicknamefont.otf", "Hallo"},
    {"es", 5, "es", "/en/", "fonts/nicknamefont.otf", "Hola"},
    {"ru", 7, "ru", "/en/", "fonts/nicknamefont.otf", "Привет"},
    {"ko", 8, "kr", "/kr/", "fonts/nanum.otf", "안녕하세요"},
    {"ja", 9, "jp", "/jp/", "fonts/logotype.ttf", "こんにちは"},
    {"pt", 11, "br", "/en/", "fonts/nicknamefont.otf", "Olá"},
    {"zh_TW", 20, "tw", "/tw/", "fonts/nicknamefont.otf", "你好嗎"},
    {"in", 21, "id", "/en/", "fonts/nicknamefont.otf", "Halo"},
    {"id", 21, "id", "/en/", "fonts/nicknamefont.otf", "Halo"},
    {"vi", 23, "vn", "/en/", "fonts/nicknamefont.otf", "Xin chào"},
    {"th", 24, "th", "/en/", "fonts/LeelawUI.ttf", "สวัสดี"},
    // Languages the platform knows but the game does not offer read English.
    {"it", 0, "en", "/en/", "fonts/nicknamefont.otf", "Hello"},
    {"ar", 0, "en", "/en/", "fonts/nicknamefont.otf", "Hello"},
    {"be", 0, "en", "/en/", "fonts/nicknamefont.otf", "Hello"},
    {"zh_HK", 0, "en", "/en/", "fonts/nicknamefont.otf", "Hello"},
    {"", 0, "en", "/en/", "fonts/nicknamefont.otf", "Hello"},
};

TEST_F(GameManagerText, DeviceCodesGiveValueTextsPicturesAndFonts) {
    GameManager* manager = GameManager::getInstance();
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.deviceCode);
        EXPECT_EQ(GameManager::languageFromDeviceCode(c.deviceCode), c.value);
        manager->language = c.value;
        EXPECT_STREQ(GameManager::textCodeOf(c.value), c.textCode);
        // The folder carries its own slashes, so language 1 gives "Ingame/cn/char31.png".
        EXPECT_EQ(manager->getLanguageString2("Ingame", "char31.png"), std::string("Ingame") + c.pictureFolder + "char31.png");
        EXPECT_EQ(manager->getLanguageString3(), c.font);
        EXPECT_EQ(manager->getLanguageString("globalstr1"), c.hello);
    }
}

TEST_F(GameManagerText, EveryFontOfTheTableIsInTheResourceFolder) {
    for (const LanguageCase& c : kLanguages) {
        const std::string path = std::string(THORNVEIL_FIXTURES) + "/core/res/" + GameManager::fontFileOf(c.value);
        EXPECT_TRUE(::testing::internal::FilePath(path).FileOrDirectoryExists()) << path;
    }
}

TEST_F(GameManagerText, MissingKeysAndMissingLanguagesReadEmpty) {
    GameManager* manager = GameManager::getInstance();
    manager->language = 8;
    // An absent translation is not replaced by the English one: "globalstr2" reads empty in
    // language 8 although language 0 has a text for it.
    EXPECT_EQ(manager->getLanguageString("globalstr2"), "");
    EXPECT_EQ(manager->getLanguageString("nosuchkey"), "");
    manager->language = 0;
    EXPECT_EQ(manager->getLanguageString("globalstr2"), "English only");
}

TEST_F(GameManagerText, EachMissingTextIsLoggedOnce) {
    engine::testkit::LogCapture log;
    GameManager* manager = GameManager::getInstance();
    // The second 8 repeats both misses and logs nothing new. Language 0 has "globalstr2", and the
    // unknown key was already logged under 8. Language 9 adds one line, as an absent translation
    // is logged per language but an unknown key once for them all.
    for (int language : {8, 8, 0, 0, 9}) {
        manager->language = language;
        manager->getLanguageString("globalstr2");
        manager->getLanguageString("nosuchkey");
    }
    const std::vector<std::string> expected = {
        "!!!! text \"globalstr2\" has no kr text",
        "!!!! text \"nosuchkey\" is not in ThornveilGlobal.json",
        "!!!! text \"globalstr2\" has no jp text",
    };
    EXPECT_EQ(log.linesWith("!!!! text"), expected);
}

TEST_F(GameManagerText, AMissingTextResourceLeavesTheTableEmpty) {
    useResources("no_such_folder");
    GameManager* manager = GameManager::getInstance();
    EXPECT_TRUE(manager->textTable.isNull());
    EXPECT_EQ(manager->getLanguageString("globalstr1"), "");
}

TEST_F(GameManagerText, ABrokenTextResourceIsLoggedThreeTimesAndLeavesTheTableEmpty) {
    useResources("core_broken");
    // Opened before getInstance, because the lines counted below are written while the manager
    // loads its texts.
    engine::testkit::LogCapture log;
    GameManager* manager = GameManager::getInstance();
    EXPECT_EQ(log.linesWith("!!!! ThornveilGlobal.json 파싱 오류!! 문법 확인하기.").size(), 3u);
    EXPECT_TRUE(manager->textTable.isNull());
    EXPECT_EQ(manager->getLanguageString("globalstr1"), "");
}

}  // namespace

#include "engine/app/Application.h"

namespace {

TEST_F(GameManagerText, TheGameStartsInTheLanguageTheDeviceReports) {
    // "ja_JP" has to end up at the same value as the bare "ja" row, 9.
    engine::Application::setLocaleProvider([] { return std::string("ja_JP"); });
    EXPECT_EQ(GameManager::getInstance()->language, 9);
    EXPECT_EQ(GameManager::getInstance()->getLanguageString("globalstr1"), "こんにちは");
    // The provider is set through a static call and would outlive this test, so an empty one
    // replaces it. The checks above are non-fatal, so this line runs even when they fail.
    engine::Application::setLocaleProvider({});
}

}  // namespace
