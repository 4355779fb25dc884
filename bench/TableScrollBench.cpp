/*
 * Measures frames of a 1,000-row table while a simulated finger swipes through it. RankingList
 * supplies the rows and counts how often one is filled, Swiper turns a running frame count into
 * touches and runs the main loop, and the benchmark clocks each of those frames. Besides the
 * median and worst frame it reports how many cells exist at the end and how many rows were filled
 * per iteration, which shows how well cells are reused.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"
#include "engine/app/Device.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"
#include "ui/RQTableView.h"
#include "ui/RQTableViewCell.h"
#include "ui/RQTableViewDataSource.h"
#include "ui/RQTableViewDelegate.h"

namespace {

constexpr int kRows = 1000;
constexpr int kFrames = 600;

// A ranking-like list: each row a background, an icon, a medal and a button in its own menu.
class RankingList : public RQTableViewDataSource, public RQTableViewDelegate {
public:
    // Takes a cell the table has given up, or builds one with its children when there is none. The
    // tags given while building are how the refill below finds the icon (2) and the medal (3), so
    // both places must agree.
    RQTableViewCell* tableCellAtIndex(RQTableView* table, int64_t idx) override {
        ++filled;
        RQTableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = RQTableViewCell::create();
            auto* background = engine::Sprite::create("Bench/rankbg.png");
            background->setAnchorPoint(engine::Vec2(0.f, 0.f));
            cell->addChild(background, 0, 1);
            cell->addChild(engine::Sprite::create("Bench/icon.png"), 1, 2);
            cell->addChild(engine::Sprite::create("Bench/medal.png"), 1, 3);
            RQMenuItem* item = RQMenuItem::create("Bench/button.png", "Bench/button_on.png", [](engine::Ref*) {});
            item->setPosition(engine::Vec2(900.f, 50.f));
            RQMenu* menu = RQMenu::create(item, nullptr);
            menu->setPosition(engine::Vec2(0.f, 0.f));
            cell->addChild(menu, 2, 4);
        }
        // The icon shifts by 0 to 2 points with the row, so row 7 puts it at x 61 and a reused
        // cell usually has a real change to make.
        cell->getChildByTag(2)->setPosition(engine::Vec2(60.f + static_cast<float>(idx % 3), 50.f));
        // Set both ways on every fill: a cell that showed the medal in row 1 must hide it when it
        // comes back as row 8.
        cell->getChildByTag(3)->setVisible(idx < 3);
        return cell;
    }
    int64_t numberOfCellsInTableView(RQTableView*) override { return kRows; }
    engine::Size cellSizeForTable(RQTableView*) override { return engine::Size(1000.f, 100.f); }
    void tableCellTouched(RQTableView*, RQTableViewCell*) override {}
    int64_t filled = 0;
};

// The finger swipes the list one way in 12 moves of 40 points, lets it decelerate for 12 frames,
// and turns round at either end of the list.
class Swiper {
public:
    explicit Swiper(engine::testkit::Harness& h) : m_h(h) {}
    void frame(const RQTableView* table) {
        // Phase 0 puts the finger down, 1 to 12 move it, 12 also lifts it, and 13 to 23 send no
        // touch. The 600 frames of an iteration make 25 such swipes.
        const int phase = m_frame % 24;
        if (phase == 0) {
            // Direction changes only here, between swipes, with one point of tolerance at either
            // end. The 12 moves cover 480 points, so the finger travels between 120 and 600 and
            // stays over the table, which spans 60 to 660.
            const float y = table->getContentOffset().y;
            if (y >= table->maxContainerOffset().y - 1.f) m_up = false;
            if (y <= table->minContainerOffset().y + 1.f) m_up = true;
            m_y = m_up ? 120.f : 600.f;
            m_h.touchDown(640.f, m_y);
        } else if (phase <= 12) {
            m_y += m_up ? 40.f : -40.f;
            m_h.touchMove(640.f, m_y);
            if (phase == 12) m_h.touchUp(640.f, m_y);
        }
        m_h.director().mainLoop(engine::testkit::Harness::kFrameTime);
        ++m_frame;
    }

private:
    engine::testkit::Harness& m_h;
    int m_frame = 0;
    float m_y = 0.f;
    bool m_up = true;
};

void BM_ScrollThousandRowTable600Frames(benchmark::State& state) {
    // Declared before the harness so that it is destroyed after it: the table in the harness's
    // scene is given this object's address as data source and delegate.
    RankingList list;
    engine::testkit::Harness h;
    engine::Device::setDPI(160);
    h.run(engine::Scene::create());
    RQTableView* table = RQTableView::create(&list, engine::Size(1000.f, 600.f));
    table->setDelegate(&list);
    table->setVerticalFillOrder(RQTableView::VerticalFillOrder::TOP_DOWN);
    table->setPosition(engine::Vec2(140.f, 60.f));
    h.scene()->addChild(table);
    table->reloadData();
    h.step(2);

    // Drops the fills of the first layout, so the count covers scrolling alone.
    list.filled = 0;
    Swiper swiper(h);
    std::vector<int64_t> frames;
    frames.reserve(static_cast<std::size_t>(kFrames) * 64);
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            // The touch is delivered inside the clocked span, so its handling counts towards the
            // frame.
            const int64_t start = engine::Clock::nowNanos();
            swiper.frame(table);
            frames.push_back(engine::Clock::nowNanos() - start);
        }
    }
    std::vector<int64_t> sorted = frames;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    const double medianUs = static_cast<double>(sorted[sorted.size() / 2]) / 1000.0;
    const double worstUs = static_cast<double>(*std::max_element(frames.begin(), frames.end())) / 1000.0;
    state.counters["median_frame_us"] = medianUs;
    state.counters["worst_frame_us"] = worstUs;
    // Cells in use plus cells waiting for reuse. Six rows of 100 points fill the 600-point view,
    // so a figure near that, not near 1,000, means reuse works.
    state.counters["cells_made"] = static_cast<double>(table->getUsedCells().size() + table->getFreedCellCount());
    state.counters["rows_filled_per_run"] =
        static_cast<double>(list.filled) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_ScrollThousandRowTable600Frames)->Unit(benchmark::kMillisecond);

}  // namespace
