// The renderer fills the same items frame after frame, and a node mostly fills the item it filled
// the frame before: a screen that changes between frames must still draw exactly what the same
// screen drawn for the first time draws, and the items (with their texts) must stay where they
// are instead of being moved to a grown list.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"

using namespace engine;

namespace {

// A small screen: a holder with a backdrop behind it, a title, a panel that passes its opacity
// and colour down, a nine-slice frame, a clipped picture, a shade and a dot.
struct Screen {
    Node* holder = nullptr;
    Sprite* back = nullptr;
    Label* title = nullptr;
    Node* panel = nullptr;
    Sprite* icon = nullptr;
    Label* count = nullptr;
    Scale9Sprite* frame = nullptr;
    ClippingNode* clip = nullptr;
    Sprite* inside = nullptr;
    LayerColor* shade = nullptr;
    DrawNode* dots = nullptr;
};

template <class T>
T* named(T* node, const char* name) {
    node->setName(name);
    return node;
}

Screen buildScreen(Scene* scene) {
    Screen s;
    s.holder = named(Node::create(), "holder");
    s.holder->setPosition(100, 50);
    scene->addChild(s.holder);
    s.back = named(Sprite::create("back.png"), "back");
    s.holder->addChild(s.back, -1);
    s.title = named(Label::createWithSystemFont("Hello", "Arial", 20), "title");
    s.title->setPosition(0, 40);
    s.holder->addChild(s.title, 1);
    s.panel = named(Node::create(), "panel");
    s.panel->setCascadeOpacityEnabled(true);
    s.panel->setCascadeColorEnabled(true);
    s.panel->setPosition(30, -20);
    s.holder->addChild(s.panel, 2);
    s.icon = named(Sprite::create("icon.png"), "icon");
    s.panel->addChild(s.icon);
    s.count = named(Label::createWithSystemFont("x3", "Arial", 14), "count");
    s.count->setPosition(10, 0);
    s.panel->addChild(s.count, 1);
    s.frame = named(Scale9Sprite::create("frame.png", Rect(), Rect(4, 4, 8, 8)), "frame");
    s.frame->setContentSize(Size(60, 30));
    s.holder->addChild(s.frame, 0);
    LayerColor* box = LayerColor::create(Color4B(255, 255, 255, 255), 50, 50);
    s.clip = named(ClippingNode::create(box), "clip");
    s.clip->setPosition(200, 0);
    s.holder->addChild(s.clip, 3);
    s.inside = named(Sprite::create("inside.png"), "inside");
    s.clip->addChild(s.inside);
    s.shade = named(LayerColor::create(Color4B(0, 0, 0, 100), 80, 40), "shade");
    s.holder->addChild(s.shade, 4);
    s.dots = named(DrawNode::create(), "dots");
    s.dots->drawDot(Vec2(5, 5), 3, Color4F(0, 1, 0, 1));
    s.holder->addChild(s.dots, 5);
    return s;
}

// Every field of every item, the node by its name.
std::string describe(const DrawListView& list) {
    std::ostringstream out;
    for (const DrawItem& d : list) {
        out << int(d.kind) << ' ' << (d.node ? d.node->getName() : "-") << ' ' << d.typeName << ' ' << d.tag << ' '
            << d.texturePath() << ' ' << d.textureRect.origin.x << ',' << d.textureRect.origin.y << ','
            << d.textureRect.size.width << ',' << d.textureRect.size.height << " [" << d.text << "] " << d.shape << ' '
            << d.rect.origin.x << ',' << d.rect.origin.y << ',' << d.rect.size.width << ',' << d.rect.size.height << ' '
            << int(d.color.r) << ',' << int(d.color.g) << ',' << int(d.color.b) << ' ' << int(d.opacity) << ' '
            << d.globalZ << ' ' << d.localZ << ' ' << d.flippedX << d.flippedY << d.clipped << ' ' << d.clip.origin.x
            << ',' << d.clip.origin.y << ',' << d.clip.size.width << ',' << d.clip.size.height << '\n';
    }
    return out.str();
}

using Change = std::function<void(Screen&)>;

struct ChangeCase {
    const char* name;
    std::vector<Change> frames;  // one change before each frame
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

// What the screen draws when it is first drawn with the first `applied` changes already made.
std::string drawnFresh(const ChangeCase& c, std::size_t applied) {
    testkit::Harness h;
    h.run(Scene::create());
    Screen s = buildScreen(h.scene());
    for (std::size_t i = 0; i < applied; ++i) c.frames[i](s);
    h.step();
    return describe(h.drawList());
}

const std::string kLong = "A title far longer than the room of a short text";

const std::vector<ChangeCase> kChanges = {
    {"moved_holder", {[](Screen& s) { s.holder->setPosition(130, 70); }}},
    {"scaled_panel", {[](Screen& s) { s.panel->setScale(2.f); }}},
    {"turned_holder", {[](Screen& s) { s.holder->setRotation(30.f); }}},
    {"longer_then_shorter_text",
     {[](Screen& s) { s.title->setString(kLong); }, [](Screen& s) { s.title->setString("Hi"); }}},
    {"emptied_text_then_back",
     {[](Screen& s) { s.title->setString(""); }, [](Screen& s) { s.title->setString(kLong); }}},
    {"new_picture", {[](Screen& s) { s.icon->setTexture("other.png"); }}},
    {"new_texture_rect", {[](Screen& s) { s.icon->setTextureRect(Rect(1, 2, 3, 4)); }}},
    {"flipped", {[](Screen& s) { s.icon->setFlippedX(true); }, [](Screen& s) { s.icon->setFlippedX(false); }}},
    {"faded_panel", {[](Screen& s) { s.panel->setOpacity(100); }}},
    {"tinted_panel", {[](Screen& s) { s.panel->setColor(Color3B(10, 20, 30)); }}},
    {"moved_clip", {[](Screen& s) { s.clip->setPosition(220, 10); }}},
    {"hidden_then_shown_panel",
     {[](Screen& s) { s.panel->setVisible(false); }, [](Screen& s) { s.panel->setVisible(true); }}},
    {"reordered_backdrop", {[](Screen& s) { s.holder->reorderChild(s.back, 10); }}},
    {"above_then_back_in_line",
     {[](Screen& s) { s.title->setGlobalZOrder(2.f); }, [](Screen& s) { s.title->setGlobalZOrder(0.f); }}},
    {"removed_title", {[](Screen& s) { s.title->removeFromParent(); }}},
    {"frame_resized", {[](Screen& s) { s.frame->setContentSize(Size(90, 10)); }}},
    {"frame_new_insets", {[](Screen& s) { s.frame->setCapInsets(Rect(2, 2, 4, 4)); }}},
    {"frame_unsliced_then_sliced",
     {[](Screen& s) { s.frame->setScale9Enabled(false); }, [](Screen& s) { s.frame->setScale9Enabled(true); }}},
    {"frame_new_picture", {[](Screen& s) { s.frame->setTexture("wide.png", Rect(1, 1, 2, 2)); }}},
    {"shade_resized_to_nothing", {[](Screen& s) { s.shade->setContentSize(Size()); }}},
    // A label finding in its item another label's text, or the text it had itself before.
    {"labels_moved_into_each_others_items",
     {[](Screen& s) { s.icon->setVisible(false); }, [](Screen& s) { s.title->setVisible(false); },
      [](Screen& s) { s.title->setVisible(true); }, [](Screen& s) { s.icon->setVisible(true); }}},
    {"labels_traded_texts",
     {[](Screen& s) {
          s.title->setString("x3");
          s.count->setString("Hello");
      },
      [](Screen& s) {
          s.title->setString("Hello");
          s.count->setString("x3");
      }}},
    {"same_length_texts", {[](Screen& s) { s.title->setString("World"); }, [](Screen& s) { s.title->setString("Hello"); }}},
    {"letter_hidden_then_shown",
     {[](Screen& s) { s.title->getLetter(1)->setVisible(false); },
      [](Screen& s) { s.title->getLetter(3)->setVisible(false); },
      [](Screen& s) {
          s.title->getLetter(1)->setVisible(true);
          s.title->getLetter(3)->setVisible(true);
      },
      [](Screen& s) { s.title->setString("Help"); }}},
    // Changes deep in a part of the screen that kept its items, and parts that move about.
    {"moved_between_parents",
     {[](Screen& s) {
         RefPtr<Sprite> keep(s.icon);
         s.icon->removeFromParentAndCleanup(false);
         s.holder->addChild(s.icon, 6);
     }}},
    {"changed_while_hidden_then_shown",
     {[](Screen& s) { s.panel->setVisible(false); },
      [](Screen& s) {
          s.icon->setPosition(7, 7);
          s.count->setString("x4");
          s.panel->setVisible(true);
      }}},
    {"letter_faded_out", {[](Screen& s) { s.count->getLetter(0)->setOpacity(0); }}},
    {"new_tag", {[](Screen& s) { s.icon->setTag(7); }}},
    {"new_local_z_without_parent_call", {[](Screen& s) { s.count->setLocalZOrder(-1); }}},
    {"dot_added_then_cleared",
     {[](Screen& s) { s.dots->drawDot(Vec2(9, 9), 2, Color4F(1, 0, 0, 1)); }, [](Screen& s) { s.dots->clear(); }}},
    {"clip_opened_then_closed",
     {[](Screen& s) { s.clip->setInverted(true); }, [](Screen& s) { s.clip->setInverted(false); }}},
    {"stencil_moved", {[](Screen& s) { s.clip->getStencil()->setPosition(10, 10); }}},
    {"panel_cascade_off_after_tint",
     {[](Screen& s) { s.panel->setColor(Color3B(10, 20, 30)); }, [](Screen& s) { s.panel->setCascadeColorEnabled(false); }}},
    {"children_dropped", {[](Screen& s) { s.panel->removeAllChildren(); }}},
    {"tinted_text_then_white",
     {[](Screen& s) { s.count->setTextColor(Color4B(255, 0, 128, 128)); },
      [](Screen& s) { s.count->setTextColor(Color4B(255, 255, 255, 255)); }}},
};

class DrawItemPlacesChanges : public ::testing::TestWithParam<ChangeCase> {};

}  // namespace

// The screen is drawn a few frames, then changed before each of the next frames: each of those
// frames draws what a fresh screen with the same changes draws at once, whether the parts that
// did not change keep their items (as in the game) or are drawn anew and checked against them.
TEST_P(DrawItemPlacesChanges, AChangedScreenDrawsWhatAFreshOneDraws) {
    const ChangeCase& c = GetParam();
    std::vector<std::string> fresh;
    for (std::size_t i = 0; i <= c.frames.size(); ++i) fresh.push_back(drawnFresh(c, i));
    for (std::size_t i = 1; i < fresh.size(); ++i) ASSERT_NE(fresh[i], fresh[i - 1]) << "change " << i << " shows";

    for (bool checking : {false, true}) {
        SCOPED_TRACE(checking ? "kept parts checked" : "kept parts as in the game");
        testkit::Harness h;
        Renderer::setCheckingKeptItems(checking);
        h.run(Scene::create());
        Screen s = buildScreen(h.scene());
        h.step(3);
        EXPECT_EQ(describe(h.drawList()), fresh[0]);
        const std::size_t keptBefore = h.director().getRenderer()->getKeptItems();
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            c.frames[i](s);
            h.step();
            EXPECT_EQ(describe(h.drawList()), fresh[i + 1]) << "after change " << i;
            h.step();
            EXPECT_EQ(describe(h.drawList()), fresh[i + 1]) << "the frame after change " << i;
        }
        EXPECT_GT(h.director().getRenderer()->getKeptItems(), keptBefore) << "the parts that did not change keep";
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, DrawItemPlacesChanges, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

namespace {

RefPtr<Texture2D> picture(const std::string& path) {
    RefPtr<Texture2D> texture(Texture2D::create(path, Size(8, 8)));
    AutoreleasePool::current().clear();
    return texture;
}

// Frames of `count` labels with a text too long for a string's own room, in queue order or with
// every other one above the rest.
void drawLabels(Renderer& renderer, int count, bool byGlobalZ) {
    for (int i = 0; i < count; ++i)
        renderer.addDraw(DrawKind::LABEL, nullptr, byGlobalZ && i % 2 ? 1.f : 0.f, nullptr, kLong);
    renderer.render();
}

}  // namespace

// However the list's length goes up and down within the room made at the start, its items stay
// where they are: in queue order one set of items is the list every frame (and the first item
// keeps its text's room), and with draws above the rest the list takes turns between two sets. A list that grows past what it had instead
// moves every item, text and picture, on the frame a big screen first shows.
TEST(DrawItemPlaces, ItemsStayPutAsTheListGrowsAndShrinksWithinTheRoom) {
    struct Run {
        bool byGlobalZ;
        std::size_t places;  // distinct places of the list seen
    };
    for (Run run : {Run{false, 1}, Run{true, 2}}) {
        SCOPED_TRACE(run.byGlobalZ ? "by global z" : "in queue order");
        Renderer renderer;
        std::set<const DrawItem*> places;
        std::set<const char*> firstTexts;
        for (int count : {1, 40, 7, 300, 2, 500, 320, 500, 12}) {
            drawLabels(renderer, count, run.byGlobalZ);
            ASSERT_EQ(renderer.getDrawList().size(), static_cast<std::size_t>(count));
            EXPECT_EQ(renderer.getDrawList().back().text, kLong);
            places.insert(renderer.getDrawList().data());
            firstTexts.insert(renderer.getDrawList()[0].text.data());
        }
        EXPECT_EQ(places.size(), run.places);
        if (!run.byGlobalZ) {
            EXPECT_EQ(firstTexts.size(), 1u) << "the first item's text keeps its room";
        }
    }
}

// An item given its picture and text holds them; one queued next without them holds neither,
// and the picture is held exactly as long as a list shows it.
TEST(DrawItemPlaces, AGivenPictureAndTextAreHeldOnlyWhileTheListShowsThem) {
    Renderer renderer;
    RefPtr<Texture2D> held = picture("held.png");
    RefPtr<Texture2D> other = picture("other.png");
    struct Frame {
        Texture2D* texture;
        std::string text;
        unsigned heldCount;  // references to `held`, ours included
    };
    const std::vector<Frame> frames = {
        {held.get(), kLong, 2}, {held.get(), kLong, 2}, {other.get(), "b", 1},
        {held.get(), "", 2},    {nullptr, "", 1},       {held.get(), "c", 2},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Without a text the form that takes none.
        if (frames[i].text.empty())
            renderer.addDraw(DrawKind::QUAD, nullptr, 0.f, frames[i].texture);
        else
            renderer.addDraw(DrawKind::LABEL, nullptr, 0.f, frames[i].texture, frames[i].text);
        renderer.render();
        ASSERT_EQ(renderer.getDrawList().size(), 1u);
        const DrawItem& item = renderer.getDrawList()[0];
        EXPECT_EQ(item.texture.get(), frames[i].texture) << "frame " << i;
        EXPECT_EQ(item.text, frames[i].text) << "frame " << i;
        EXPECT_EQ(held->getReferenceCount(), frames[i].heldCount) << "frame " << i;
    }
    renderer.addDraw(DrawKind::QUAD, nullptr, 0.f);
    renderer.render();
    EXPECT_EQ(renderer.getDrawList()[0].texture, nullptr);
    EXPECT_TRUE(renderer.getDrawList()[0].text.empty());
    EXPECT_EQ(held->getReferenceCount(), 1u);
    renderer.clear();
    EXPECT_TRUE(renderer.getDrawList().empty());
}

// The list read in place follows the renderer's list from frame to frame, as a reference to the
// renderer's own list would: one taken before a frame reads that frame's items after it, in queue
// order and by global z alike.
TEST(DrawItemPlaces, AListTakenBeforeAFrameShowsThatFramesItems) {
    Renderer renderer;
    const DrawListView list = renderer.getDrawList();
    EXPECT_TRUE(list.empty());
    struct Frame {
        std::vector<float> zs;  // one draw each, named by its place in the queue
        std::string drawn;
    };
    const std::vector<Frame> frames = {
        {{0, 0, 0}, "abc"}, {{0}, "a"}, {{1, 0, 0, 2}, "bcad"}, {{0, 0}, "ab"}, {{}, ""}, {{3, 3, -1}, "cab"},
    };
    for (const Frame& f : frames) {
        for (std::size_t i = 0; i < f.zs.size(); ++i)
            renderer.addDraw(DrawKind::LABEL, nullptr, f.zs[i], nullptr, std::string(1, static_cast<char>('a' + i)));
        renderer.render();
        std::string drawn;
        for (const DrawItem& item : list) drawn += item.text;
        EXPECT_EQ(drawn, f.drawn);
        ASSERT_EQ(list.size(), f.drawn.size());
        if (!list.empty()) {
            EXPECT_EQ(list.front().text, f.drawn.substr(0, 1));
            EXPECT_EQ(list.back().text, f.drawn.substr(f.drawn.size() - 1));
            EXPECT_EQ(list.at(list.size() - 1).text, list.back().text);
            EXPECT_EQ(list.rbegin()->text, list.back().text);
        }
        EXPECT_THROW(list.at(list.size()), std::out_of_range);
    }
}
