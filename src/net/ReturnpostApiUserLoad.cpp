// The full user load "userallvalue9": the whole account on this server, spread over the shared
// state.
#include <ctime>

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
    manager->dailyEquipVideoCount = load.equipAdCount;
    manager->totalCash = load.cash;
    manager->raidStage = load.raidStage;
    manager->currentServerTime = load.currentServerTime;
    manager->chattingBlock = load.chattingBlock;
    if (manager->chattingBlock != 0) manager->chatBlocked = 1;
    data.setrecrankvalue(9, 0, load.rank);
    for (int i = 0; i < UserLoadReply::kGearPacks; ++i) manager->gearPackBought[i] = load.gearPack[i];
    // The stored ints among these, in the order they were always written.
    const int season[] = {load.reserveReward,    load.eventGoods,        load.illusionBuy,  load.illusionBuyOnOff,
                          load.illusionBest,     load.goldMakeBonusTime, load.dungeonStage, load.dungeonBestStage};
    data.setuserloadrun(SaveData::USER_LOAD_SEASON, season);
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
    data.setmygoldvalue(load.gold);
    engine::log("!!!!TestTest-6 %s", WholeNumberText::of(data.getmygoldvalue()).c_str());
    data.setnowstage(v[7]);
    // The plain stored ints come in runs of the order they were always written in (the in-memory
    // values and the reals between them touch no stored key).
    const int account[] = {v[1],  v[2],  v[3],  v[4],  v[6],  v[8],  v[9],  v[10], v[11], v[12],
                           v[13], v[14], v[15], v[16], v[17], v[18], v[19], v[20], v[21], v[22],
                           v[23], v[24], v[25], v[26], v[27], v[28], v[29], v[30], v[31], v[32]};
    data.setuserloadrun(SaveData::USER_LOAD_ACCOUNT, account);
    data.setraidbest(load.raidBest);
    data.setwhatitemgearing1(v[36]);
    data.setwhatitemgearing2(v[37]);
    data.setwhatitemgearing3(v[38]);
    data.setwhatitemgearing4(v[39]);
    data.setwhatitemgearing5(v[40]);
    for (int i = 0; i < 5; ++i) data.setserverganghwa(i, v[60 + i]);
    manager->dailyVideoCount = v[67];
    data.setwhatitemgearing6(v[69]);
    data.setserverganghwa(5, v[70]);
    const int contents[] = {v[34], v[35], v[41], v[42], v[43], v[44], v[45], v[46], v[47], v[48], v[49],
                            v[51], v[53], v[54], v[55], v[56], v[58], v[59], v[65], v[66], v[68], v[71]};
    data.setuserloadrun(SaveData::USER_LOAD_CONTENTS, contents);
    data.setMyAccumulatedDonationValue(load.accumulatedDonation);
    manager->initnowtime = static_cast<int>(engine::Clock::wallSeconds());
    engine::log("!!!! GM->initnowtime : %d ", manager->initnowtime);

    data.setserverTowerDamage(load.guildTowerDamage);
    data.setserverTowerEnterCount(load.guildTowerCount);
    const int guild[] = {v[73],           load.vsDayTopRank, load.pureDayTopRank, load.guildIndex,
                         load.guildCode,  load.guildLevel,   load.guildJoinDate};
    data.setuserloadrun(SaveData::USER_LOAD_GUILD, guild);
    store.setString("userallvaluestr1", load.towerDamageDate);
    store.setString("userallvaluestr2", load.rewardDate);
    manager->guildTowerDamageDate = load.towerDamageDate;
    manager->guildRewardDate = load.rewardDate;
    manager->guildDataUpdate();

    data.setuserloadrun(SaveData::USER_LOAD_QUESTS, load.quest);

    // The markers derived from what was just stored, read from the load itself.
    if (load.quest[20] >= 10 && data.getquesttodayonoff(20) == 0) data.setnewredonoff(3, 1);
    data.setnewredonoff(5, 0);
    if (v[57] == 1) data.setnewredonoff(5, 1);
    if (v[49] == 1) data.setquestvalue(11, 3);
    if (v[51] == 1) data.setquestvalue(16, 3);
    data.setgoldmakenewonoff(0);
    if (v[35] <= v[55]) data.setgoldmakenewonoff(1);

    ServerWait::countReply();
    // The frame's commit takes these writes to the database when the frame ends, off the frame
    // thread and before any later game code runs; a commit of its own here would cost the frame
    // that ends the title its heaviest work.
}
