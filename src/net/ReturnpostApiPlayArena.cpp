// The player-versus-player families, on this server and across servers: an opponent's battle
// build, the three opponents of an arena, the defence record, the end reports, the cross-server
// entries bought and the pending-fight check.
#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "core/DecimalText.h"
#include "core/GameManager.h"
#include "core/Saturate.h"
#include "core/SaveDataRows.h"
#include "engine/base/Log.h"
#include "engine/base/LogCapture.h"
#include "engine/network/HttpResponse.h"
#include "engine/storage/SettingsStore.h"
#include "net/FormParams.h"
#include "net/GearResultHandoff.h"
#include "net/ListVerdict.h"
#include "net/RequestHandoff.h"
#include "net/NumberedKey.h"
#include "net/ReplyReading.h"
#include "net/ReplyTree.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

// The content code of a build fetch for the guild contents, whose reply also carries the level.
constexpr int kGuildContents = 7;
constexpr int kListAccepted = ListVerdict::kAccepted;

NumberedKey numbered(std::string_view stem, int i) { return NumberedKey(stem, i, false); }

// A user index sent as text: its leading decimal digits (none: 0), within the int range.
int indexFromText(const std::string& text) { return Saturate::into(DecimalText::parse64(text)); }

engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

// An opponent's battle build as elements 1 to 9 of a build fetch give it.
struct BuildRecord {
    int skill[5] = {};
    int rune[5][6] = {};
    int gear[11] = {};
    int gearPlus[11] = {};
    int skillLv[5] = {};
};

// Elements 1 to 9 of a build fetch: skills, the runes of each skill, gear, +levels, skill tiers.
void readBuildElement(BuildRecord& build, int e, const Json::Value& element) {
    if (e == 1) {
        for (int i = 0; i < 5; ++i) build.skill[i] = ServerReply::intOf(element, numbered("skill", i));
    } else if (e >= 2 && e <= 6) {
        const int skill = e - 2;
        const std::string stem = "lun" + std::to_string(skill) + "-";
        for (int slot = 1; slot <= 6; ++slot) {
            build.rune[skill][slot - 1] = ServerReply::intOf(element, stem + std::to_string(slot));
        }
    } else if (e == 7) {
        for (int i = 0; i < 11; ++i) build.gear[i] = ServerReply::intOf(element, numbered("sangdegear", i));
    } else if (e == 8) {
        for (int i = 0; i < 11; ++i) build.gearPlus[i] = ServerReply::intOf(element, numbered("sangdeganghwa", i));
    } else if (e == 9) {
        for (int i = 0; i < 5; ++i) build.skillLv[i] = ServerReply::intOf(element, numbered("sangdeskilllv", i));
    }
}

// Element e (1 to 9) of a build fetch reaches the client's copy.
void takeBuildElement(ReturnpostApi& api, const BuildRecord& build, int e) {
    if (e == 1) {
        std::copy(std::begin(build.skill), std::end(build.skill), api.opponentSkill);
    } else if (e >= 2 && e <= 6) {
        std::copy(std::begin(build.rune[e - 2]), std::end(build.rune[e - 2]), api.opponentRune[e - 2]);
    } else if (e == 7) {
        std::copy(std::begin(build.gear), std::end(build.gear), api.opponentGear);
    } else if (e == 8) {
        std::copy(std::begin(build.gearPlus), std::end(build.gearPlus), api.opponentGearPlus);
    } else if (e == 9) {
        std::copy(std::begin(build.skillLv), std::end(build.skillLv), api.opponentSkillLv);
    }
}

// The fetched player's guild donations: pairs [buff 1..3, total]; the client turns them into
// buff values from its own guild table. Anything but such a pair is passed over.
void readGuildBuffPairs(const Json::Value& pairs, int (&totals)[3]) {
    if (pairs.isArray()) {
        for (const Json::Value& pair : pairs) {
            if (!pair.isArray() || pair.empty()) continue;
            const int buff = ServerReply::asInt(pair[0]);
            if (buff < 1 || buff > 3) continue;
            // The total is sent as a real number; its fraction is dropped.
            const double total = pair.size() > 1 ? ServerReply::asReal(pair[1]) : 0.0;
            totals[buff - 1] = Saturate::into(RequestHandoff::recordOf(total));
        }
    }
}

// A build fetch ("contentsuse7") read into plain values with the lines its reading logged, on the
// HTTP client's thread where the reply was prepared or at once. The guild contents' level is read
// always, its lines kept apart: whether the request was for the guild contents is the store's to
// say when the reply is taken.
class BuildFetchReading final : public ReplyReading {
public:
    static std::unique_ptr<ReplyReading> read(const ServerReply& reply) {
        auto reading = std::make_unique<BuildFetchReading>();
        reading->readFrom(reply);
        return reading;
    }

    // What reading the reply at once did: the values, the lines and the guild contents' level in
    // the order the reply's elements come.
    void takeInto(ReturnpostApi& api, bool guildContents) const {
        m_headLines.writeAll();
        if (!m_accepted) return;
        api.returnValue = m_returnValue;
        if (guildContents) {
            m_levelLines.writeAll();
            if (m_level > 0) api.data.settempranklv(m_level);
        }
        m_restLines.writeAll();
        // The elements the reply has reach the client's copy; the others leave what it held.
        for (int e = 1; e < m_elements; ++e) takeBuildElement(api, m_build, e);
        if (m_elements > 10) GameManager::getInstance()->guildSelectUserBufStatUpdate(m_buffTotals);
    }

    bool accepted() const { return m_accepted; }

private:
    void readFrom(const ServerReply& reply) {
        m_accepted = reply.valid();
        if (!m_accepted) return;
        m_elements = std::min(reply.size(), 11);
        m_headLines.start();
        // A fight's fetch opens the fight on the verdict, a raid's or hell's takes an entry: a
        // reply without one (an empty one too), or with anything but a number there, is refused
        // and sent again rather than read as a refusal.
        m_accepted = ServerReply::requireVerdict(reply.objectAt(0), "return", m_returnValue);
        m_headLines.stop();
        if (!m_accepted) return;
        m_levelLines.start();
        m_level = ServerReply::intOf(reply.objectAt(0), "lv");
        m_levelLines.stop();
        m_restLines.start();
        for (int e = 1; e < m_elements; ++e) {
            if (e == 10) {
                readGuildBuffPairs(reply.at(e), m_buffTotals);
            } else {
                readBuildElement(m_build, e, reply.objectAt(e));
            }
        }
        m_restLines.stop();
    }

    bool m_accepted = false;
    int m_elements = 0;
    int m_returnValue = 0;
    int m_level = 0;
    BuildRecord m_build;
    int m_buffTotals[3] = {0, 0, 0};
    engine::LogCapture m_headLines;
    engine::LogCapture m_levelLines;
    engine::LogCapture m_restLines;
};

void storeBuild(const ReturnpostApi& api) {
    int values[SaveDataRows::kOpponentBuildValues];
    int* next = values;
    for (int s = 0; s < 5; ++s) {
        *next++ = api.opponentSkill[s];
        for (int slot = 0; slot < 6; ++slot) *next++ = api.opponentRune[s][slot];
        *next++ = api.opponentSkillLv[s];
    }
    for (int i = 0; i < 11; ++i) {
        *next++ = api.opponentGear[i];
        *next++ = api.opponentGearPlus[i];
    }
    SaveDataRows::setopponentbuild(values);
}

// The three opponents of an arena as an opponent list gives them.
struct OpponentList {
    int verdict = kListAccepted;
    std::string name[3];
    int level[3] = {};
    int rank[3] = {};
    int gear[3][9] = {};
    int gearPlus[3][9] = {};
    int myRank = 0;
    int bestRank = 0;
    int index[3] = {};
};

// Elements 0 to 11 of an opponent list, read whether the reply has them or not.
void readOpponentList(OpponentList& list, const ServerReply& reply) {
    const Json::Value& names = reply.objectAt(0);
    const Json::Value& levels = reply.objectAt(1);
    const Json::Value& ranks = reply.objectAt(2);
    for (int i = 0; i < 3; ++i) {
        list.name[i] = ServerReply::textOf(names, numbered("sangdeid", i), "unknown");
        list.level[i] = ServerReply::intOf(levels, numbered("sangdelv", i));
        list.rank[i] = ServerReply::intOf(ranks, numbered("sangderank", i));
        const Json::Value& gear = reply.objectAt(3 + i);
        const Json::Value& plus = reply.objectAt(8 + i);
        for (int k = 0; k < 9; ++k) {
            list.gear[i][k] = ServerReply::intOf(gear, numbered("sangdegear", k));
            list.gearPlus[i][k] = ServerReply::intOf(plus, numbered("sangdeganghwa", k));
        }
    }
    list.myRank = ServerReply::intOf(reply.objectAt(6), "myrank");
    list.bestRank = ServerReply::intOf(reply.objectAt(7), "bestrank");
    const Json::Value& indexes = reply.objectAt(11);
    for (int i = 0; i < 3; ++i) {
        list.index[i] = indexFromText(ServerReply::textOf(indexes, numbered("sangdeindex", i), "0"));
    }
}

void takeOpponentList(ReturnpostApi& api, const OpponentList& list) {
    for (int i = 0; i < 3; ++i) {
        api.arenaOpponentName[i] = list.name[i];
        api.arenaOpponentLevel[i] = list.level[i];
        api.arenaOpponentRank[i] = list.rank[i];
        std::copy(std::begin(list.gear[i]), std::end(list.gear[i]), api.arenaOpponentGear[i]);
        std::copy(std::begin(list.gearPlus[i]), std::end(list.gearPlus[i]), api.arenaOpponentGearPlus[i]);
    }
    api.arenaMyRank = list.myRank;
    api.arenaBestRank = list.bestRank;
    for (int i = 0; i < 3; ++i) api.data.setsendvspuregear(8, i, list.index[i]);
}

// An opponent list's verdict. A reply of no elements at all holds neither a verdict nor a list:
// read as an accepted one, it would show a list of defaults ("unknown" opponents, "No. 0"), so
// it is unreadable and sent again.
bool readListVerdict(const ServerReply& reply, int& verdict) {
    return reply.valid() && reply.size() > 0 && ListVerdict::read(reply, verdict);
}

// The arena's refresh ("vspurerefresh2") reader proper; it touches nothing shared, so it also
// runs off the frame.
bool readRefreshedList(const ServerReply& reply, OpponentList& list) {
    if (!readListVerdict(reply, list.verdict)) return false;
    if (list.verdict == kListAccepted) readOpponentList(list, reply);
    return true;
}

using RefreshedListReading = ValueReading<OpponentList, &readRefreshedList>;

void storeOpponentList(ReturnpostApi& api) {
    SaveData& data = api.data;
    for (int i = 0; i < 3; ++i) {
        store().setString(numbered("vspurerefreshid", i), api.arenaOpponentName[i]);
        SaveDataRows::setsendvspuregearrow(i, api.arenaOpponentGear[i], 9);
        SaveDataRows::setsendvspuregearrow(i + 5, api.arenaOpponentGearPlus[i], 9);
    }
    SaveDataRows::setsendvspuregearrow(3, api.arenaOpponentLevel, 3);
    SaveDataRows::setsendvspuregearrow(4, api.arenaOpponentRank, 3);
    // The ranks belong to the arena the list was asked for (3, the guild record, has none).
    switch (data.getvspuretouchcnt()) {
        case 1:
            data.setvsnowrank(api.arenaMyRank);
            data.setvsbest(api.arenaBestRank);
            break;
        case 2:
            data.setpurenowrank(api.arenaMyRank);
            data.setpurebest(api.arenaBestRank);
            break;
        default:
            break;
    }
}

// A defence record (ten attacks) as its reader found it: the attackers' names, the five rows of
// values the record keeps in the client and the rows stored as they come (element 6 on).
struct DefenceRecord {
    int elements = 0;
    std::string names[10];
    int values[5][10] = {};
    int direct[4][10] = {};
};

// Elements 0 to lastElement of a defence record; it touches nothing shared, so it also runs off
// the frame, where the reply is prepared.
template <int lastElement>
bool readDefenceRecord(const ServerReply& reply, DefenceRecord& record) {
    static const char* const kRows[5] = {"whatlose", "lv", "rank", "headgear", "newonoff"};
    static const char* const kDirect[4] = {"sangdae", "vsindex", "guildindex", "sangdaeserver"};
    if (!reply.valid()) return false;
    record.elements = std::min(reply.size(), lastElement + 1);
    for (int e = 0; e < record.elements; ++e) {
        const Json::Value& element = reply.objectAt(e);
        for (int j = 0; j < 10; ++j) {
            if (e == 0) {
                record.names[j] = ServerReply::textOf(element, numbered("id", j), "unknown");
            } else if (e <= 5) {
                record.values[e - 1][j] = ServerReply::intOf(element, numbered(kRows[e - 1], j));
            } else {
                record.direct[e - 6][j] = ServerReply::intOf(element, numbered(kDirect[e - 6], j));
            }
        }
    }
    return true;
}

using DefenceRecordReading = ValueReading<DefenceRecord, &readDefenceRecord<8>>;
using WorldDefenceRecordReading = ValueReading<DefenceRecord, &readDefenceRecord<9>>;

// Elements the reply lacks leave what the previous record read.
void takeDefenceRecord(ReturnpostApi& api, const DefenceRecord& record) {
    for (int e = 0; e < record.elements; ++e) {
        for (int j = 0; j < 10; ++j) {
            if (e == 0) {
                api.recordAttackerName[j] = record.names[j];
            } else if (e <= 5) {
                api.recordValue[e - 1][j] = record.values[e - 1][j];
            } else {
                api.data.setrecpurevsvalue(e - 1, j, record.direct[e - 6][j]);
            }
        }
    }
}

void storeDefenceRecord(ReturnpostApi& api) {
    for (int row = 0; row < 5; ++row) {
        for (int j = 0; j < 10; ++j) {
            if (row == 0) store().setString(numbered("purevsrecordid", j), api.recordAttackerName[j]);
            api.data.setrecpurevsvalue(row, j, api.recordValue[row][j]);
        }
    }
}

// The battle end's cards, box count and rank.
void storeBattleEnd(ReturnpostApi& api) {
    api.data.setdrahellboxcnt(api.realBox);
    api.data.setdrahellrank(api.realRank);
    for (int k = 0; k < 5; ++k) api.data.setbobcard(k, api.realCode[k]);
}

// The cross-server ticket groups: every counter of a group is replaced, a missing key by 0.
void readArenaTickets(const Json::Value& element) {
    GameManager* manager = GameManager::getInstance();
    manager->worldVsTicket = ServerReply::intOf(element, "vs_tiket");
    manager->worldVsTicketBuy = ServerReply::intOf(element, "vs_tiketbuy");
    manager->worldPureTicket = ServerReply::intOf(element, "pure_tiket");
    manager->worldPureTicketBuy = ServerReply::intOf(element, "pure_tiketbuy");
}

int markOf(const Json::Value& element, const char* key) { return ServerReply::intOf(element, key) == 1 ? 1 : 0; }

// The verdict of the cross-server families: cleared first, so that a screen never reads the
// verdict of an earlier request.
void storeVerdict(SaveData& data, int value) {
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(value);
}

}  // namespace

// ----- contentsuse7 -------------------------------------------------------------------------

void ReturnpostApi::contentsGetRequest(int code, int startrank, int sangde_index) {
    newRequestData("contentsuse7",
                   FormParams().add("code", code).add("startrank", startrank).add("sangde_index", sangde_index).text(),
                   &ReturnpostApi::contentsGetRequestCompleted, &BuildFetchReading::read);
}

bool ReturnpostApi::contentsParseJson(const std::string& body) {
    const std::unique_ptr<ReplyReading> reading = BuildFetchReading::read(ServerReply::parse(body));
    const auto& build = static_cast<const BuildFetchReading&>(*reading);
    // The content asked for as the reply arrives.
    build.takeInto(*this, data.getsendvalue1() == kGuildContents);
    return build.accepted();
}

void ReturnpostApi::contentsGetRequestCompleted(engine::HttpResponse* response) {
    logText(response);
    const auto* prepared =
        replySucceeded(response) ? dynamic_cast<const BuildFetchReading*>(ReplyTree::readingFor(response->body()))
                                 : nullptr;
    if (prepared) {
        prepared->takeInto(*this, data.getsendvalue1() == kGuildContents);
        if (!prepared->accepted()) {
            ServerWait::failReply();
            return;
        }
    } else if (!acceptReply(response, &ReturnpostApi::contentsParseJson)) {
        return;
    }
    storeBuild(*this);
    data.setserverreturnvalue(returnValue);
    ServerWait::countReply();
}

// ----- vspurerefresh2 -----------------------------------------------------------------------

void ReturnpostApi::vspurerefreshpostRequest(int userIndex, int code) {
    refreshUserIndex = userIndex;
    // The server reads user_index among the parameters as well as in the head.
    newRequestData("vspurerefresh2", FormParams().add("user_index", userIndex).add("code", code).text(),
                   &ReturnpostApi::vspurerefreshpostRequestCompleted, &RefreshedListReading::reader);
}

bool ReturnpostApi::vspurerefreshParseJson(const std::string& body) {
    OpponentList list;
    if (!readRefreshedList(ServerReply::parse(body), list)) return false;
    if (list.verdict == kListAccepted) takeOpponentList(*this, list);
    return true;
}

void ReturnpostApi::vspurerefreshpostRequestCompleted(engine::HttpResponse* response) {
    // No ticket re-read after a failed refresh: its count would make the failure look like
    // the refresh's answer. The runner's re-send brings both. The list is read where the reply
    // was prepared, or here when it was not.
    OpponentList list;
    if (!RefreshedListReading::readReply(*this, response, list)) return;
    // A refusal is the refresh's answer too: the screen shows its verdict over the list it had.
    storeVerdict(data, list.verdict);
    if (list.verdict == kListAccepted) {
        takeOpponentList(*this, list);
        storeOpponentList(*this);
    }
    ServerWait::countReply();
    // The tickets, re-read; counted on its own.
    ticketallvaluepostRequest(refreshUserIndex);
}

// ----- loserecordtouch2 ---------------------------------------------------------------------

void ReturnpostApi::loserecordtouchpostRequest(int /*userIndex*/, int vspure) {
    newRequestData("loserecordtouch2", FormParams().add("vspure", vspure).text(),
                   &ReturnpostApi::loserecordtouchpostRequestCompleted, &DefenceRecordReading::reader);
}

bool ReturnpostApi::loserecordtouchParseJson(const std::string& body) {
    DefenceRecord record;
    if (!readDefenceRecord<8>(ServerReply::parse(body), record)) return false;
    takeDefenceRecord(*this, record);
    return true;
}

void ReturnpostApi::loserecordtouchpostRequestCompleted(engine::HttpResponse* response) {
    // This reply is not logged.
    DefenceRecord record;
    if (!replySucceeded(response) || !DefenceRecordReading::readBody(*response, record)) {
        ServerWait::failReply();
        return;
    }
    takeDefenceRecord(*this, record);
    storeDefenceRecord(*this);
    ServerWait::countReply();
}

// ----- drahellvspureend3 --------------------------------------------------------------------

namespace {

// What an end reply hands its result scene lands in the scene's ranges: a card's code of the
// book, a rank of none or more.
int cardCodeOf(const Json::Value& element, std::string_view key) {
    return ServerReply::intIn(element, key, 0, GearResultHandoff::kLastCode);
}
int rankOf(const Json::Value& element, std::string_view key) {
    return ServerReply::intIn(element, key, 0, std::numeric_limits<int>::max());
}
// The highest category a cross-server card may name: gear 1 to 5, crystals 6 to 10, and the
// reward kinds of 100 and 101.
constexpr int kLastCardCategory = 101;

// The arena and raid end's reply, as far as it goes: the box count and verdict (first element),
// the five card codes (second) and the rank (third).
struct VersusEnd {
    int elements = 0;
    int box = 0;
    int verdict = 0;
    int codes[5] = {};
    int rank = 0;
};

// Touches nothing shared.
bool readVersusEnd(const ServerReply& reply, VersusEnd& end) {
    if (!reply.valid()) return false;
    // The end is booked on the verdict: a reply without one (an empty one too), or with anything
    // but a number there, is refused and sent again.
    if (!ServerReply::requireVerdict(reply.objectAt(0), "return", end.verdict)) return false;
    end.elements = std::min(reply.size(), 3);
    for (int e = 0; e < end.elements; ++e) {
        const Json::Value& element = reply.objectAt(e);
        if (e == 0) {
            end.box = ServerReply::intOf(element, "realbox");
        } else if (e == 1) {
            for (int i = 0; i < 5; ++i) end.codes[i] = cardCodeOf(element, numbered("realcode", i));
        } else {
            end.rank = rankOf(element, "realrank");
        }
    }
    return true;
}

using VersusEndReading = ValueReading<VersusEnd, &readVersusEnd>;

// An element the reply left out leaves what an earlier end read.
void takeVersusEnd(ReturnpostApi& api, const VersusEnd& end) {
    if (end.elements > 0) {
        api.realBox = end.box;
        api.returnValue = end.verdict;
        api.data.setserverreturnvalue(end.verdict);
    }
    if (end.elements > 1) std::copy(std::begin(end.codes), std::end(end.codes), api.realCode);
    if (end.elements > 2) api.realRank = end.rank;
}

}  // namespace

void ReturnpostApi::drahellpostRequest(int code, int64_t record) {
    GameManager::getInstance()->contentLeftFlag = 1;
    // The outcome code and the score are the client's report (server-trusted).
    newRequestData("drahellvspureend3", FormParams().add("code", code).add("record", record).text(),
                   &ReturnpostApi::drahellpostCompleted, &VersusEndReading::reader);
}

bool ReturnpostApi::drahellParseJson(const std::string& body) {
    VersusEnd end;
    if (!readVersusEnd(ServerReply::parse(body), end)) return false;
    takeVersusEnd(*this, end);
    return true;
}

void ReturnpostApi::drahellpostCompleted(engine::HttpResponse* response) {
    VersusEnd end;
    if (!VersusEndReading::readReply(*this, response, end)) return;
    takeVersusEnd(*this, end);
    storeBattleEnd(*this);
    ServerWait::countReply();
}

// ----- worldvspurerefresh -------------------------------------------------------------------

void ReturnpostApi::worldvspurerefreshpostRequest(int userIndex, int code) {
    newRequestData("worldvspurerefresh", FormParams().add("user_index", userIndex).add("code", code).text(),
                   &ReturnpostApi::worldvspurerefreshpostRequestCompleted);
}

bool ReturnpostApi::worldvspurerefreshParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!readListVerdict(reply, returnValue)) return false;
    storeVerdict(data, returnValue);
    if (returnValue != kListAccepted) return true;
    OpponentList list;
    readOpponentList(list, reply);
    takeOpponentList(*this, list);
    const Json::Value& servers = reply.objectAt(12);
    const Json::Value& scores = reply.objectAt(13);
    for (int i = 0; i < 3; ++i) {
        data.setsendvspuregear(9, i, ServerReply::intOf(servers, numbered("sangdeserver", i)));
        data.setsendvspuregear(10, i, ServerReply::intOf(scores, numbered("sangdescore", i)));
    }
    readArenaTickets(reply.objectAt(14));
    return true;
}

void ReturnpostApi::worldvspurerefreshpostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::worldvspurerefreshParseJson)) return;
    // A refused refresh brings no list: the one shown stays as it was.
    if (returnValue == kListAccepted) storeOpponentList(*this);
    ServerWait::countReply();
}

// ----- worldcontentuse ----------------------------------------------------------------------

void ReturnpostApi::contentsWorldGetRequest(int code, int sangde_server, int sangde_index) {
    GameManager* manager = GameManager::getInstance();
    // The fetch of the opponent the battle check named continues that fight.
    const int revs = manager->worldPendingFight && (code == 1 || code == 2) ? 1 : 0;
    manager->worldPendingFight = 0;
    newRequestData("worldcontentuse",
                   FormParams()
                       .add("code", code)
                       .add("sangde_server", sangde_server)
                       .add("sangde_index", sangde_index)
                       .add("revs", revs)
                       .text(),
                   &ReturnpostApi::contentsWorldGetRequestCompleted);
}

bool ReturnpostApi::contentsWorldParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    // A fight is opened (and its ticket spent) on the verdict: a reply without one (an empty one
    // too), or with anything but a number there, is refused and sent again.
    int verdict = 0;
    if (!reply.valid() || !ServerReply::requireVerdict(reply.objectAt(0), "return", verdict)) return false;
    for (int e = 0; e < reply.size() && e <= 11; ++e) {
        const Json::Value& element = reply.objectAt(e);
        if (e == 0) {
            returnValue = verdict;
            if (returnValue == 1) {
                const int level = ServerReply::intOf(element, "lv");
                if (level > 0) data.settempranklv(level);
            }
        } else if (e == 10) {
            readArenaTickets(element);
        } else if (e == 11) {
            int totals[3] = {0, 0, 0};
            readGuildBuffPairs(reply.at(e), totals);
            GameManager::getInstance()->guildSelectUserBufStatUpdate(totals);
        } else {
            BuildRecord build;
            readBuildElement(build, e, element);
            takeBuildElement(*this, build, e);
        }
    }
    return true;
}

void ReturnpostApi::contentsWorldGetRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::contentsWorldParseJson)) return;
    storeBuild(*this);
    storeVerdict(data, returnValue);
    ServerWait::countReply();
}

// ----- worldvsend2 --------------------------------------------------------------------------

void ReturnpostApi::worldVsEndRequest(int code) {
    // The outcome, the opponent and the score are the client's report (server-trusted).
    FormParams params;
    params.add("code", code);
    if (code == 1 || code == 2) {
        const int row = code == 1 ? 11 : 12;
        params.add("sangde_server", data.getsendvspuregear(row, 0))
            .add("sangde_index", data.getsendvspuregear(row, 1))
            .add("win", data.getgameovercnt() == 1 ? 1 : 2)
            .add("revengeid", data.getLoseRecodeIndex());
    } else if (code == 3 || code == 4) {
        // The tower and the raid have no opponent: the fixed pieces the server expects.
        params.add("sangde_server", 0).add("win", 0).add("revengeid", 0);
        params.add("sangde_index", 0).add("win", 0).add("revengeid", 0);
        if (code == 4) {
            params.add("record", RequestHandoff::recordOf(data.getdrahellnowvalue()));
        } else {
            params.add("record", data.getserverTowerDamage());
        }
    }
    engine::log("%s", params.text().c_str());
    newRequestData("worldvsend2", params.text(), &ReturnpostApi::worldVsEndpostRequestCompleted);
}

bool ReturnpostApi::worldVsEndParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    // The end is booked on the verdict: a reply without one is refused and sent again.
    int verdict = 0;
    if (!reply.valid() || !ServerReply::requireVerdict(reply.objectAt(0), "return", verdict)) return false;
    GameManager* manager = GameManager::getInstance();
    for (int e = 0; e < reply.size() && e <= 4; ++e) {
        const Json::Value& element = reply.objectAt(e);
        switch (e) {
            case 0:
                realBox = ServerReply::intOf(element, "realbox");
                returnValue = verdict;
                storeVerdict(data, returnValue);
                break;
            case 1:
                for (int j = 0; j < 5; ++j) {
                    realCode[j] = cardCodeOf(element, numbered("realcode", j));
                    data.setsendvspuregear(15, j, ServerReply::intIn(element, numbered("category", j), 0, kLastCardCategory));
                }
                break;
            case 2: {
                realRank = rankOf(element, "realrank");
                const int64_t before = ServerReply::int64In(element, "prerank", 0, RequestHandoff::kMostRecord);
                manager->worldScore = before;
                engine::log("worldtower 5 = %lld", static_cast<long long>(before));
                engine::log("worldtower 6 = %lld",
                            static_cast<long long>(RequestHandoff::recordOf(data.getdrahellnowvalue())));
                engine::log("worldtower 7 = %lld", static_cast<long long>(manager->worldScore));
                break;
            }
            case 3:
                data.setsendvspuregear(14, 0, ServerReply::intOf(element, "score"));
                data.setsendvspuregear(14, 1, ServerReply::intOf(element, "count"));
                data.setsendvspuregear(14, 2, ServerReply::intOf(element, "total"));
                break;
            default:
                manager->worldVsNewMark = markOf(element, "newvson");
                manager->worldPureNewMark = markOf(element, "newpureon");
                break;
        }
    }
    return true;
}

void ReturnpostApi::worldVsEndpostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::worldVsEndParseJson)) return;
    storeBattleEnd(*this);
    ServerWait::countReply();
}

// ----- worldbuytiket2 -----------------------------------------------------------------------

void ReturnpostApi::worldBuyTiketRequest(int code) {
    worldBuyCode = code;
    newRequestData("worldbuytiket2", FormParams().add("code", code).text(),
                   &ReturnpostApi::worldBuyTiketpostRequestCompleted);
}

namespace {

// A bought entry's counters: the diamonds left and the pair (entries, buys left) of the content
// the buy code bought: the arena's (1), the pure arena's (2), the top tower's (3), the raid's (4).
// The pairs of the other contents may be left out (they stay as the device holds them), but a
// counter that is there is a count.
bool readBoughtTickets(const Json::Value& head, int code, int& dia, int (&counts)[8]) {
    static const char* const kKeys[8] = {"vs_tiket",  "vs_tiketbuy",  "pure_tiket", "pure_tiketbuy",
                                         "top_tiket", "top_tiketbuy", "raid_tiket", "raid_tiketbuy"};
    if (!ServerReply::requireCount(head, "dia", dia)) return false;
    for (int k = 0; k < 8; ++k) {
        const bool bought = k / 2 + 1 == code;
        if (!bought && ServerReply::member(head, kKeys[k]).isNull()) continue;
        if (!ServerReply::requireCount(head, kKeys[k], counts[k])) return false;
    }
    return true;
}

}  // namespace

// The verdict is a number; a buy comes with the balances it changed, which the device writes over
// its own, so one left out or mistyped refuses the reply (it is sent again) and nothing is stored.
bool ReturnpostApi::worldBuyTiketEndParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    int verdict = 0;
    if (!ServerReply::requireVerdict(head, "return", verdict)) return false;
    GameManager* manager = GameManager::getInstance();
    int* const counters[8] = {&manager->worldVsTicket,   &manager->worldVsTicketBuy,  &manager->worldPureTicket,
                              &manager->worldPureTicketBuy, &manager->worldTopTicket,  &manager->worldTopTicketBuy,
                              &manager->worldRaidTicket, &manager->worldRaidTicketBuy};
    int dia = 0;
    int counts[8] = {};
    for (int k = 0; k < 8; ++k) counts[k] = *counters[k];
    if (verdict == 1 && !readBoughtTickets(head, worldBuyCode, dia, counts)) return false;
    returnValue = verdict;
    storeVerdict(data, returnValue);
    if (returnValue != 1) return true;
    data.setmydiavalue(dia);
    for (int k = 0; k < 8; ++k) *counters[k] = counts[k];
    return true;
}

void ReturnpostApi::worldBuyTiketpostRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::worldBuyTiketEndParseJson);
}

// ----- worldloserecord ----------------------------------------------------------------------

void ReturnpostApi::worldloserecordpostRequest(int vspure) {
    newRequestData("worldloserecord", FormParams().add("vspure", vspure).text(),
                   &ReturnpostApi::worldloserecordpostRequestCompleted, &WorldDefenceRecordReading::reader);
}

bool ReturnpostApi::worldloserecordParseJson(const std::string& body) {
    DefenceRecord record;
    // Element 9: the attackers' servers.
    if (!readDefenceRecord<9>(ServerReply::parse(body), record)) return false;
    takeDefenceRecord(*this, record);
    return true;
}

void ReturnpostApi::worldloserecordpostRequestCompleted(engine::HttpResponse* response) {
    DefenceRecord record;
    if (!WorldDefenceRecordReading::readReply(*this, response, record)) return;
    takeDefenceRecord(*this, record);
    storeDefenceRecord(*this);
    ServerWait::countReply();
}

// ----- wolrdbattlecheck ---------------------------------------------------------------------

void ReturnpostApi::worldBattlepostRequest(int code) {
    data.setsendvspuregear(11, 0, 0);
    data.setsendvspuregear(11, 1, 0);
    data.setsendvspuregear(12, 0, 0);
    data.setsendvspuregear(12, 1, 0);
    data.setTempVsSangdae(0);
    newRequestData("wolrdbattlecheck", FormParams().add("code", code).text(),
                   &ReturnpostApi::worldBattlepostRequestCompleted);
}

bool ReturnpostApi::worldBattleParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    int verdict = 0;
    if (!ServerReply::optionalVerdict(head, "return", verdict)) return false;
    returnValue = verdict;
    storeVerdict(data, returnValue);
    if (returnValue != 1) return true;
    const int server = ServerReply::intOf(head, "sangde_server");
    const int index = ServerReply::intOf(head, "sangde_index");
    switch (data.getwhatrankcnt()) {
        case 1:
            data.setsendvspuregear(11, 0, server);
            data.setsendvspuregear(11, 1, index);
            break;
        case 2:
            data.setsendvspuregear(12, 0, server);
            data.setsendvspuregear(12, 1, index);
            break;
        case 3:
            // The guild-versus duel keeps only the opponent's index, and only while it is open.
            if (GameManager::getInstance()->guildVsMode) data.setTempVsSangdae(index);
            break;
        default:
            break;
    }
    return true;
}

void ReturnpostApi::worldBattlepostRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::worldBattleParseJson);
}
