// The hard order a spending request seldom meets by chance: armed, it takes the first spending
// request and fails every sending after it; at the reload popup the player leaves it the way the
// pick names (the screen's own Cancel or close under the popup, the back key once or twice, a
// wait), then retries through the popup or waits, and the sendings fail no more.
#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "engine/network/HttpExchange.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "explore/HardOrder.h"
#include "net/ReloadPopup.h"
#include "testing/Harness.h"

namespace host_test {

class OrderScene final : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(OrderScene)
};

}  // namespace host_test

namespace {

class Unanswered final : public engine::HttpTransport {
public:
    bool blocking() const override { return false; }
    void exchange(const engine::HttpExchange&, const Reply&) override { ++reached; }
    int reached = 0;
};

engine::HttpExchange requestTo(const std::string& page) {
    engine::HttpExchange request;
    request.method = engine::HttpMethod::POST;
    request.url = "http://h/" + page + ".php";
    return request;
}

std::string lineText(const ScriptLine& line) {
    switch (line.kind) {
        case ScriptLine::Kind::Key: return "+" + std::to_string(line.frame) + " key " + line.text;
        case ScriptLine::Kind::Touch:
            return "+" + std::to_string(line.frame) + " touch " + std::to_string(static_cast<int>(line.x)) + " " +
                   std::to_string(static_cast<int>(line.y));
        case ScriptLine::Kind::Idle: return "+" + std::to_string(line.frame) + " idle";
        default: return "?";
    }
}

std::vector<std::string> linesOf(const HardOrder::Move& move) {
    std::vector<std::string> out;
    for (const ScriptLine& line : move.lines) out.push_back(lineText(line));
    return out;
}

TEST(HardOrder, LeavesTheReloadPopupAsThePickSaysThenRetriesOrWaitsAndTheSendingsFailNoMore) {
    const struct {
        const char* name;
        std::uint32_t leave;  // of 100: 0-29 the back key, 30-49 Cancel, 50-69 the close, 70-84 twice, 85-99 a wait
        std::uint32_t retry;  // of 100: below 80 the retry
        bool screenHasCancelAndClose;
        std::vector<std::string> leaveLines;
        bool retried;
    } cases[] = {
        {"the back key, then the retry", 10, 0, true, {"+0 key back"}, true},
        {"Cancel under the popup", 35, 0, true, {"+0 touch 300 100"}, true},
        {"the screen's own close under the popup", 55, 0, true, {"+0 touch 1200 650"}, true},
        {"no Cancel on the screen: the back key", 35, 0, false, {"+0 key back"}, true},
        {"the back key twice, its parent going", 75, 0, true, {"+0 key back", "+3 key back"}, true},
        {"a wait, then no retry", 90, 90, true, {"+0 idle"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testkit::Harness h;
        GameManager::getInstance()->language = 0;
        Json::Value texts;
        texts["globalstr463"]["en"] = "Cancel";
        GameManager::getInstance()->textTable = texts;
        engine::Scene* scene = host_test::OrderScene::create();
        if (c.screenHasCancelAndClose) {
            engine::Label* cancel = engine::Label::createWithSystemFont("Cancel", "Arial", 20.f);
            cancel->setPosition(engine::Vec2(300.f, 100.f));
            scene->addChild(cancel, 1);
            engine::Sprite* close = engine::Sprite::create("Button/closebutton.png");
            close->setPosition(engine::Vec2(1200.f, 650.f));
            scene->addChild(close, 1);
        }
        h.run(scene);
        h.step();

        auto inner = std::make_shared<Unanswered>();
        ExploreTransport transport(inner);
        HardOrder order;
        transport.releaseDue(100);
        order.arm(transport, 100, HardOrder::kArmedFrames, [](const std::string& page) { return page == "diause"; },
                  ExploreTransport::Failure::Reset, 0);
        EXPECT_EQ(order.phase(), HardOrder::Phase::Armed);
        const auto none = [](engine::HttpOutcome) {};
        transport.exchange(requestTo("gear2"), none);
        transport.exchange(requestTo("diause"), none);
        transport.releaseDue(300);
        transport.exchange(requestTo("diause"), none);
        EXPECT_EQ(inner->reached, 1) << "the spending request and every sending after it fail";
        // No popup yet: no move, the order waits for it.
        EXPECT_FALSE(order.step(h.director(), transport, 300, c.leave, c.retry));
        EXPECT_EQ(order.phase(), HardOrder::Phase::Failing);

        ReloadPopup* popup = ReloadPopup::create();
        scene->addChild(popup, 99999);
        h.step();
        const std::optional<HardOrder::Move> leave = order.step(h.director(), transport, 310, c.leave, c.retry);
        ASSERT_TRUE(leave);
        EXPECT_EQ(linesOf(*leave), c.leaveLines);
        EXPECT_FALSE(leave->endsFailing) << "the sendings still fail while the player leaves";
        EXPECT_NE(leave->heading.find("diause"), std::string::npos) << leave->heading;

        const std::optional<HardOrder::Move> then = order.step(h.director(), transport, 320, c.leave, c.retry);
        ASSERT_TRUE(then);
        EXPECT_TRUE(then->endsFailing);
        ASSERT_EQ(then->lines.size(), 1u);
        if (c.retried) {
            const engine::Sprite* button = popup->rightButton();
            const engine::Vec2 middle = button->getLastWorldTransform().apply(
                engine::Vec2(button->getContentSize().width / 2.f, button->getContentSize().height / 2.f));
            EXPECT_EQ(then->lines[0].kind, ScriptLine::Kind::Touch);
            EXPECT_FLOAT_EQ(then->lines[0].x, std::round(middle.x));
            EXPECT_FLOAT_EQ(then->lines[0].y, std::round(middle.y));
        } else {
            EXPECT_EQ(then->lines[0].kind, ScriptLine::Kind::Idle);
        }
        EXPECT_TRUE(order.idle());
    }
}

TEST(HardOrder, ArmedWithNoSpendingRequestSentItGoesIdleAndFailingWithNoPopupItEndsAfterAWhile) {
    engine::testkit::Harness h;
    h.run(host_test::OrderScene::create());
    h.step();
    auto inner = std::make_shared<Unanswered>();
    ExploreTransport transport(inner);
    HardOrder order;
    transport.releaseDue(0);
    order.arm(transport, 0, 30, [](const std::string&) { return true; }, ExploreTransport::Failure::Reset, 0);
    EXPECT_FALSE(order.step(h.director(), transport, 31, 0, 0));
    EXPECT_TRUE(order.idle());

    order.arm(transport, 40, 30, [](const std::string&) { return true; }, ExploreTransport::Failure::Reset, 0);
    transport.releaseDue(41);
    transport.exchange(requestTo("caveend"), [](engine::HttpOutcome) {});
    EXPECT_FALSE(order.step(h.director(), transport, 41 + HardOrder::kLongestFailing, 0, 0));
    const std::optional<HardOrder::Move> move = order.step(h.director(), transport, 42 + HardOrder::kLongestFailing, 0, 0);
    ASSERT_TRUE(move);
    EXPECT_TRUE(move->endsFailing);
    EXPECT_EQ(move->lines[0].kind, ScriptLine::Kind::Idle);
    EXPECT_TRUE(order.idle());
}

}  // namespace
