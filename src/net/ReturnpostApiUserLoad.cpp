// The full user load "userallvalue9": the whole account on this server, spread over the shared
// state.
#include <ctime>

#include "core/ContentsType.h"
#include "core/DailyRewardManager.h"
#include "core/GameManager.h"
#include "core/WholeNumberText.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "engine/storage/SettingsStore.h"
#include "net/FormParams.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/UserLoadReading.h"

namespace {

std::string timeZoneName() {
    tzset();
    return tzname[0] ? tzname[0] : "";
}

}  // namespace

void ReturnpostApi::userallvaluepostRequest(int /*userIndex*/) {
    // The reply is read where it is prepared, off the frame; its completion only stores it.
    newRequestData("userallvalue9", FormParams().add("timezone", timeZoneName()).text(),
                   &ReturnpostApi::userallvaluepostRequestCompleted, &UserLoadReading::read);
}

bool ReturnpostApi::userallvalueParseJson(const std::string& body) {
    const std::unique_ptr<ReplyReading> reading = UserLoadReading::read(ServerReply::parse(body));
    return storeUserLoad(static_cast<const UserLoadReading&>(*reading));
}

bool ReturnpostApi::storeUserLoad(const UserLoadReading& reading) {
    // Its lines come where they came when the reply was read here.
    reading.lines().writeAll();
    if (!reading.accepted()) return false;
    const UserLoadReply& load = reading.values();
    userLoad = load;

    GameManager* manager = GameManager::getInstance();
    data.setyoutubeFlag(load.reserveReward);
    manager->dailyEquipVideoCount = load.equipAdCount;
    manager->totalCash = load.cash;
    manager->raidStage = load.raidStage;
    data.setmyEventvalue(load.eventGoods);
    manager->currentServerTime = load.currentServerTime;

    data.settodaycontentsuse(CONTENTS_ILLUSION, load.illusionBuy);
    data.settodaycontentsbuyonoff(CONTENTS_ILLUSION, load.illusionBuyOnOff);
    data.setillusionbest(load.illusionBest);
    manager->chattingBlock = load.chattingBlock;
    if (manager->chattingBlock != 0) manager->chatBlocked = 1;
    data.setrecrankvalue(9, 0, load.rank);
    data.setmongoldbuyonoff(load.goldMakeBonusTime);
    for (int i = 0; i < UserLoadReply::kGearPacks; ++i) manager->gearPackBought[i] = load.gearPack[i];
    data.setMuhanStage(load.dungeonStage);
    data.setTopMuhanStage(load.dungeonBestStage);
    data.setwhatitemgearing7(load.crystal[0]);
    data.setwhatitemgearing8(load.crystal[1]);
    data.setwhatitemgearing9(load.crystal[2]);
    data.setwhatitemgearing10(load.crystal[3]);
    data.setwhatitemgearing11(load.crystal[4]);
    for (int i = 0; i < UserLoadReply::kCrystals; ++i) data.setserverganghwa(6 + i, load.crystalGrade[i]);
    manager->guildVsTickets = load.guildVs;

    DailyRewardManager* daily = DailyRewardManager::getInstance();
    daily->createList(load.dailyNormal, load.dailySpecial, load.ticketCount, load.specialBought, 0, 0,
                      load.dailyDate);
    daily->setDailyEnable(load.dailyEnabled);

    if (load.donationsCleared) {
        for (int kind = 0; kind < 3; ++kind) data.setMyGuildDonationValue(kind, 0.0);
    }
    for (const UserLoadReply::Donation& donation : load.donations) {
        data.setMyGuildDonationValue(donation.kind, donation.value);
    }
    return true;
}

void ReturnpostApi::userallvaluepostRequestCompleted(engine::HttpResponse* response) {
    logText(response);
    // Read where it was prepared, when it was; else here.
    const auto* prepared =
        replySucceeded(response) ? dynamic_cast<const UserLoadReading*>(ReplyTree::readingFor(response->body()))
                                 : nullptr;
    if (prepared) {
        if (!storeUserLoad(*prepared)) {
            ServerWait::failReply();
            return;
        }
    } else if (!acceptReply(response, &ReturnpostApi::userallvalueParseJson)) {
        return;
    }
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    GameManager* manager = GameManager::getInstance();
    const UserLoadReply& load = userLoad;
    const int* v = load.userValue;

    store.setString("savsetmyidchar", load.nickname);

    data.setmainlv(v[1]);
    data.setmainxp(v[2]);
    data.setmyticketvalue(v[3], false);
    data.setticketstarttime(v[4]);
    data.setmygoldvalue(load.gold);
    engine::log("!!!!TestTest-6 %s", WholeNumberText::of(data.getmygoldvalue()).c_str());
    data.setmydiavalue(v[6]);
    data.setnowstage(v[7]);
    data.setmysotangvalue(v[8]);
    data.setmyvippoint(v[9]);
    data.setnewredonoff(6, v[10]);
    for (int i = 0; i < 8; ++i) data.setpushonoff(i, v[11 + i]);
    data.settodaycontentsuse(CONTENTS_TICKET_BUY, v[19]);
    data.settodaycontentsuse(CONTENTS_GOLD_BUY, v[20]);
    data.settodaycontentsuse(CONTENTS_SHOP_BUY, v[21]);
    data.settodaycontentsuse(CONTENTS_ARENA, v[22]);
    data.settodaycontentsuse(CONTENTS_PURE_ARENA, v[23]);
    data.settodaycontentsuse(CONTENTS_DRAGON_RAID, v[24]);
    data.settodaycontentsuse(CONTENTS_MIRROR, v[25]);
    data.settodaycontentsuse(CONTENTS_HELL, v[26]);
    data.settodaycontentsbuyonoff(CONTENTS_ARENA, v[27]);
    data.settodaycontentsbuyonoff(CONTENTS_PURE_ARENA, v[28]);
    data.settodaycontentsbuyonoff(CONTENTS_DRAGON_RAID, v[29]);
    data.settodaycontentsbuyonoff(CONTENTS_MIRROR, v[30]);
    data.settodaycontentsbuyonoff(CONTENTS_HELL, v[31]);
    data.sethellbest(v[32]);
    data.setraidbest(load.raidBest);
    data.setgoldmakestartlv(v[34]);
    data.setgoldmakestarttime(v[35]);
    data.setwhatitemgearing1(v[36]);
    data.setwhatitemgearing2(v[37]);
    data.setwhatitemgearing3(v[38]);
    data.setwhatitemgearing4(v[39]);
    data.setwhatitemgearing5(v[40]);
    for (int tier = 1; tier <= 8; ++tier) data.setdiabuyonoff(tier, v[40 + tier]);
    data.setvsnowrank(v[49]);
    data.setpurenowrank(v[51]);
    data.setvsnewonoff(v[53]);
    data.setpurenewonoff(v[54]);
    data.setservernowtime(v[55]);
    data.setdayquestinitcnt(v[56]);
    data.setserverpackonoff(v[58]);
    data.setnowstage_2(v[59]);
    for (int i = 0; i < 5; ++i) data.setserverganghwa(i, v[60 + i]);
    data.setmonthticketcnt(v[65]);
    data.setquesttodayonoff(19, v[66]);
    manager->dailyVideoCount = v[67];
    data.setnowstage_3(v[68]);
    data.setwhatitemgearing6(v[69]);
    data.setserverganghwa(5, v[70]);
    data.setMyDayDonationValue(v[71]);
    data.setMyAccumulatedDonationValue(load.accumulatedDonation);
    data.setMyDonationPointValue(v[73]);
    data.setvsbest(load.vsDayTopRank);
    data.setpurebest(load.pureDayTopRank);
    manager->initnowtime = static_cast<int>(engine::Clock::wallSeconds());
    engine::log("!!!! GM->initnowtime : %d ", manager->initnowtime);

    data.setserverGuildIndex(load.guildIndex);
    data.setserverGuildCode(load.guildCode);
    data.setserverTowerDamage(load.guildTowerDamage);
    data.setserverTowerEnterCount(load.guildTowerCount);
    data.setserverGuildLevel(load.guildLevel);
    data.setGuildJoinTimeValue(load.guildJoinDate);
    store.setString("userallvaluestr1", load.towerDamageDate);
    store.setString("userallvaluestr2", load.rewardDate);
    manager->guildTowerDamageDate = load.towerDamageDate;
    manager->guildRewardDate = load.rewardDate;
    manager->guildDataUpdate();

    for (int q = 0; q < UserLoadReply::kQuests; ++q) data.setquestvalue(q, load.quest[q]);

    if (data.getquestvalue(20) >= 10 && data.getquesttodayonoff(20) == 0) data.setnewredonoff(3, 1);
    data.setnewredonoff(5, 0);
    if (v[57] == 1) data.setnewredonoff(5, 1);
    if (data.getvsnowrank() == 1) data.setquestvalue(11, 3);
    if (data.getpurenowrank() == 1) data.setquestvalue(16, 3);
    data.setgoldmakenewonoff(0);
    if (data.getgoldmakestarttime() <= data.getservernowtime()) data.setgoldmakenewonoff(1);

    ServerWait::countReply();
    // The frame's commit takes these writes to the database when the frame ends, off the frame
    // thread and before any later game code runs; a commit of its own here would cost the frame
    // that ends the title its heaviest work.
}
