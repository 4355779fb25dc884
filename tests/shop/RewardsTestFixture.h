#pragma once

#include <string>
#include <vector>

#include "core/DailyRewardManager.h"
#include "core/RewardManager.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "lobby/LobbyTestFixture.h"
#include "ui/AlarmKind.h"
#include "ui/RQMenuItem.h"
#include "ui/RQTableView.h"
#include "ui/RQTableViewCell.h"

// The reward screens over the town or an empty scene: the town's world with the reward screens'
// picture sizes (a day column 170 x 576 of two rows of 288, a season panel showing five
// columns), the fixture reward table (day 1: 1,000 gold on the normal line, 50 diamonds on the
// special line; day 2: 500 experience and a random 2-star gear; day 3: 2,000 gold; special day 2
// a random crystal), the formats the screens fill and an activity with a rewarded video ready.
class RewardsTestFixture : public LobbyTestFixture {
public:
    void SetUp() override {
        LobbyTestFixture::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setSearchPaths({std::string(THORNVEIL_FIXTURES) + "/rewards/res", "res",
                              std::string(THORNVEIL_FIXTURES) + "/tables"});
        files.addSearchPath(std::string(THORNVEIL_FIXTURES) + "/ui/res");
        files.purgeCachedEntries();
        GameManager* manager = GameManager::getInstance();
        const std::pair<const char*, const char*> formats[] = {
            {"globalstr675", "%d of %d"},   {"globalstr676", "next %d"},      {"globalstr1420", "step %d"},
            {"globalstr1417", "dia %d"},    {"globalstr1418", "tickets %d"},  {"globalstr1617", "%d to %d"},
            {"globalstr1885", "missing %d"}, {"globalstr2054", "Lv.%d"},      {"globalstr1801", "gold %d"},
            {"globalstr1796", "weapon %d* x%d"}, {"globalstr1807", "%s x%d"}, {"globalstr1794", "crystal %d x%d"},
            {"itemname73", "itemname73"},   {"material3", "stone"},
        };
        for (const auto& [key, text] : formats) manager->textTable[key]["en"] = text;
        manager->testServer = 0;
        manager->dailyRewardStep = 0;
        activity.answer("showVideoAds", "()V");
        activity.answer("isVideoAvailable", "()Z", host::JavaValue(true));
        activity.answerWith("getPriceList", "(I)Ljava/lang/String;", [](const host::JavaArgs& args) {
            return host::JavaValue("price" + std::to_string(args.empty() ? -1 : args[0].asInt()));
        });
        DailyRewardManager* daily = DailyRewardManager::getInstance();
        daily->setDailyUpdateStep(0);
        daily->setShowEquipAniEnable(false);
        RewardManager::getInstance()->createList();
        RewardManager::getInstance()->ClientRewardClear();
        save.setdiapopuprefrash(0);
        save.setalarmcnt(9999);
    }

    void TearDown() override {
        GameManager::getInstance()->testServer = 0;
        RewardManager::getInstance()->ClientRewardClear();
        LobbyTestFixture::TearDown();
    }

    // How many labels of the town itself show `text`, those of the popup `over` it left out.
    std::size_t townShows(const std::string& text, const engine::Node* over) {
        std::size_t n = 0;
        for (engine::Label* label : h().findAllOf<engine::Label>(town)) {
            bool inPopup = false;
            for (const engine::Node* up = label; up; up = up->getParent()) inPopup = inPopup || up == over;
            if (!inPopup && label->getString() == text) ++n;
        }
        return n;
    }

    // A season as the server's read leaves it.
    static void season(const std::string& normal, const std::string& special, int points, bool pass, int today,
                       int endDay) {
        DailyRewardManager::getInstance()->createList(normal, special, points, pass, today, endDay, 1);
    }
    // The season read's reply of such a season.
    static std::string seasonReply(const std::string& normal, const std::string& special, int points, bool pass,
                                   int today, int endDay) {
        return R"([{"return":1,"normal":")" + normal + R"(","special":")" + special + R"(","tiketcount":)" +
               std::to_string(points) + R"(,"today":)" + std::to_string(today) + R"(,"special_buy":)" +
               (pass ? "1" : "0") + R"(,"endday":)" + std::to_string(endDay) + R"(,"dailydate":1}])";
    }

    bool showsKind(int kind) const { return showsBanner(AlarmKind::keyOf(kind)); }
    // What the cells in a list's view hold (a popup that makes its rows on later frames).
    static int childrenOfCellsInView(RQTableView* table) {
        int children = 0;
        for (const int64_t index : table->getShownIndices()) {
            if (RQTableViewCell* cell = table->cellAtIndex(index)) children += static_cast<int>(cell->getChildrenCount());
        }
        return children;
    }
    std::vector<std::string> bodies(const std::string& path) const {
        std::vector<std::string> out;
        for (const engine::HttpExchange& exchange : http->requestsTo(page(path))) out.push_back(exchange.body);
        return out;
    }
    static bool endsWith(const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }
    static std::string pictureOf(const engine::Node* node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }
    // The menu item with this tag under `root`, or null.
    RQMenuItem* itemTagged(int tag, const engine::Node* root) const {
        for (RQMenuItem* item : h().findAllOf<RQMenuItem>(root)) {
            if (item->getTag() == tag) return item;
        }
        return nullptr;
    }
    // The label with this name under `root`, or an empty text.
    std::string textNamed(const std::string& name, const engine::Node* root) const {
        const auto* label = dynamic_cast<const engine::Label*>(h().findByName(name, root));
        return label ? label->getString() : std::string();
    }
    // Steps until no request waits (or the limit runs out).
    bool settle(int limit = 240) {
        h().step();
        return h().stepUntil([this] { return save.getwhatserverloading() == 0; }, limit);
    }
};
