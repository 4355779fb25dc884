#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/render/DrawItem.h"
#include "engine/render/DrawListView.h"
#include "engine/scene/Node.h"

namespace engine {
class Director;
class Scene;
}  // namespace engine

namespace engine::testkit {

// What every test drives the engine through: a fresh director on a fixed frame time of 1/59 s,
// input as a player gives it (between frames, in design points), the node tree and the frame's
// draw list to look at, and the log lines written meanwhile.
//
// Construct one per test; the destructor resets the director again and drains the autorelease
// pool. The settings store commits at the end of every frame, as in the game. Other fakes (scripted HTTP, host activity, chat hub, settings) live beside it in
// platform/testing and are owned by the test.
class Harness {
public:
    static constexpr float kFrameTime = 1.f / 59.f;

    // Frame and design size (show-all policy); 1280 x 720 unless given.
    Harness();
    explicit Harness(const Size& designSize, const Size& frameSize = Size());
    virtual ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Director& director() const;

    // ---- frames
    // Runs the scene (the first one, or replacing the one that runs) and one frame, so that it
    // has entered when this returns.
    void run(Scene* scene);
    void step(int frames = 1);
    // Steps until the predicate holds (checked before each frame) or `limit` frames have run;
    // answers whether it held.
    bool stepUntil(const std::function<bool()>& predicate, int limit);
    // Steps as many frames as the seconds take, rounded up.
    void stepSeconds(float seconds);
    // Frames run since construction.
    int frames() const { return m_frames; }
    Scene* scene() const;

    // ---- input (one finger, id 0 unless given)
    // Down and up at the same point, with no frame in between.
    void touch(float x, float y);
    void touch(const Vec2& at) { touch(at.x, at.y); }
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    void touchCancel(int id = 0);
    // Down at `from`, `steps` moves one frame apart ending at `to`, up at `to`.
    void drag(const Vec2& from, const Vec2& to, int steps = 8);
    // The device back key, pressed and released.
    void backKey();
    void key(KeyCode key);

    // ---- the tree (the running scene, searched in draw order)
    Node* findByTag(int tag, const Node* root = nullptr) const;
    Node* findByName(std::string_view name, const Node* root = nullptr) const;
    std::vector<Node*> findAllByType(std::string_view typeName, const Node* root = nullptr) const;
    std::vector<Node*> findAll(const std::function<bool(const Node*)>& predicate, const Node* root = nullptr) const;
    template <typename T>
    T* find(const Node* root = nullptr) const {
        auto all = findAll([](const Node* n) { return dynamic_cast<const T*>(n) != nullptr; }, root);
        return all.empty() ? nullptr : dynamic_cast<T*>(all.front());
    }
    template <typename T>
    std::vector<T*> findAllOf(const Node* root = nullptr) const {
        std::vector<T*> out;
        for (Node* n : findAll([](const Node* x) { return dynamic_cast<const T*>(x) != nullptr; }, root))
            out.push_back(dynamic_cast<T*>(n));
        return out;
    }
    // Visible itself and through every ancestor, in the running scene.
    bool isShown(const Node* node) const;

    // ---- what was drawn in the last frame
    DrawListView drawList() const;
    std::vector<const DrawItem*> drawnWithTexture(std::string_view path) const;
    std::vector<const DrawItem*> drawnBy(const Node* node) const;
    // The texts of the labels drawn, in draw order.
    std::vector<std::string> labelTexts() const;
    // Whether some drawn label's text contains the fragment.
    bool showsText(std::string_view fragment) const;

    // ---- log
    const std::vector<std::string>& logLines() const { return m_logLines; }
    bool logContains(std::string_view fragment) const;
    void clearLog() { m_logLines.clear(); }
    // Also echo captured lines to stderr (or set THORNVEIL_LOG=1).
    void setEchoLog(bool echo) { m_echo = echo; }

private:
    void setUp(const Size& designSize, const Size& frameSize);
    const Node* rootOr(const Node* root) const;

    Log::Sink m_previousSink;
    int m_storeHook = 0;
    std::vector<std::string> m_logLines;
    bool m_echo = false;
    int m_frames = 0;
};

}  // namespace engine::testkit
