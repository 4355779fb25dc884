#include "engine/ui/WebView.h"

#include <mutex>
#include <set>

#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

namespace {

std::set<WebView*>& liveViews() {
    static auto* views = new std::set<WebView*>();
    return *views;
}

// Load ids are unique in the process, so a late outcome never matches a newer view at the same
// address.
int nextLoadId() {
    static int next = 0;
    return ++next;
}

WebView::LoadHandler& loadHandler() {
    static auto* handler = new WebView::LoadHandler();
    return *handler;
}

}  // namespace

WebView* WebView::create() { return createNode<WebView>(); }

// It shows the page at its address, which no setter of the node reports.
WebView::WebView() {
    keepNoDraws();
    liveViews().insert(this);
}

WebView::~WebView() { liveViews().erase(this); }

bool WebView::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(false);
    return true;
}

void WebView::setLoadHandler(LoadHandler handler) { loadHandler() = std::move(handler); }

void WebView::loadURL(const std::string& url) { start(url, true); }

void WebView::loadURL(const std::string& url, bool) { start(url, true); }

void WebView::loadHTMLString(const std::string&, const std::string& baseURL) {
    start(baseURL.empty() ? std::string("about:blank") : baseURL, true);
}

void WebView::loadFile(const std::string& fileName) { start("file://" + fileName, true); }

void WebView::reload() {
    if (m_url.empty()) return;
    start(m_url, false);
}

void WebView::stopLoading() {
    m_loading = false;
    m_loadId = nextLoadId();  // what is still on its way is dropped
}

void WebView::goBack() {
    if (!canGoBack()) return;
    --m_historyIndex;
    start(m_history[static_cast<std::size_t>(m_historyIndex)], false);
}

void WebView::goForward() {
    if (!canGoForward()) return;
    ++m_historyIndex;
    start(m_history[static_cast<std::size_t>(m_historyIndex)], false);
}

void WebView::start(const std::string& url, bool addToHistory) {
    if (m_onShouldStart && !m_onShouldStart(this, url)) return;
    if (!m_scheme.empty() && url.rfind(m_scheme + "://", 0) == 0) {
        reportJSCall(this, url);
        return;
    }
    if (addToHistory) {
        if (m_historyIndex + 1 < static_cast<int>(m_history.size()))
            m_history.resize(static_cast<std::size_t>(m_historyIndex + 1));
        m_history.push_back(url);
        m_historyIndex = static_cast<int>(m_history.size()) - 1;
    }
    m_url = url;
    m_loading = true;
    const int id = m_loadId = nextLoadId();
    ++m_loadCount;
    if (loadHandler()) {
        loadHandler()(this, url, id);
        return;
    }
    MainThreadQueue::instance().post([this, id] { reportLoad(this, id, true); });
}

void WebView::reportLoad(WebView* view, int loadId, bool success) {
    if (!liveViews().count(view)) return;
    if (loadId != view->m_loadId || !view->m_loading) return;
    view->m_loading = false;
    RefPtr<WebView> keep(view);
    const std::string url = view->m_url;
    ccWebViewCallback callback = success ? view->m_onFinish : view->m_onFail;
    if (callback) callback(view, url);
}

void WebView::reportJSCall(WebView* view, const std::string& url) {
    if (!liveViews().count(view)) return;
    RefPtr<WebView> keep(view);
    ccWebViewCallback callback = view->m_onJS;
    if (callback) callback(view, url);
}

void WebView::draw(Renderer* renderer, const AffineTransform& transform) {
    const Size& size = getContentSize();
    if (size.empty()) return;
    DrawItem& item = renderer->addDraw(DrawKind::QUAD, this, getGlobalZOrder());
    item.typeName = getTypeName();
    item.tag = getTag();
    item.text = m_url;
    item.rect = transform.apply(Rect(Vec2(), size));
    item.color = getDisplayedColor();
    renderer->setOpacity(item, getDisplayedOpacity());
    item.localZ = getLocalZOrder();
}

}  // namespace engine::ui
