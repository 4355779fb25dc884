/*
 * Drives the director one fixed frame at a time and lets a test inspect what came of it. Input
 * goes straight to the director's view, and frames pass only through step(), which the other
 * stepping methods and drag() build on. Tree searches all go through findAll() and walk(), while
 * the drawing queries scan the renderer's current draw list. Set-up replaces the global log sink
 * and adds a frame-end hook, and the destructor undoes both.
 */
#include "testing/Harness.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/render/Renderer.h"
#include "engine/resources/BackgroundLoader.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

namespace engine::testkit {

namespace {
// Visits in draw order: children with negative z, the node itself, then the other children. With
// children at z -1, 0 and 2 the order is -1, node, 0, 2. This relies on the child list being
// sorted by z, and the predicate must not change that list, which is being iterated.
void walk(const Node* node, const std::function<bool(const Node*)>& predicate, std::vector<Node*>& out) {
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(children[i], predicate, out);
    if (predicate(node)) out.push_back(const_cast<Node*>(node));
    for (; i < children.size(); ++i) walk(children[i], predicate, out);
}
}  // namespace

Harness::Harness() { setUp(Size(1280.f, 720.f), Size()); }

Harness::Harness(const Size& designSize, const Size& frameSize) { setUp(designSize, frameSize); }

void Harness::setUp(const Size& designSize, const Size& frameSize) {
    const char* env = std::getenv("THORNVEIL_LOG");
    // Echo stays off when the variable is unset, empty or begins with '0'.
    m_echo = env && *env && *env != '0';
    // The sink captures this, so it has to be taken out before the harness dies.
    m_previousSink = Log::setSink([this](std::string_view line) {
        m_logLines.emplace_back(line);
        // A string_view need not end in a null character, so the length is passed along.
        if (m_echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    Director& d = director();
    d.reset();
    // Without a frame size the frame takes the design size.
    Size frame = frameSize.empty() ? designSize : frameSize;
    d.setFrameSize(frame.width, frame.height);
    d.setDesignResolutionSize(designSize.width, designSize.height, ResolutionPolicy::SHOW_ALL);
    d.setAnimationInterval(kFrameTime);
    m_storeHook = d.addFrameEndHook([] { SettingsStore::getInstance().commitFrame(); });
}

Harness::~Harness() {
    // The hook goes by its id before the director is reset.
    director().removeFrameEndHook(m_storeHook);
    director().reset();
    AutoreleasePool::current().clear();
    // Put back last, so lines logged during the teardown above still reach this harness's sink.
    Log::setSink(std::move(m_previousSink));
}

Director& Harness::director() const { return *Director::getInstance(); }

Scene* Harness::scene() const { return director().getRunningScene(); }

void Harness::run(Scene* scene) {
    if (director().getSceneCount() == 0)
        director().runWithScene(scene);
    else
        director().replaceScene(scene);
    step();
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // As the host does: loads asked for ahead are done between frames, never inside one.
        BackgroundLoader::getInstance().finishAll();
        director().mainLoop(kFrameTime);
        ++m_frames;
    }
}

bool Harness::stepUntil(const std::function<bool()>& predicate, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (predicate()) return true;
        step();
    }
    // One more look after the last frame, so a predicate that this frame made true still counts;
    // with a limit of 0 it is simply checked once.
    return predicate();
}

void Harness::stepSeconds(float seconds) {
    // The small tolerance absorbs float error: 1 s is 59 frames, and a quotient a hair above 59
    // must not become 60. A real fraction still rounds up, so 0.1 s (5.9 frames) runs 6.
    step(static_cast<int>(std::ceil(seconds / kFrameTime - 1e-4)));
}

void Harness::touch(float x, float y) {
    touchDown(x, y);
    touchUp(x, y);
}

void Harness::touchDown(float x, float y, int id) { director().getView()->touchBegan(id, Vec2(x, y)); }

void Harness::touchMove(float x, float y, int id) { director().getView()->touchMoved(id, Vec2(x, y)); }

void Harness::touchUp(float x, float y, int id) { director().getView()->touchEnded(id, Vec2(x, y)); }

void Harness::touchCancel(int id) { director().getView()->touchCancelled(id, Vec2()); }

void Harness::drag(const Vec2& from, const Vec2& to, int steps) {
    // At least one move is made, so the drag reaches its end point before the release.
    if (steps < 1) steps = 1;
    touchDown(from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
        // The frame runs before each move, so the press is seen on its own first; the last move
        // and the release share the gap after the final frame. From x 0 to 80 in 8 steps, the
        // moves land on 10, 20 and so on up to 80.
        step();
        Vec2 at = from + (to - from) * (static_cast<float>(i) / steps);
        touchMove(at.x, at.y);
    }
    touchUp(to.x, to.y);
}

void Harness::backKey() { key(KeyCode::KEY_BACK); }

void Harness::key(KeyCode key) {
    director().getView()->keyPressed(key);
    director().getView()->keyReleased(key);
}

const Node* Harness::rootOr(const Node* root) const { return root ? root : scene(); }

std::vector<Node*> Harness::findAll(const std::function<bool(const Node*)>& predicate, const Node* root) const {
    std::vector<Node*> out;
    // With no root given and no scene running there is nothing to walk, and the result is empty.
    if (const Node* from = rootOr(root)) walk(from, predicate, out);
    return out;
}

Node* Harness::findByTag(int tag, const Node* root) const {
    auto all = findAll([tag](const Node* n) { return n->getTag() == tag; }, root);
    // The first match in draw order, so of several nodes with this tag the one drawn earliest
    // wins.
    return all.empty() ? nullptr : all.front();
}

Node* Harness::findByName(std::string_view name, const Node* root) const {
    auto all = findAll([name](const Node* n) { return n->getName() == name; }, root);
    return all.empty() ? nullptr : all.front();
}

std::vector<Node*> Harness::findAllByType(std::string_view typeName, const Node* root) const {
    return findAll([typeName](const Node* n) { return typeName == n->getTypeName(); }, root);
}

bool Harness::isShown(const Node* node) const {
    if (!node) return false;
    const Node* top = node;
    for (; top; top = top->getParent()) {
        if (!top->isVisible()) return false;
        // Stops on the root itself rather than on null, so that it can be compared with the
        // running scene below; a detached tree fails there even if all of it is visible.
        if (!top->getParent()) break;
    }
    return top == scene();
}

DrawListView Harness::drawList() const { return director().getRenderer()->getDrawList(); }

// The result points at draw items instead of copying them, so read it before running another
// frame.
std::vector<const DrawItem*> Harness::drawnWithTexture(std::string_view path) const {
    std::vector<const DrawItem*> out;
    for (const DrawItem& item : drawList())
        if (item.texture && item.texture->getPath() == path) out.push_back(&item);
    return out;
}

std::vector<const DrawItem*> Harness::drawnBy(const Node* node) const {
    std::vector<const DrawItem*> out;
    for (const DrawItem& item : drawList())
        if (item.node == node) out.push_back(&item);
    return out;
}

std::vector<std::string> Harness::labelTexts() const {
    std::vector<std::string> out;
    for (const DrawItem& item : drawList())
        if (item.kind == DrawKind::LABEL) out.push_back(item.text);
    return out;
}

bool Harness::showsText(std::string_view fragment) const {
    for (const DrawItem& item : drawList())
        if (item.kind == DrawKind::LABEL && item.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool Harness::logContains(std::string_view fragment) const {
    for (const std::string& line : m_logLines)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine::testkit
