// Guild membership: create, join, leave, automatic admission, approve or refuse, pass the master
// role, expel, acknowledge a notice, cancel an application, change the mark, re-read the
// membership and close the guild.
#include <string>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/GuildReply.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

// The create reply's verdict for a guild made; every other value is a refusal.
constexpr int kGuildCreated = 55;
// The verdict of the other membership changes when the server accepted them.
constexpr int kChangeDone = 1;
// The approval's and refusal's verdict when the server did not take them.
constexpr int kNotAdmitted = 1;
// What the client itself takes for a new mark (the server holds the real balance).
constexpr int kMarkChangePrice = 300;

GameManager* manager() { return GameManager::getInstance(); }

void clearDonations(SaveData& data) {
    for (int kind = 0; kind < 3; ++kind) data.setMyGuildDonationValue(kind, 0.0);
}

// The membership as the re-read gives it, read off the frame: the hub acts on the pair at once.
struct MembershipReread {
    int guildIndex = 0;
    int guildCode = 0;
    int guildLevel = 0;
    bool hasTotal = false;
    std::string total;
    std::vector<std::pair<int, double>> donations;
};

// A reply without the pair is a failure and stores nothing.
bool readMembership(const ServerReply& reply, MembershipReread& values) {
    if (!reply.valid()) return false;
    if (!ServerReply::requireInt(reply.objectAt(0), "guildindex", 0, 2147483647, values.guildIndex) ||
        !ServerReply::requireInt(reply.objectAt(1), "guildcode", 0, 6, values.guildCode)) {
        return false;
    }
    const Json::Value& guild = reply.objectAt(3);
    values.guildLevel = ServerReply::intOf(guild, "guild_level");
    values.hasTotal = ServerReply::hasText(guild, "guild_donation_gold_total");
    if (values.hasTotal) values.total = ServerReply::textOf(guild, "guild_donation_gold_total", "");
    const int code = values.guildCode;
    const bool member = code == 1 || code == 2 || code == 3 || code == 5;
    if (values.guildIndex >= 1 && member) {
        GuildReply::forEachDonation(reply.at(4), [&values](int kind, double amount) {
            values.donations.emplace_back(kind, amount);
        });
    }
    return true;
}

using MembershipRereadReading = ValueReading<MembershipReread, &readMembership>;

void store(ReturnpostApi& api, const MembershipReread& values) {
    api.data.setserverGuildIndex(values.guildIndex);
    api.data.setserverGuildCode(values.guildCode);
    clearDonations(api.data);
    manager()->guildLevel = values.guildLevel;
    // A stored text the reply must carry to replace it: without it the stored value stays.
    if (values.hasTotal) api.data.setGuildAccumulatedDonationValue(values.total);
    for (const auto& [kind, amount] : values.donations) api.data.setMyGuildDonationValue(kind, amount);
}

// A join reply as it comes: the verdict and, when the server took the player in, the guild's
// level, total, the server's clock, the join date and the buff donations.
struct JoinReply {
    int verdict = 0;
    int guildLevel = 0;
    bool hasTotal = false;
    std::string total;
    int serverTime = 0;
    int joinDate = 0;
    std::vector<std::pair<int, double>> donations;
};

// Touches nothing shared, so it also runs where the reply is prepared, off the frame: whether
// this was an application is the game manager's, so an accepted join is read whole.
bool readJoin(const ServerReply& reply, JoinReply& values) {
    if (!reply.valid() || !GuildReply::statedVerdict(reply, kChangeDone, values.verdict)) return false;
    if (values.verdict != kChangeDone) return true;
    const Json::Value& head = reply.objectAt(0);
    values.guildLevel = ServerReply::intOf(head, "guild_level");
    values.hasTotal = ServerReply::hasText(head, "guild_donation_gold_total");
    if (values.hasTotal) values.total = ServerReply::textOf(head, "guild_donation_gold_total", "");
    values.serverTime = ServerReply::intOf(head, "current_servertime");
    values.joinDate = ServerReply::intOf(head, "guild_join_date");
    GuildReply::forEachDonation(reply.at(1), [&values](int kind, double amount) {
        values.donations.emplace_back(kind, amount);
    });
    return true;
}

using JoinReading = ValueReading<JoinReply, &readJoin>;

void takeJoin(SaveData& data, const JoinReply& values) {
    data.setserverreturnvalue(values.verdict);
    if (values.verdict != kChangeDone) {
        engine::log("!!!! guild join refused, return %d", values.verdict);
        return;
    }
    // Join flag 1: an application the master answers later; nothing is stored now.
    if (manager()->guildTargetUser != 0) return;
    data.setserverTowerDamage(0.0);
    manager()->guildLevel = values.guildLevel;
    if (values.hasTotal) data.setGuildAccumulatedDonationValue(values.total);
    manager()->currentServerTime = values.serverTime;
    data.setGuildJoinTimeValue(values.joinDate);
    clearDonations(data);
    for (const auto& [kind, amount] : values.donations) data.setMyGuildDonationValue(kind, amount);
}

// A leave reply's verdict: any reply of the server counts, one stating none is taken as done;
// one stating anything but a number there is no verdict and is refused.
struct DropVerdict {
    int verdict = kChangeDone;
};

bool readDropVerdict(const ServerReply& reply, DropVerdict& values) {
    values.verdict = kChangeDone;
    return !reply.valid() || GuildReply::statedVerdict(reply, kChangeDone, values.verdict);
}

using DropVerdictReading = ValueReading<DropVerdict, &readDropVerdict>;

// A create reply as it comes: the verdict, the server's clock and, for a guild made, its index and
// the join date.
struct CreateReply {
    int guildIndex = 0;
    int verdict = 0;
    int serverTime = 0;
    int joinDate = 0;
};

// Touches nothing shared, so it also runs where the reply is prepared, off the frame. The join
// date is read only for a guild made, so that a refusal logs what it always logged.
bool readCreate(const ServerReply& reply, CreateReply& values) {
    if (!reply.valid()) return false;
    values.guildIndex = ServerReply::intOf(reply.objectAt(0), "guildindex");
    // The founding is paid for on the verdict: a reply without one, or whose verdict is no
    // number, is refused (it is sent again) rather than read as a refusal.
    if (!ServerReply::requireVerdict(reply.objectAt(1), "return", values.verdict)) return false;
    const Json::Value& times = reply.objectAt(2);
    values.serverTime = ServerReply::intOf(times, "current_servertime");
    if (values.verdict == kGuildCreated) values.joinDate = ServerReply::intOf(times, "guild_join_date");
    return true;
}

using CreateReading = ValueReading<CreateReply, &readCreate>;

void takeCreate(SaveData& data, const CreateReply& values) {
    manager()->currentServerTime = values.serverTime;
    data.setserverreturnvalue(values.verdict);
    if (values.verdict != kGuildCreated) {
        // A refusal leaves the player without a guild: nothing of the membership is stored.
        engine::log("!!!! guild not created, return %d", values.verdict);
        return;
    }
    data.setGuildJoinTimeValue(values.joinDate);
    manager()->guildLevel = 1;
    data.setserverGuildIndex(values.guildIndex);
}

}  // namespace

// ----- guildmake (77) ---------------------------------------------------------------------------

void ReturnpostApi::guildCreateRequest(const std::string& name) {
    newRequestData("guildmake", FormParams().addTyped("guildname", name).text(),
                   &ReturnpostApi::guildCreateRequestCompleted, &CreateReading::reader);
}

bool ReturnpostApi::guildCreateParseJson(const std::string& body) {
    CreateReply values;
    if (!readCreate(ServerReply::parse(body), values)) return false;
    takeCreate(data, values);
    return true;
}

void ReturnpostApi::guildCreateRequestCompleted(engine::HttpResponse* response) {
    CreateReply values;
    if (!CreateReading::readReply(*this, response, values)) return;
    takeCreate(data, values);
    ServerWait::countReply();
}

// ----- guildapply3 (79) -------------------------------------------------------------------------

void ReturnpostApi::guildJoinRequest(int guildIndex) {
    newRequestData("guildapply3", FormParams().add("guild_index", guildIndex).text(),
                   &ReturnpostApi::guildJoinRequestCompleted, &JoinReading::reader);
}

bool ReturnpostApi::guildJoin(const std::string& body) {
    JoinReply values;
    if (!readJoin(ServerReply::parse(body), values)) return false;
    takeJoin(data, values);
    return true;
}

void ReturnpostApi::guildJoinRequestCompleted(engine::HttpResponse* response) {
    JoinReply values;
    if (!JoinReading::readReply(*this, response, values)) return;
    takeJoin(data, values);
    // Join flag 0: the account load brings the new guild index and code (the second reply of the
    // wait); after a refusal it brings the server's state all the same, so that the wait ends.
    if (manager()->guildTargetUser == 0) userallvaluepostRequest(data.getrecaccessindex());
    ServerWait::countReply();
}

// ----- guildexit4 (80) --------------------------------------------------------------------------

void ReturnpostApi::guildDropRequest() {
    newRequestData("guildexit4", "", &ReturnpostApi::guildDropRequestCompleted, &DropVerdictReading::reader);
}

void ReturnpostApi::guildDrop() {
    data.setserverGuildIndex(0);
    data.setserverGuildCode(0);
    data.setserverTowerDamage(0.0);
    manager()->guildTowerDamageDate.clear();
    manager()->guildRewardDate.clear();
    clearDonations(data);
    userallvaluepostRequest(data.getrecaccessindex());
}

void ReturnpostApi::guildDropRequestCompleted(engine::HttpResponse* response) {
    DropVerdict values;
    if (!DropVerdictReading::readReply(*this, response, values)) return;
    const int verdict = values.verdict;
    data.setserverreturnvalue(verdict);
    if (verdict == kChangeDone) {
        data.setTempVsSangdae(0);
        guildDrop();
    } else {
        // Still a member: the account load (the wait's second reply) brings the server's state.
        engine::log("!!!! guild leave refused, return %d", verdict);
        userallvaluepostRequest(data.getrecaccessindex());
    }
    ServerWait::countReply();
}

// ----- guildautojoinonoff (82) ------------------------------------------------------------------

void ReturnpostApi::guildAdmissionAutoRequest() {
    newRequestData("guildautojoinonoff", "", &ReturnpostApi::guildAdmissionAutoRequestCompleted);
}

void ReturnpostApi::guildAdmissionAutoRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildChangeVerdict);
}

// ----- guildapproverefuse3 (83) -----------------------------------------------------------------

void ReturnpostApi::guildJoinAndRejectionRequest(int code, int userIndex) {
    newRequestData("guildapproverefuse3", FormParams().add("code", code).add("target_user_index", userIndex).text(),
                   &ReturnpostApi::guildJoinAndRejectionRequestCompleted);
}

bool ReturnpostApi::guildJoinAndRejectionParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    GameManager* gm = manager();
    // The verdict first: 1 is the server's refusal of the approval or of the refusal (not the
    // master, no such applicant, the guild full), shown as such with the list kept; a refused
    // approval adds nobody.
    gm->guildContext = 0;
    if (!ServerReply::optionalVerdict(reply.objectAt(5), "return", gm->guildContext)) return false;
    if (gm->guildSelectIndex != 2 || gm->guildContext == kNotAdmitted) return true;
    GameManager::sGuildUserInfo member;
    member.userIndex = ServerReply::intOf(reply.objectAt(0), "index");
    member.level = ServerReply::intOf(reply.objectAt(1), "lv");
    member.face = ServerReply::intOf(reply.objectAt(2), "faceindex");
    member.userName = ServerReply::textOf(reply.objectAt(3), "nickname", "");
    std::vector<GameManager::sGuildUserInfo>& members = gm->guildCard.members;
    if (static_cast<int>(members.size()) < GuildReply::kMemberRows) {
        members.push_back(member);
    } else {
        engine::log("!!!! guild card holds %d members: the admitted member %d is not added", GuildReply::kMemberRows,
                    member.userIndex);
    }
    gm->guildCard.memberCount = ServerReply::intOf(reply.objectAt(4), "count");
    return true;
}

void ReturnpostApi::guildJoinAndRejectionRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildJoinAndRejectionParseJson);
}

// ----- guildmastergive (84) ---------------------------------------------------------------------

void ReturnpostApi::guildSuccessionRequest(int userIndex) {
    newRequestData("guildmastergive", FormParams().add("sangde_index", userIndex).text(),
                   &ReturnpostApi::guildSuccessionRequestCompleted);
}

void ReturnpostApi::guildSuccession() { data.setserverGuildCode(2); }

void ReturnpostApi::guildSuccessionRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response)) return;
    // A reply stating no verdict (or no array) is taken as done; one stating a flag or a word is
    // no verdict and fails the request.
    int verdict = kChangeDone;
    const ServerReply reply = ServerReply::parse(response->body());
    if (reply.valid() && !GuildReply::statedVerdict(reply, kChangeDone, verdict)) {
        ServerWait::failReply();
        return;
    }
    data.setserverreturnvalue(verdict);
    if (verdict == kChangeDone) {
        guildSuccession();
    } else {
        engine::log("!!!! guild master role not passed, return %d", verdict);
    }
    ServerWait::countReply();
}

// ----- guildforceexit3 (85) ---------------------------------------------------------------------

void ReturnpostApi::guildBanRequest(int userIndex) {
    newRequestData("guildforceexit3", FormParams().add("sangdeuser_index", userIndex).text(),
                   &ReturnpostApi::guildBanRequestCompleted);
}

void ReturnpostApi::guildBanRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildChangeVerdict);
}

// ----- guildalarm (86) --------------------------------------------------------------------------

void ReturnpostApi::guildPopupOkRequest() {
    newRequestData("guildalarm", "", &ReturnpostApi::guildPopupOkRequestCompleted);
}

void ReturnpostApi::guildPopupOkRequestCompleted(engine::HttpResponse* response) { completeReply(response); }

// ----- guildapplycancle (87) --------------------------------------------------------------------

void ReturnpostApi::guildAdmissionCancelRequest() {
    newRequestData("guildapplycancle", "", &ReturnpostApi::guildAdmissionCancelRequestCompleted);
}

void ReturnpostApi::guildAdmissionCancel() {
    data.setserverGuildIndex(0);
    data.setserverGuildCode(0);
}

void ReturnpostApi::guildAdmissionCancelRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::guildChangeVerdict)) return;
    if (data.getserverreturnvalue() == kChangeDone) guildAdmissionCancel();
    ServerWait::countReply();
}

// ----- guildmarkchange (89) ---------------------------------------------------------------------

void ReturnpostApi::guildMarkChangeRequest(int mark) {
    newRequestData("guildmarkchange", FormParams().add("markcode", mark).text(),
                   &ReturnpostApi::guildMarkChangeRequestCompleted);
}

bool ReturnpostApi::guildMarkChangeParseJson(const std::string& body) {
    // The device pays the mark's diamonds on the verdict: a reply without one (an empty one too),
    // or whose verdict is no number, is refused and sent again rather than read as a change or
    // as a refusal, as the server may or may not have taken them.
    const ServerReply reply = ServerReply::parse(body);
    int verdict = kChangeDone;
    if (!reply.valid() || !ServerReply::requireVerdict(reply.objectAt(0), "return", verdict)) return false;
    data.setserverreturnvalue(verdict);
    if (verdict != kChangeDone) {
        engine::log("!!!! guild mark not changed, return %d", verdict);
        return true;
    }
    GameManager* gm = manager();
    engine::log("!!!!!  guildMarkChangeParseJson Start!!  markIndex : %d ", gm->guildPendingAction);
    data.setmydiavalue(data.getmydiavalue() - kMarkChangePrice);
    gm->guildCard.mark = gm->guildPendingAction;
    return true;
}

void ReturnpostApi::guildMarkChangeRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildMarkChangeParseJson);
}

// ----- guilduserindexcode (90) ------------------------------------------------------------------

void ReturnpostApi::guildCodeUpdateRequest() {
    newRequestData("guilduserindexcode", "", &ReturnpostApi::guildCodeUpdateRequestCompleted,
                   &MembershipRereadReading::reader);
}

bool ReturnpostApi::guildCodeUpdateParseJson(const std::string& body) {
    MembershipReread values;
    if (!readMembership(ServerReply::parse(body), values)) return false;
    store(*this, values);
    return true;
}

void ReturnpostApi::guildCodeUpdateRequestCompleted(engine::HttpResponse* response) {
    // Read where the reply was prepared, or here when it was not.
    MembershipReread values;
    if (!MembershipRereadReading::readReply(*this, response, values)) return;
    store(*this, values);
    ServerWait::countReply();
}

// ----- guildmasterexit3 (91) --------------------------------------------------------------------

void ReturnpostApi::guildMasterDropRequest() {
    newRequestData("guildmasterexit3", "", &ReturnpostApi::guildMasterDropRequestCompleted);
}

void ReturnpostApi::guildMasterDropRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::guildChangeVerdict)) return;
    if (data.getserverreturnvalue() == kChangeDone) {
        data.setserverGuildCode(0);
        data.setserverGuildIndex(0);
    }
    ServerWait::countReply();
}

// The verdict of a change whose reply carries nothing else: element 0 "return" (a reply that
// states none is taken as done), into serverreturnvalue; refusals are logged.
bool ReturnpostApi::guildChangeVerdict(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    int verdict = kChangeDone;
    if (!reply.valid() || !GuildReply::statedVerdict(reply, kChangeDone, verdict)) return false;
    data.setserverreturnvalue(verdict);
    if (verdict != kChangeDone) engine::log("!!!! guild change refused, return %d", verdict);
    return true;
}
