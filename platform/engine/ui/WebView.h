#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/director/FreedAtOnce.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A web page on screen. The headless engine fetches nothing: whoever is installed as the load
// handler decides how each load ends (tests through the harness); without one, every load
// finishes in the next frame. Outcomes reach the did-finish or did-fail callback on the main
// thread; the outcome of a load that a newer load (or reload) replaced, or of a view that is
// gone, is dropped. The draw list shows the view as a quad whose text is the address.
class WebView : public Widget {
public:
    using ccWebViewCallback = std::function<void(WebView* sender, const std::string& url)>;
    using ShouldStartLoading = std::function<bool(WebView* sender, const std::string& url)>;
    // Told of every load that starts; answers nothing. The outcome comes later via reportLoad.
    using LoadHandler = std::function<void(WebView* view, const std::string& url, int loadId)>;

    static WebView* create();
    WebView();
    ~WebView() override;
    bool init() override;
    const char* getTypeName() const override { return "WebView"; }

    void loadURL(const std::string& url);
    void loadURL(const std::string& url, bool cleanCachedData);
    void loadHTMLString(const std::string& html, const std::string& baseURL = "");
    void loadFile(const std::string& fileName);
    // Loads the current address again.
    void reload();
    void stopLoading();
    bool canGoBack() const { return m_historyIndex > 0; }
    bool canGoForward() const { return m_historyIndex + 1 < static_cast<int>(m_history.size()); }
    void goBack();
    void goForward();
    void evaluateJS(const std::string& js) { m_evaluated.push_back(js); }
    const std::vector<std::string>& getEvaluatedJS() const { return m_evaluated; }
    void setJavascriptInterfaceScheme(const std::string& scheme) { m_scheme = scheme; }
    void setScalesPageToFit(bool fit) { m_scalesPageToFit = fit; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    void setBackgroundTransparent() { m_transparent = true; }

    void setOnShouldStartLoading(const ShouldStartLoading& callback) { m_onShouldStart = callback; }
    void setOnDidFinishLoading(const ccWebViewCallback& callback) { m_onFinish = callback; }
    void setOnDidFailLoading(const ccWebViewCallback& callback) { m_onFail = callback; }
    void setOnJSCallback(const ccWebViewCallback& callback) { m_onJS = callback; }

    // The address being shown (or loading); empty before the first load.
    const std::string& getURL() const { return m_url; }
    bool isLoading() const { return m_loading; }
    // Loads started since creation (reloads included).
    int getLoadCount() const { return m_loadCount; }

    // ---- the side that decides outcomes
    static void setLoadHandler(LoadHandler handler);
    // Ends load `loadId` of `view` as finished or failed; ignored when the view is gone, the load
    // is not the latest one or it has already ended.
    static void reportLoad(WebView* view, int loadId, bool success);
    // A page's call into the game through the JavaScript scheme.
    static void reportJSCall(WebView* view, const std::string& url);

    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    void start(const std::string& url, bool addToHistory);

    std::string m_url;
    bool m_loading = false;
    int m_loadId = 0;
    int m_loadCount = 0;
    std::vector<std::string> m_history;
    int m_historyIndex = -1;
    std::vector<std::string> m_evaluated;
    std::string m_scheme;
    bool m_scalesPageToFit = false;
    bool m_bounces = true;
    bool m_transparent = false;
    ShouldStartLoading m_onShouldStart;
    ccWebViewCallback m_onFinish;
    ccWebViewCallback m_onFail;
    ccWebViewCallback m_onJS;
    // Outcomes reach a view until it is freed: it must not outlive its scene by a frame.
    FreedAtOnce m_freedAtOnce{this};
};

}  // namespace engine::ui
