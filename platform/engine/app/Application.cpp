/*
 * Keeps the process-wide device state and the pointer to the current instance behind one mutex,
 * and turns the host's launch, background and foreground calls into the game's callbacks. The
 * static functions copy what they need under the lock; the locale provider, the open-URL handler
 * and the game's callbacks run without it, so they may call back into Application. The launched
 * and background flags belong to each instance and are not covered by the mutex.
 */
#include "engine/app/Application.h"

#include <mutex>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

namespace {

struct AppState {
    std::mutex mutex;
    Application* instance = nullptr;
    SurfaceAttributes surface;
    std::function<std::string()> locale;
    std::function<bool(const std::string&)> openHandler;
    std::vector<std::string> opened;
    TargetPlatform platform = TargetPlatform::ANDROID;
};

// Allocated on first use and never deleted, so an Application destroyed during exit can still lock
// the mutex.
AppState& state() {
    static auto* s = new AppState();
    return *s;
}

}  // namespace

Application::Application() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().instance = this;
}

Application::~Application() {
    std::lock_guard<std::mutex> lock(state().mutex);
    // Only the current instance clears the pointer. With A made before B, destroying A leaves B
    // current, while destroying B leaves null and does not bring A back.
    if (state().instance == this) state().instance = nullptr;
}

Application* Application::getInstance() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().instance;
}

bool Application::launch() {
    // Comes first so that the surface the game asks for is already stored when
    // applicationDidFinishLaunching() runs.
    initSurfaceAttributes();
    // Set before the callback, so isLaunched() is true inside it and stays true even when the
    // launch reports failure.
    m_launched = true;
    bool ok = applicationDidFinishLaunching();
    if (!ok) log("Application: launch reported failure");
    return ok;
}

void Application::enterBackground() {
    if (m_background) return;
    // The flag changes before the callback, so a nested enterBackground() returns at once.
    m_background = true;
    // Runs before the flush, so settings the game changes in this callback are flushed with the
    // rest.
    applicationDidEnterBackground();
    // The host may kill a backgrounded app without a word: what the player has earned goes to disk now
    // (the flush's commit is waited for, so it is in the file when this returns).
    SettingsStore::getInstance().flushNow();
}

void Application::enterForeground() {
    if (!m_background) return;
    m_background = false;
    applicationWillEnterForeground();
}

void Application::setSurfaceAttributes(const SurfaceAttributes& attributes) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().surface = attributes;
}

SurfaceAttributes Application::getSurfaceAttributes() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().surface;
}

void Application::setLocaleProvider(std::function<std::string()> provider) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().locale = std::move(provider);
}

std::string Application::getCurrentLanguageCode() {
    std::function<std::string()> provider;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        provider = state().locale;
    }
    std::string locale = provider ? provider() : std::string("en");
    // An empty or one-letter locale counts as English.
    if (locale.size() < 2) return "en";
    std::string code = locale.substr(0, 2);
    // Chinese keeps its region: "zh_TW" stays "zh_TW", where "en_US" becomes "en". A bare "zh"
    // stays "zh", because substr stops at the end of the text.
    if (code == "zh") code = locale.substr(0, 5);
    return code;
}

LanguageType Application::getCurrentLanguage() {
    // Indonesian has two entries because "in" is the older code for the language and some systems
    // still report it.
    static const struct {
        const char* code;
        LanguageType type;
    } kCodes[] = {
        {"zh", LanguageType::CHINESE},    {"fr", LanguageType::FRENCH},     {"it", LanguageType::ITALIAN},
        {"de", LanguageType::GERMAN},     {"es", LanguageType::SPANISH},    {"nl", LanguageType::DUTCH},
        {"ru", LanguageType::RUSSIAN},    {"ko", LanguageType::KOREAN},     {"ja", LanguageType::JAPANESE},
        {"hu", LanguageType::HUNGARIAN},  {"pt", LanguageType::PORTUGUESE}, {"ar", LanguageType::ARABIC},
        {"nb", LanguageType::NORWEGIAN},  {"pl", LanguageType::POLISH},     {"tr", LanguageType::TURKISH},
        {"uk", LanguageType::UKRAINIAN},  {"ro", LanguageType::ROMANIAN},   {"bg", LanguageType::BULGARIAN},
        {"be", LanguageType::BELARUSIAN}, {"id", LanguageType::INDONESIAN}, {"in", LanguageType::INDONESIAN},
        {"vi", LanguageType::VIETNAMESE}, {"th", LanguageType::THAI},
    };
    // Cuts the region that Chinese codes carry, so "zh_TW" is looked up as "zh". A code missing
    // from the table, such as "sv", gives ENGLISH.
    std::string two = getCurrentLanguageCode().substr(0, 2);
    for (const auto& entry : kCodes)
        if (two == entry.code) return entry.type;
    return LanguageType::ENGLISH;
}

bool Application::openURL(const std::string& url) {
    if (url.empty()) {
        log("Application::openURL: empty address ignored");
        return false;
    }
    std::function<bool(const std::string&)> handler;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        // Recorded before the handler is asked, so an address the handler refuses is listed by
        // getOpenedURLs() too.
        state().opened.push_back(url);
        handler = state().openHandler;
    }
    // Without a handler the recorded address counts as opened.
    return handler ? handler(url) : true;
}

void Application::setOpenURLHandler(std::function<bool(const std::string&)> handler) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().openHandler = std::move(handler);
}

std::vector<std::string> Application::getOpenedURLs() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().opened;
}

void Application::clearOpenedURLs() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().opened.clear();
}

TargetPlatform Application::getTargetPlatform() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().platform;
}

void Application::setTargetPlatform(TargetPlatform platform) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().platform = platform;
}

void Application::resetDeviceState() {
    std::lock_guard<std::mutex> lock(state().mutex);
    AppState& s = state();
    s.surface = SurfaceAttributes();
    s.locale = nullptr;
    s.openHandler = nullptr;
    s.opened.clear();
    s.platform = TargetPlatform::ANDROID;
}

}  // namespace engine
