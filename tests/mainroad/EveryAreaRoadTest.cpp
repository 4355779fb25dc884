// The road through every area of the town on the host program against the loopback game server
// over real HTTP: the server's seeded player (`--road-player`) walks config/everyroad.script as
// `scripts/run.sh --road every` plays it, and the road is read back from the scenes, the
// requests, the device's store and the server's player. The same road twice gives the same.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameRules.h"
#include "GameServer.h"
#include "GuildState.h"
#include "HostRun.h"
#include "RoadPlayerSeed.h"
#include "WorldWarState.h"
#include "engine/storage/SettingsStore.h"

namespace {

using mainroad_test::HostRun;

// The seeded player's device, as scripts/mainroad.sh writes it for "--road every".
const char* const kDevice = "5eed0a115eed0a115eed0a115eed0a11";

// Every scene of the road, area by area.
const std::vector<std::string> kScenes = {
    // The server list, the logo, the title and the town.
    "ServerChoosePopup", "LogoScene", "IntroScene", "MainScene",
    // Equipment (the preset's reload rebuilds the screen), gear information.
    "GearScene", "GearScene", "MainScene", "GearScene", "MainScene",
    // Enhancement: the +level screen and back through the equipment screen.
    "GearScene", "GanghwaScene", "GearScene", "MainScene",
    // Gacha: a draw and its card, the lucky bag's cards.
    "GachaBoxScene", "GachaOneScene", "GachaBoxScene", "MainScene", "ShopCardScene", "MainScene",
    // Both arenas.
    "VsPopup", "BattleScene", "DraHellVsPureEndScene", "VsPopup", "MainScene",
    "PureVsPopup", "BattleScene", "DraHellVsPureEndScene", "PureVsPopup", "MainScene",
    // Rankings: a sheet from the town's popup, the arena's list and its sheet.
    "RankInformationScene", "MainScene", "VsPopup", "RankInformationScene", "VsPopup", "MainScene",
    // Cave, hell training, dragon raid, mirror battle, tower, illusion trial.
    "BattleScene", "CaveEndScene", "MainScene",
    "BattleScene", "DraHellVsPureEndScene", "MainScene",
    "BattleScene", "DraHellVsPureEndScene", "MainScene",
    "BattleScene", "MirrorLoseEndScene", "MainScene",
    "MuhanTopScene", "BattleScene", "GameOverScene", "MuhanTopScene", "MainScene",
    "BattleScene", "IllusionEndScene", "MainScene",
    // The gear-pack shop's reveal.
    "PackGearResultPopup", "MainScene",
    // The guild town, its shop, the duel from a member's sheet and back, the tower defence; the
    // World town, its arena with the revenge's battle and result and the World town again, the
    // world-guild town, the doll battle and the world-guild town after it with its shop, the
    // World town, the world-guild town with the war's result, the World town.
    "GuildScene", "GuildShopScene", "GuildScene", "GuildCharInfoPopup", "BattleScene", "DraHellVsPureEndScene",
    "GuildScene", "BattleScene", "DraHellVsPureEndScene", "GuildScene", "MainScene",
    "GuildScene", "VsPopup", "BattleScene", "DraHellVsPureEndScene", "VsPopup", "GuildScene",
    "GuildScene", "BattleScene", "GuildScene", "GuildShopScene", "GuildScene", "GuildScene",
    "GuildScene", "GuildScene", "MainScene",
};

// The requests that change the server's player, in the order the areas send them.
const std::vector<std::string> kChanges = {
    "presetsetting 2", "presetsetting 1",                      // equipment
    "ganghwagearing2",                                         // gear information: a relic worn
    "ganghwaplus3",                                            // enhancement
    "skilllunupgrade 1",                                       // skills
    "diause 3",                                                // shop: a gold buy
    "gacha2 0", "boddary3",                                    // gacha, lucky bag
    "dailyrewardset", "levelpassget", "quest3 2",              // rewards
    "csdia", "postboxget2", "postboxget2",                     // mail
    "ticketuse3 8", "drahellvspureend3 3",                     // arena
    "ticketuse3 9", "drahellvspureend3 4",                     // pure arena
    "loserecordtouch2",                                        // the defence record seen
    "ticketuse3 2", "caveend",                                 // cave
    "ticketuse3 6", "drahellvspureend3 2",                     // hell training
    "ticketuse3 5", "dragonraidend3",                          // dragon raid
    "diause 7", "ticketuse3 4", "mirrorend",                   // mirror battle: an entry bought
    "dungeonend5",                                             // tower
    "goldmake3",                                               // gold mine
    "illusion_enter4", "illusion_end2",                        // illusion trial
    "chulsuc", "diashoporvel3 10300",                          // settings: attendance, coupon
    "booknewtouch 1", "diashoporvel3 24",                      // book, gear pack
    "guild_donationgold", "guild_usershop2",                   // guild: a buff, the shop
    "contentsuse7 7", "guildvsend5",                           // the duel
    "ticketcheck3 7", "guildtowerend2",                        // the tower defence
    "guildexit4", "guildmake", "guildmasterexit3", "guildapply3",  // left, founded, closed, joined
    "worldloserecord", "worldcontentuse 101", "worldvsend2 1",  // the World record and its revenge
    "wroldguildmatching", "wroldguildstart", "wroldguildend",  // the world guild war
    "wroldguildshop",                                          // its shop
};

bool changesPlayer(const std::string& page, const std::string& code) {
    static const std::set<std::string> pages = {
        "presetsetting", "ganghwagearing2", "ganghwaplus3", "skilllunupgrade", "diause", "gacha2", "boddary3", "dailyrewardset",
        "levelpassget", "quest3", "csdia", "postboxget2", "ticketuse3", "drahellvspureend3", "loserecordtouch2",
        "caveend", "dragonraidend3", "mirrorend", "dungeonend5", "goldmake3", "illusion_enter4", "illusion_end2", "chulsuc",
        "diashoporvel3", "booknewtouch", "guild_donationgold", "guild_usershop2", "guildvsend5", "guildtowerend2",
        "guildexit4", "guildmake", "guildmasterexit3", "guildapply3", "wroldguildmatching", "wroldguildstart",
        "wroldguildend", "wroldguildshop", "worldloserecord", "worldvsend2"};
    // Pages of many uses that change the player under one code only: the guild duel's fetch, the
    // guild tower's entry, the World arena's fresh fight.
    static const std::set<std::string> pageCodes = {"contentsuse7 7", "ticketcheck3 7", "worldcontentuse 101"};
    return pages.count(page) != 0 || pageCodes.count(page + " " + code) != 0;
}

// What one road left behind on both sides.
struct Road {
    int exitCode = -1;
    std::string output;
    std::string errors;
    std::vector<std::string> scenes;
    std::string summary;
    std::vector<std::string> unknownResources;
    bool notInGameYet = false;
    // Every request as "METHOD path params" (the platform's envelope, sealed anew each time, left
    // out: its calls are below as the platform read them), and its status and refusal.
    std::vector<std::string> requests;
    std::vector<std::string> failedRequests;
    std::vector<std::string> platformCalls;
    std::vector<std::string> changes;
    std::map<std::string, std::string> stored;  // the device's store, every key
    gameserver::Player player;
    gameserver::PlatformState platform;
    gameserver::GuildState guilds;
    gameserver::WorldWarState worldWar;
};

class EveryAreaRoad : public ::testing::Test {
protected:
    static gameserver::GameServerOptions seededOptions() {
        gameserver::GameServerOptions options = mainroad_test::roadServerOptions();
        options.roadPlayerDevice = kDevice;
        return options;
    }

    // One road on a fresh server and a fresh device holding the seeded player's key.
    static Road play() {
        Road road;
        gameserver::GameServer server(seededOptions());
        if (!server.start()) return road;
        // Longer than a script's default of ten minutes, as scripts/mainroad.sh runs it.
        HostRun host(server.port(),
                     {"--script", mainroad_test::sourceDir() + "/config/everyroad.script", "--frames", "70800"});
        std::filesystem::create_directories(host.dataFolder());
        std::ofstream(host.dataFolder() + "/device-id") << kDevice << "\n";
        if (!host.run(900)) return road;
        server.stop();

        road.exitCode = host.exitCode();
        road.output = host.output();
        road.errors = host.errors();
        road.scenes = host.scenes();
        road.summary = host.summary();
        road.unknownResources = host.unknownResourceLines();
        road.notInGameYet = host.log().find("not in the game yet") != std::string::npos;
        for (const gameserver::RequestRecord& r : server.requests()) {
            std::string line = r.method + " " + r.path;
            for (const auto& [key, value] : r.params) {
                if (!(r.path == "/platform" && key == "data")) line += " " + key + "=" + value;
            }
            road.requests.push_back(line);
            if (r.status != 200 || !r.refusal.empty()) road.failedRequests.push_back(line + " -> " + r.refusal);
            std::string page = r.path.substr(1, r.path.rfind(".php") == std::string::npos ? std::string::npos
                                                                                          : r.path.rfind(".php") - 1);
            if (changesPlayer(page, r.param("code")) && r.method == "POST") {
                road.changes.push_back(r.param("code").empty() ? page : page + " " + r.param("code"));
            }
        }
        road.platform = server.platform();
        road.guilds = server.guilds();
        road.worldWar = server.worldWar();
        for (const gameserver::PlatformState::Call& call : road.platform.calls) {
            road.platformCalls.push_back(call.function + " " + call.json);
        }
        const auto player = server.playerByDeviceKey(kDevice);
        if (player) road.player = *player;

        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        if (store.open(host.dataFolder() + "/settings.db")) {
            for (const std::string& key : store.keys()) {
                road.stored[key] = store.getString(key) + "|" + std::to_string(store.getDouble(key));
            }
            store.close();
        }
        return road;
    }

    // The first road of this process, played once for both tests: the road is long, and the
    // program runs whole under the sanitizers too.
    static const Road& firstRoad() {
        static const Road road = play();
        return road;
    }

    static int storedInt(const Road& road, const std::string& key) {
        const auto it = road.stored.find(key);
        if (it == road.stored.end()) return -1;
        return static_cast<int>(std::lround(std::stod(it->second.substr(it->second.find('|') + 1))));
    }
};

TEST_F(EveryAreaRoad, TheSeededPlayerWalksEveryAreaAndTheDeviceAgreesWithTheServer) {
    const Road& road = firstRoad();
    ASSERT_EQ(road.exitCode, 0) << road.errors << road.output;
    EXPECT_EQ(road.scenes, kScenes) << road.output;
    EXPECT_EQ(road.changes, kChanges);
    // No request is refused. The device's store is new, so it offers a first nickname; the
    // account made its own long ago, which the answer tells (100), and the title follows as for
    // any loaded account.
    EXPECT_EQ(road.failedRequests, std::vector<std::string>{});
    EXPECT_EQ(road.unknownResources, std::vector<std::string>{});
    EXPECT_FALSE(road.notInGameYet) << "an area the road walks is not opened";

    // The device's values are the server's.
    const gameserver::Player& p = road.player;
    ASSERT_EQ(p.nickname, gameserver::RoadPlayerSeed::kNickname) << "the road played the seeded account";
    char gold[96];
    std::snprintf(gold, sizeof gold, "player: gold %.0f, diamonds %d, stages %d/%d/%d, tutorial 999, account yes",
                  std::floor(p.gold), p.diamonds, p.progress[0], p.progress[1], p.progress[2]);
    EXPECT_EQ(road.summary, gold);
    EXPECT_EQ(storedInt(road, "savsetmydiavalue"), p.diamonds);
    EXPECT_EQ(storedInt(road, "savsetmainlv"), p.level);
    EXPECT_EQ(storedInt(road, "savsetmyvippoint"), p.vipPoints);
    EXPECT_EQ(storedInt(road, "savsetmysotangvalue"), p.sweepTickets);
    EXPECT_EQ(storedInt(road, "savsettodaycontentsuse2"), p.arena.entries[0]);
    EXPECT_EQ(storedInt(road, "savsettodaycontentsuse6"), p.arena.entries[1]);
    EXPECT_EQ(storedInt(road, "savsettodaycontentsuse3"), p.dungeon.entries[0]);
    EXPECT_EQ(storedInt(road, "savsettodaycontentsuse5"), p.dungeon.entries[1]);
    EXPECT_EQ(storedInt(road, "savsettodaycontentsuse8"), p.shop.goldBuys);
    EXPECT_EQ(storedInt(road, "savsettodaycontentsuse4"), p.mirror.entries);
    EXPECT_EQ(storedInt(road, "savsettodaycontentsbuyonoff4"), p.mirror.buys);
    EXPECT_EQ(storedInt(road, "savsetmainxp"), p.xp);
    EXPECT_EQ(storedInt(road, "savsetquestvalue[12]"), p.questValue[12]);

    // Each area's change, on the server.
    EXPECT_EQ(p.presets[1], p.presets[0]) << "preset 2 keeps the worn gear";
    EXPECT_EQ(p.activePreset, 1);
    EXPECT_EQ(p.equipped[5], 27) << "the relic is worn in its slot";
    EXPECT_EQ(p.equippedPlus[5], 6);
    EXPECT_EQ(p.skills[0].runes[0], 1) << "the first rune is engraved";
    EXPECT_EQ(p.shop.goldBuys, 1);
    EXPECT_EQ(p.shop.ticketBuys, 0);
    EXPECT_EQ(p.shop.diaBought, (std::array<int, 8>{})) << "the desktop store's purchase failed: nothing granted";
    EXPECT_TRUE(p.mail.posts.empty()) << "both posts claimed";
    EXPECT_TRUE(road.platform.mails.at("m" + std::to_string(p.userIndex)).empty()) << "the gift claimed";
    EXPECT_EQ(road.platform.coupons.at("WELCOME300").usedBy.size(), 1u);
    EXPECT_EQ(p.arena.entries, (std::array<int, 2>{4, 4}));
    EXPECT_EQ(p.arena.newRecord[0], 0) << "the defence record was read";
    // The World record read and its revenge on Cobalt fought to its end with one World ticket.
    ASSERT_EQ(p.arena.worldRecords[0].size(), 1u);
    EXPECT_EQ(p.arena.worldRecords[0].front().attacker, "Cobalt");
    EXPECT_EQ(p.arena.worldRecords[0].front().isNew, 0);
    EXPECT_EQ(p.arena.worldTickets[0], gameserver::ArenaState::kDailyEntries - 1);
    EXPECT_FALSE(p.arena.worldFight[0].open);
    EXPECT_EQ(p.dungeon.entries, (std::array<int, 2>{1, 1})) << "the raid and hell each spent one of two";
    EXPECT_FALSE(p.dungeon.battleOpen[0]);
    EXPECT_FALSE(p.dungeon.battleOpen[1]);
    EXPECT_EQ(p.mirror.buys, 1) << "the mirror's entry bought";
    EXPECT_EQ(p.mirror.entries, 0) << "and fought";
    EXPECT_EQ(p.mirror.wins, 1);
    EXPECT_FALSE(p.mirror.battleOpen);
    EXPECT_EQ(p.questValue[12], 1) << "the mirror's daily quest";
    EXPECT_EQ(p.tower.floor, 2);
    EXPECT_TRUE(p.cave.resultBooked);
    EXPECT_EQ(p.illusion.entriesUsed, 1);
    EXPECT_FALSE(p.illusion.runOpen);
    EXPECT_GE(p.attendanceDay, 0) << "the settings' attendance was taken";
    EXPECT_EQ(p.book[0][34], 2) << "the new seven-star helmet was looked at";
    EXPECT_EQ(p.book[0][7], 1) << "the other new helmet stays new";
    EXPECT_EQ(p.shop.gearPacks[7], 1);
    EXPECT_EQ(p.shop.reservedPacks[7], 0);
    EXPECT_EQ(storedInt(road, "savsetmyticketvalue"), gameserver::GameRules::ticketsNow(p, mainroad_test::kClock));

    // The guild area: Hearth left, a guild founded and closed, Hearth joined again; the device
    // holds the membership the server does.
    gameserver::GuildState guilds = road.guilds;  // its look-up by name is not const
    const gameserver::Guild* hearth = guilds.byName(gameserver::RoadPlayerSeed::kGuildName);
    ASSERT_NE(hearth, nullptr);
    EXPECT_EQ(guilds.membership(p.userIndex), std::make_pair(hearth->index, 2));
    EXPECT_EQ(guilds.byName("Wayfarers"), nullptr) << "the founded guild was closed";
    EXPECT_EQ(storedInt(road, "saveGuild_index"), hearth->index);
    EXPECT_EQ(storedInt(road, "saveGuild_code"), 2);
    // The gift of 1,000 gold raised Hearth to level 2 and gave ten points, all spent in the shop.
    EXPECT_EQ(hearth->level, 2);
    EXPECT_EQ(hearth->donationTotal, 1000);
    EXPECT_EQ(hearth->buffTotals, (std::array<std::int64_t, 3>{0, 0, 1000}));
    const gameserver::GuildDonor& donor = guilds.donors.at(p.userIndex);
    EXPECT_EQ(donor.points, 0);
    EXPECT_EQ(donor.totalDonation, 1000);
    EXPECT_EQ(storedInt(road, "saveGuildCurrentLevel"), hearth->level);
    EXPECT_EQ(storedInt(road, "saveGuildAccumulatedDonationValue"), hearth->donationTotal);
    EXPECT_EQ(storedInt(road, "saveDonationPointValue"), donor.points);
    EXPECT_EQ(storedInt(road, "saveMyDayDonationValue"), donor.dayDonation);
    EXPECT_EQ(storedInt(road, "saveMyAccumulatedDonationValue"), donor.totalDonation);
    // The duel against Thornmoor's master was won: 10 points, 5 for the win, 1 for Hearth's level
    // 2; his record lists it.
    EXPECT_EQ(hearth->vsPoint, 16);
    const gameserver::Guild* thornmoor = guilds.byName("Thornmoor");
    ASSERT_NE(thornmoor, nullptr);
    ASSERT_EQ(guilds.duelRecords.at(thornmoor->masterIndex).size(), 1u);
    EXPECT_EQ(guilds.duelRecords.at(thornmoor->masterIndex)[0].attackerIndex, p.userIndex);
    const gameserver::GuildWarRecord& war = guilds.warRecords.at(p.userIndex);
    EXPECT_EQ(war.duels, 1);
    EXPECT_EQ(war.duelOpponent, 0) << "the duel was closed";
    // The tower run's damage is Hearth's.
    EXPECT_EQ(war.towerRuns, 1);
    EXPECT_FALSE(war.towerRunOpen);
    EXPECT_GT(war.towerDamage, 0);
    EXPECT_EQ(hearth->towerDamage, war.towerDamage);
    // The world guild war: matched with a rival, one of three tickets spent on a battle that
    // brought the rival's doll (200,000 HP) down; its 30 points spent in the world guild shop; the
    // won war's result shown once, with its 100 points, and Hearth free to be matched again.
    const gameserver::WarGuild& side = road.worldWar.guilds.at(hearth->index);
    EXPECT_EQ(side.state, 2);
    EXPECT_EQ(side.resultWin, 0);
    EXPECT_EQ(side.score, 200000);
    const gameserver::WarMember& warrior = road.worldWar.members.at(p.userIndex);
    EXPECT_EQ(warrior.tickets, 2);
    EXPECT_FALSE(warrior.battleOpen);
    EXPECT_EQ(warrior.points, 100);
}

TEST_F(EveryAreaRoad, TheSameRoadTwiceGivesTheSameScenesRequestsAndStoredValues) {
    const Road& first = firstRoad();
    ASSERT_EQ(first.exitCode, 0) << first.errors << first.output;
    const Road second = play();
    ASSERT_EQ(second.exitCode, 0) << second.errors << second.output;

    EXPECT_EQ(second.scenes, first.scenes);
    EXPECT_EQ(second.requests, first.requests);
    EXPECT_EQ(second.platformCalls, first.platformCalls);
    EXPECT_EQ(second.summary, first.summary);
    EXPECT_EQ(second.stored, first.stored);
    EXPECT_GT(first.stored.size(), 100u) << "the device stored its values";
}

}  // namespace
