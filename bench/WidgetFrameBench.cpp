/*
 * Measures widget work on the engine without the game's own screens: whole frames of a scrolling
 * table, a label's change of text, and a label rebuilt at falling font sizes. Rows feeds the table
 * its cells, while a testkit::Harness, made first in each benchmark, supplies the scene, the
 * director and the draw list. Setup stays outside the timed loops, so only the repeated work
 * counts.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/extension/TableView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "testing/Harness.h"

using namespace engine;
using namespace engine::extension;

namespace {

// A list screen as the game builds them: 500 rows of 90 points, each cell a nine-slice panel,
// three labels and a button with a title.
class Rows : public TableViewDataSource {
public:
    Size tableCellSizeForIndex(TableView*, ssize_t) override { return Size(1000, 90); }
    ssize_t numberOfCellsInTableView(TableView*) override { return 500; }
    // Takes a recycled cell when the table has one and makes a new one otherwise. A recycled cell
    // still carries the children of its former row, so they are removed before the new ones go in;
    // without that, rows would pile up on each other. Building the children anew is therefore part
    // of the cost of every row that scrolls in.
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
        TableViewCell* cell = table->dequeueCell();
        if (cell)
            cell->removeAllChildren();
        else
            cell = TableViewCell::create();
        Scale9Sprite* panel = Scale9Sprite::create("bench/panel.png");
        panel->setPreferredSize(Size(980, 84));
        panel->setPosition(Vec2(500, 45));
        cell->addChild(panel);
        const std::string texts[3] = {"Rank " + std::to_string(idx + 1), "Player name of row " + std::to_string(idx),
                                      "Power 1,234,567"};
        for (int i = 0; i < 3; ++i) {
            Label* label = Label::createWithTTF(texts[i], "fonts/bench.ttf", 22);
            // The three labels stand at x = 120, 380 and 640, left of the button at 900.
            label->setPosition(Vec2(120.f + 260.f * i, 45));
            cell->addChild(label);
        }
        ui::Button* button = ui::Button::create("bench/button.png");
        button->setTitleText("View");
        button->setPosition(Vec2(900, 45));
        cell->addChild(button);
        return cell;
    }
};

// One frame of the list while it scrolls by 12 points a frame, rows recycled as they leave.
void BM_FrameOfAScrollingTableOfLabelsAndButtons(benchmark::State& state) {
    testkit::Harness h;
    h.run(Scene::create());
    Rows rows;
    TableView* table = TableView::create(&rows, Size(1000, 600));
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    table->setPosition(Vec2(140, 60));
    h.scene()->addChild(table);
    // The table asks for its rows here and the first frames run before the loop, so filling the
    // list is not timed.
    table->reloadData();
    h.step(2);
    float y = table->getContentOffset().y;
    const float low = table->minContainerOffset().y;
    for (auto _ : state) {
        y += 12.f;
        // Past 0 the offset jumps back to the lowest one, so the scroll can go on for any number
        // of iterations. The rows are 45000 points tall in a view of 600, which leaves 44400
        // points to travel, or 3700 frames between jumps.
        if (y > 0.f) y = low;
        table->setContentOffset(Vec2(0, y));
        h.director().mainLoop(testkit::Harness::kFrameTime);
    }
    state.counters["drawn"] = static_cast<double>(h.drawList().size());
}
BENCHMARK(BM_FrameOfAScrollingTableOfLabelsAndButtons)->Unit(benchmark::kMicrosecond);

// Setting a new text of a wrapped, centred label (layout included).
void BM_LabelSetString(benchmark::State& state) {
    testkit::Harness h;
    Label* label = Label::createWithTTF("", "fonts/bench.ttf", 24, Size(400, 0), TextHAlignment::CENTER);
    // The label is never added to a parent, so this reference keeps it through the loop; the
    // release at the end gives it back.
    label->retain();
    const std::string texts[2] = {"The guild war starts in 3 hours; gather your members before the gate opens.",
                                  "\xEA\xB8\xB8\xEB\x93\x9C\xEC\xA0\x84\xEC\x9D\xB4 3\xEC\x8B\x9C\xEA\xB0\x84 "
                                  "\xED\x9B\x84\xEC\x97\x90 \xEC\x8B\x9C\xEC\x9E\x91\xEB\x90\xA9\xEB\x8B\x88\xEB\x8B\xA4."};
    int i = 0;
    for (auto _ : state) {
        // The index flips 1, 0, 1, so each pass sets a text that differs from the one before it.
        label->setString(texts[i ^= 1]);
        // Reading the size brings in any layout that is put off until somebody asks for it.
        benchmark::DoNotOptimize(label->getContentSize());
    }
    label->release();
}
BENCHMARK(BM_LabelSetString);

// A screen's shrink-to-fit loop over a caption too wide for its button.
void BM_LabelShrinkToFitLoop(benchmark::State& state) {
    testkit::Harness h;
    Label* label = Label::createWithTTF("", "fonts/bench.ttf", 30);
    label->retain();
    const std::string caption = "Receive every reward at once";
    for (auto _ : state) {
        // Each pass starts again at 30, so it times the whole search and not just the last fit.
        float size = 30.f;
        label->initWithTTF(caption, "fonts/bench.ttf", size);
        // Every step down sets up the label again. If 22 were the first size to fit, a pass would
        // make nine initWithTTF calls, for 30 down to 22.
        while (label->getContentSize().width > 180.f) {
            size -= 1.f;
            label->initWithTTF(caption, "fonts/bench.ttf", size);
        }
        benchmark::DoNotOptimize(size);
    }
    label->release();
}
BENCHMARK(BM_LabelShrinkToFitLoop);

}  // namespace
