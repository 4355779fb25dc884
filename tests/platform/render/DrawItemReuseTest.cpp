// The renderer fills the same draw items frame after frame: what one frame drew never shows in
// the next, pictures are held exactly as long as the frame's list holds them, and the execution
// order by global z stays the order in which draws and commands were queued.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/View.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

RefPtr<Texture2D> picture(const std::string& path) {
    RefPtr<Texture2D> texture(Texture2D::create(path, Size(8, 8)));
    AutoreleasePool::current().clear();
    return texture;
}

struct FieldCase {
    const char* name;
    std::function<void(DrawItem&)> fill;           // what the first frame sets
    std::function<bool(const DrawItem&)> isFresh;  // the field as a new item has it
    friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }
};

const DrawItem kFresh;
const Node* const kSomeNode = reinterpret_cast<const Node*>(&kFresh);

const std::vector<FieldCase> kFields = {
    {"kind", [](DrawItem& i) { i.kind = DrawKind::PRIMITIVE; }, [](const DrawItem& i) { return i.kind == kFresh.kind; }},
    {"type_name", [](DrawItem& i) { i.typeName = "Sprite"; }, [](const DrawItem& i) { return std::string(i.typeName).empty(); }},
    {"tag", [](DrawItem& i) { i.tag = 7; }, [](const DrawItem& i) { return i.tag == kFresh.tag; }},
    {"texture", [](DrawItem& i) { i.texture = picture("a.png"); }, [](const DrawItem& i) { return i.texture == nullptr; }},
    {"texture_rect", [](DrawItem& i) { i.textureRect = Rect(1, 2, 3, 4); },
     [](const DrawItem& i) { return i.textureRect.origin == Vec2() && i.textureRect.size.width == 0.f && i.textureRect.size.height == 0.f; }},
    {"text", [](DrawItem& i) { i.text = std::string(40, 'w'); }, [](const DrawItem& i) { return i.text.empty(); }},
    {"shape", [](DrawItem& i) { i.shape = "dot"; }, [](const DrawItem& i) { return std::string(i.shape).empty(); }},
    {"rect", [](DrawItem& i) { i.rect = Rect(5, 6, 7, 8); },
     [](const DrawItem& i) { return i.rect.origin == Vec2() && i.rect.size.width == 0.f && i.rect.size.height == 0.f; }},
    {"color", [](DrawItem& i) { i.color = Color3B(1, 2, 3); }, [](const DrawItem& i) { return i.color == Color3B::WHITE; }},
    {"opacity", [](DrawItem& i) { i.opacity = 9; }, [](const DrawItem& i) { return i.opacity == 255; }},
    {"unfaded", [](DrawItem& i) { i.unfaded = 9; }, [](const DrawItem& i) { return i.unfaded == 255; }},
    {"local_z", [](DrawItem& i) { i.localZ = -3; }, [](const DrawItem& i) { return i.localZ == 0; }},
    {"flipped_x", [](DrawItem& i) { i.flippedX = true; }, [](const DrawItem& i) { return !i.flippedX; }},
    {"flipped_y", [](DrawItem& i) { i.flippedY = true; }, [](const DrawItem& i) { return !i.flippedY; }},
    {"clipped", [](DrawItem& i) { i.clipped = true; }, [](const DrawItem& i) { return !i.clipped; }},
    {"clip", [](DrawItem& i) { i.clip = Rect(1, 1, 2, 2); },
     [](const DrawItem& i) { return i.clip.origin == Vec2() && i.clip.size.width == 0.f && i.clip.size.height == 0.f; }},
};

class DrawItemReuseFields : public ::testing::TestWithParam<FieldCase> {};

}  // namespace

// Each field a frame set is back to a new item's value when the next frame queues a draw that
// does not set it.
TEST_P(DrawItemReuseFields, AFieldSetLastFrameIsFreshInTheNext) {
    Renderer renderer;
    for (int i = 0; i < 3; ++i) GetParam().fill(renderer.addDraw(DrawKind::LABEL, kSomeNode, 0.f));
    renderer.render();
    ASSERT_EQ(renderer.getDrawList().size(), 3u);
    for (int frame = 0; frame < 2; ++frame) {
        for (int i = 0; i < 4; ++i) renderer.addDraw(DrawKind::QUAD, nullptr, 0.f);
        renderer.render();
        ASSERT_EQ(renderer.getDrawList().size(), 4u);
        for (const DrawItem& item : renderer.getDrawList()) {
            EXPECT_TRUE(GetParam().isFresh(item)) << "frame " << frame;
            EXPECT_EQ(item.kind, DrawKind::QUAD);
            EXPECT_EQ(item.node, nullptr);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, DrawItemReuseFields, ::testing::ValuesIn(kFields),
                         [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

// A new field needs its case above and its line in DrawItem::reuse.
static_assert(sizeof(DrawItem) == 144, "every field of DrawItem has a case in kFields");

namespace {

// What the frames do with one picture, and how many references it has (ours included) after each.
struct HoldCase {
    const char* name;
    std::vector<std::function<void(Renderer&, Texture2D*)>> frames;
    std::vector<unsigned> references;
    friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

void drawIt(Renderer& r, Texture2D* t) {
    r.addDraw(DrawKind::QUAD, nullptr, 0.f).texture = t;
    r.render();
}
void drawOther(Renderer& r, Texture2D*) {
    r.addDraw(DrawKind::QUAD, nullptr, 0.f).texture = picture("other.png");
    r.addDraw(DrawKind::QUAD, nullptr, 0.f);
    r.render();
}
void drawNothing(Renderer& r, Texture2D*) { r.render(); }
void drawItAbove(Renderer& r, Texture2D* t) {
    r.addDraw(DrawKind::QUAD, nullptr, 0.f);
    r.addDraw(DrawKind::QUAD, nullptr, 2.f).texture = t;
    r.render();
}
void queueItUnrendered(Renderer& r, Texture2D* t) {
    r.addDraw(DrawKind::QUAD, nullptr, 0.f).texture = t;
    r.beginFrame();
}
void queueIt(Renderer& r, Texture2D* t) { r.addDraw(DrawKind::QUAD, nullptr, 0.f).texture = t; }
void clearAll(Renderer& r, Texture2D*) { r.clear(); }

class DrawItemReuseHolds : public ::testing::TestWithParam<HoldCase> {};

}  // namespace

TEST_P(DrawItemReuseHolds, APictureIsHeldWhileTheLastListShowsIt) {
    Renderer renderer;
    RefPtr<Texture2D> texture = picture("held.png");
    ASSERT_EQ(texture->getReferenceCount(), 1u);
    const HoldCase& c = GetParam();
    ASSERT_EQ(c.frames.size(), c.references.size());
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        c.frames[i](renderer, texture.get());
        EXPECT_EQ(texture->getReferenceCount(), c.references[i]) << "after step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Holds, DrawItemReuseHolds,
    ::testing::Values(HoldCase{"drawn_then_not", {drawIt, drawNothing, drawNothing}, {2, 1, 1}},
                      HoldCase{"drawn_then_others", {drawIt, drawOther, drawIt, drawOther}, {2, 1, 2, 1}},
                      HoldCase{"drawn_twice", {drawIt, drawIt, drawOther}, {2, 2, 1}},
                      HoldCase{"above_the_rest", {drawItAbove, drawOther, drawItAbove, drawNothing}, {2, 1, 2, 1}},
                      HoldCase{"queued_not_rendered", {drawIt, queueItUnrendered, drawNothing}, {2, 2, 1}},
                      HoldCase{"queued_then_cleared", {queueIt, clearAll, drawNothing}, {2, 1, 1}},
                      HoldCase{"listed_then_cleared", {drawIt, clearAll, drawIt}, {2, 1, 2}}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

namespace {

// A queue of draws (a lower-case letter) and of custom commands that turn a clip on ("+x") and
// off ("-x"), each with its global z. The list shows each draw's letter, upper case when the
// clip was on as it ran, so it tells where the commands ran among the draws.
struct OrderCase {
    const char* name;
    std::vector<std::pair<std::string, float>> queue;
    std::string drawn;  // the list, in execution order
    std::string ran;    // the commands, in execution order
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class DrawItemReuseOrder : public ::testing::TestWithParam<OrderCase> {};

}  // namespace

TEST_P(DrawItemReuseOrder, DrawsAndCommandsRunByGlobalZThenQueueOrder) {
    View view;
    Renderer renderer;
    renderer.setView(&view);
    // Three frames: the first makes the items, the later ones fill them again (the second after
    // a smaller frame, the third after a frame of the same size).
    for (int frame = 0; frame < 3; ++frame) {
        if (frame == 1) {
            renderer.addDraw(DrawKind::QUAD, nullptr, 0.f);
            renderer.render();
        }
        std::string ran;
        for (const auto& [what, z] : GetParam().queue) {
            if (what[0] == '+' || what[0] == '-') {
                renderer.addCustomCommand(z, [&view, &ran, what = what] {
                    view.setScissorEnabled(what[0] == '+');
                    ran += what;
                });
            } else {
                renderer.addDraw(DrawKind::LABEL, nullptr, z).text = what;
            }
        }
        renderer.render();
        view.setScissorEnabled(false);
        std::string drawn;
        for (const DrawItem& item : renderer.getDrawList())
            drawn += item.clipped ? static_cast<char>(item.text[0] - 'a' + 'A') : item.text[0];
        EXPECT_EQ(drawn, GetParam().drawn) << "frame " << frame;
        EXPECT_EQ(ran, GetParam().ran) << "frame " << frame;
        EXPECT_EQ(renderer.getCustomCommandsRun(), GetParam().ran.size() / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, DrawItemReuseOrder,
    ::testing::Values(
        OrderCase{"all_at_zero", {{"a", 0}, {"+1", 0}, {"b", 0}, {"c", 0}, {"-1", 0}, {"d", 0}}, "aBCd", "+1-1"},
        OrderCase{"a_clip_above", {{"a", 0}, {"+1", 1}, {"b", 1}, {"-1", 1}, {"c", 0}}, "acB", "+1-1"},
        OrderCase{"a_clip_below_the_rest", {{"a", 0}, {"b", 0}, {"+1", -1}, {"c", -1}, {"-1", -1}, {"d", 2}},
                  "Cabd", "+1-1"},
        OrderCase{"commands_first_in_the_queue", {{"+1", 0}, {"-1", 0}, {"a", 0}, {"b", -1}}, "ba", "+1-1"},
        OrderCase{"commands_last_in_the_queue", {{"a", 1}, {"b", 0}, {"+1", 1}, {"-1", 0}}, "ba", "-1+1"},
        OrderCase{"two_clips_at_two_zs", {{"+1", 0}, {"a", 0}, {"+2", 3}, {"b", 3}, {"-2", 3}, {"c", 0}, {"-1", 0}, {"d", 3}},
                  "ACBd", "+1-1+2-2"}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });
