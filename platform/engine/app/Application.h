#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LanguageType {
    ENGLISH, CHINESE, FRENCH, ITALIAN, GERMAN, SPANISH, DUTCH, RUSSIAN, KOREAN, JAPANESE, HUNGARIAN,
    PORTUGUESE, ARABIC, NORWEGIAN, POLISH, TURKISH, UKRAINIAN, ROMANIAN, BULGARIAN, BELARUSIAN,
    INDONESIAN, VIETNAMESE, THAI,
};

enum class TargetPlatform { UNKNOWN, LINUX, ANDROID, IOS, WINDOWS, MAC };

// What the drawing surface is made with; the application sets it before launch finishes.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24, stencil = 8;
    int multisamplingCount = 0;
    bool operator==(const SurfaceAttributes&) const = default;
};

// The application object: the game derives from it, the host creates one instance and reports
// launch, background and foreground to it. The device queries are static and work with or without
// an instance (tests of game code need none).
class Application {
public:
    // The newest instance becomes the one getInstance() answers.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Null when none exists.
    static Application* getInstance();

    // ---- what the game implements
    // Asked before launch finishes; set the surface with setSurfaceAttributes.
    virtual void initSurfaceAttributes() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // ---- what the host calls
    // The surface attributes, then launch finished; answers what launch answered.
    bool launch();
    // Each reaches the game once per change: twice to the background is one report.
    void enterBackground();
    void enterForeground();
    bool isLaunched() const { return m_launched; }
    bool isInBackground() const { return m_background; }

    static void setSurfaceAttributes(const SurfaceAttributes& attributes);
    static SurfaceAttributes getSurfaceAttributes();

    // ---- device
    // The device locale as the host reports it ("en_US", "zh_TW", "ko"); "en" until told.
    static void setLocaleProvider(std::function<std::string()> provider);
    // Two letters of the locale, or five (language and region, "zh_TW") for Chinese.
    static std::string getCurrentLanguageCode();
    static LanguageType getCurrentLanguage();

    // Opens a web address or store page outside the game: recorded, then handed to the host's
    // handler when one is set. Answers false for an empty address or a refusing handler.
    static bool openURL(const std::string& url);
    static void setOpenURLHandler(std::function<bool(const std::string& url)> handler);
    static std::vector<std::string> getOpenedURLs();
    static void clearOpenedURLs();

    // ANDROID unless the host says otherwise: the game runs as its Android build.
    static TargetPlatform getTargetPlatform();
    static void setTargetPlatform(TargetPlatform platform);

    // What a new process starts with: no locale provider, open-URL handler or opened address,
    // the default surface, ANDROID. The instance stays.
    static void resetDeviceState();

private:
    bool m_launched = false;
    bool m_background = false;
};

}  // namespace engine
