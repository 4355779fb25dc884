// The guardian doll of the world guild war: read it, change its kind, rename it, upgrade a stat
// from the guild's pool and donate gold to the pool.
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "engine/storage/SettingsStore.h"
#include "net/FormParams.h"
#include "net/GuildReply.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"

namespace {

// Verdict on which the read, rename, upgrade and donation parsers go on to write the reply's
// fields into the game. Any other readable verdict ends them with true and leaves those fields
// alone.
constexpr int kDollDone = 1;
// The lobby's refresh code that redraws the currencies.
constexpr int kRedrawCurrencies = 4;

GameManager* manager() { return GameManager::getInstance(); }

// The rename request sends this text and its parser reads it again once the server agrees, so the
// key has to hold the same name from sending until the reply is handled.
std::string typedDollName() { return engine::SettingsStore::getInstance().getString("savlastidchange"); }

}  // namespace

// ----- worldguilddollenter (152, 153) -----------------------------------------------------------

void ReturnpostApi::guildWorldDollInfoListRequest() {
    GameManager* gm = manager();
    // Emptied before the request goes out, so what an earlier read left here cannot pass for the
    // current guild's doll. After a failed or refused read these fields stay zero and the name
    // empty.
    gm->dollDonationPool = 0;
    gm->worldGuildState = 0;
    gm->dollHpLevel = 0;
    gm->dollAttackLevel = 0;
    gm->dollDefenceLevel = 0;
    gm->dollHp = 0;
    gm->dollAttack = 0;
    gm->dollDefence = 0;
    gm->dollHpIncrement = 0;
    gm->dollAttackIncrement = 0;
    gm->dollDefenceIncrement = 0;
    gm->worldDollFlag = 0;
    gm->dollName.clear();
    newRequestData("worldguilddollenter",
                   GuildReply::logged(FormParams().add("guild_index", data.getserverGuildIndex()).text()),
                   &ReturnpostApi::guildWorldDollInfoListRequestCompleted);
}

bool ReturnpostApi::guildWorldDollInfoListParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    int verdict = 0;
    // False means the reply could not be read as an answer. A refusal by the server is still an
    // answer and returns true on the next line, with the fields left as the request emptied them.
    if (!reply.valid() || !GuildReply::copyVerdict(reply, verdict)) return false;
    if (verdict != kDollDone) return true;
    const Json::Value& doll = reply.objectAt(0);
    GameManager* gm = manager();
    // Read with int64Of, unlike the levels and stats below, so a pool above 2,147,483,647 is not
    // forced through an int.
    gm->dollDonationPool = ServerReply::int64Of(doll, "donation");
    // The reply's doll_index is kept in worldGuildState; nothing in the field's name says that it
    // belongs to the doll.
    gm->worldGuildState = ServerReply::intOf(doll, "doll_index");
    gm->dollHpLevel = ServerReply::intOf(doll, "hplv");
    gm->dollAttackLevel = ServerReply::intOf(doll, "attlv");
    gm->dollDefenceLevel = ServerReply::intOf(doll, "deflv");
    gm->dollHp = ServerReply::intOf(doll, "hp");
    gm->dollAttack = ServerReply::intOf(doll, "att");
    gm->dollDefence = ServerReply::intOf(doll, "def");
    gm->dollName = ServerReply::textOf(doll, "name", "");
    gm->dollHpIncrement = ServerReply::intOf(doll, "hpincre");
    gm->dollAttackIncrement = ServerReply::intOf(doll, "attincre");
    gm->dollDefenceIncrement = ServerReply::intOf(doll, "defincre");
    gm->worldDollFlag = ServerReply::intOf(doll, "flag");
    // Of the parsers here only this one writes the upgrade costs, the stats and their increments.
    // The upgrade's parser renews just the pool and the three levels, so the rest changes with a
    // full read.
    gm->dollHpUpgradeCost = ServerReply::intOf(doll, "donationhp");
    gm->dollAttackUpgradeCost = ServerReply::intOf(doll, "donationatt");
    gm->dollDefenceUpgradeCost = ServerReply::intOf(doll, "donationdef");
    return true;
}

void ReturnpostApi::guildWorldDollInfoListRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildWorldDollInfoListParseJson);
}

// ----- worldguilddollchange (154) ---------------------------------------------------------------

void ReturnpostApi::guildWorldDollChangeListRequest() {
    // Both values are read at the moment of sending, so dollChoice has to be set before this is
    // called.
    newRequestData(
        "worldguilddollchange",
        GuildReply::logged(
            FormParams().add("sel", manager()->dollChoice).add("guild_index", data.getserverGuildIndex()).text()),
        &ReturnpostApi::guildWorldDollChangeListRequestCompleted);
}

bool ReturnpostApi::guildWorldDollChangeListParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    // The chooser applies the new kind itself, on the verdict.
    int verdict = 0;
    // A refusal also returns true, since only a reply without a readable verdict counts as failed.
    // The local verdict merely receives the value and is dropped, and no doll field is written
    // here.
    return reply.valid() && GuildReply::copyVerdict(reply, verdict);
}

void ReturnpostApi::guildWorldDollChangeListRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildWorldDollChangeListParseJson);
}

// ----- worldguilddollname (155) -----------------------------------------------------------------

void ReturnpostApi::guildWorldDollNameListRequest() {
    newRequestData(
        "worldguilddollname",
        GuildReply::logged(
            FormParams().addTyped("changeid", typedDollName()).add("guild_index", data.getserverGuildIndex()).text()),
        &ReturnpostApi::guildWorldDollNameListRequestCompleted);
}

// The verdict is a number; a name given comes with the diamonds left (a second name costs some),
// which the device writes over its own: one left out or mistyped refuses the reply.
bool ReturnpostApi::guildWorldDollNameListParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    int verdict = 0;
    int dia = 0;
    // The order matters, as each test runs only if the one before it passed. With return 1 and no
    // dia the second test fails and copyVerdict is never reached; with a verdict of 2 the missing
    // dia is not asked for, copyVerdict runs and the reply is accepted as a refusal.
    if (!ServerReply::requireVerdict(head, "return", verdict) ||
        (verdict == kDollDone && !ServerReply::requireCount(head, "dia", dia)) ||
        !GuildReply::copyVerdict(reply, verdict)) {
        return false;
    }
    // For any other verdict dia was never read and is still 0, so going on would overwrite the
    // player's diamonds with zero.
    if (verdict != kDollDone) return true;
    GameManager* gm = manager();
    gm->worldDollFlag = ServerReply::intOf(head, "flag");
    // The name is taken from the device's own store, not from the reply, which is read here only
    // for its verdict, flag and diamonds.
    gm->dollName = typedDollName();
    // The new balance is stored before the refresh code is set, so that the redraw it asks for
    // finds the new amount.
    data.setmydiavalue(dia);
    data.setmainvaluenew(kRedrawCurrencies);
    return true;
}

void ReturnpostApi::guildWorldDollNameListRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildWorldDollNameListParseJson);
}

// ----- worldguilddollupgrade (156) --------------------------------------------------------------

void ReturnpostApi::guildWorldDollUpgradeListRequest() {
    // The stat to raise is whatever guildSecondArg holds now, sent as type; the caller sets it
    // first.
    newRequestData(
        "worldguilddollupgrade",
        GuildReply::logged(
            FormParams().add("type", manager()->guildSecondArg).add("guild_index", data.getserverGuildIndex()).text()),
        &ReturnpostApi::guildWorldDollUpgradeListRequestCompleted);
}

bool ReturnpostApi::guildWorldDollUpgradeListParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    // A verdict that is no number is none: the reply is refused rather than read as one.
    int verdict = 0;
    if (!GuildReply::copyVerdict(reply, verdict)) return false;
    // A refused upgrade leaves the pool and levels as last read, so the panel needs no rollback.
    if (verdict != kDollDone) return true;
    const Json::Value& head = reply.objectAt(0);
    GameManager* gm = manager();
    // The pool and levels are the server's totals and replace the device's values; nothing is
    // subtracted or counted up here, so handling the same reply twice gives the same state.
    gm->dollDonationPool = ServerReply::int64Of(head, "donation");
    gm->dollHpLevel = ServerReply::intOf(head, "hplv");
    gm->dollAttackLevel = ServerReply::intOf(head, "attlv");
    gm->dollDefenceLevel = ServerReply::intOf(head, "deflv");
    return true;
}

void ReturnpostApi::guildWorldDollUpgradeListRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildWorldDollUpgradeListParseJson);
}

// ----- worldguilddolldonation (157) -------------------------------------------------------------

void ReturnpostApi::guildWorldDollDonationListRequest() {
    // The request's donation carries guildSelectIndex, while the donation in the reply is the
    // guild's pool: one name with two meanings, depending on the direction.
    newRequestData("worldguilddolldonation",
                   GuildReply::logged(FormParams()
                                          .add("donation", manager()->guildSelectIndex)
                                          .add("guild_index", data.getserverGuildIndex())
                                          .text()),
                   &ReturnpostApi::guildWorldDollDonationListRequestCompleted);
}

// The verdict is a number; a donation comes with the gold left, which the device writes over its
// own: one left out or mistyped refuses the reply.
bool ReturnpostApi::guildWorldDollDonationListParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    int verdict = 0;
    double gold = 0.0;
    // Same order as in the rename: gold is demanded only with a done verdict, and copyVerdict
    // comes last, so a done reply without usable gold is turned down before its verdict is copied.
    if (!ServerReply::requireVerdict(head, "return", verdict) ||
        (verdict == kDollDone && !ServerReply::requireGold(head, "gold", gold)) ||
        !GuildReply::copyVerdict(reply, verdict)) {
        return false;
    }
    // Leaving here keeps the initial 0.0 from being written over the player's gold when the
    // donation was refused.
    if (verdict != kDollDone) return true;
    manager()->dollDonationPool = ServerReply::int64Of(head, "donation");
    // Gold is a double where the diamonds of a rename are an int, hence requireGold here and
    // requireCount there.
    data.setmygoldvalue(gold);
    data.setmainvaluenew(kRedrawCurrencies);
    return true;
}

void ReturnpostApi::guildWorldDollDonationListRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildWorldDollDonationListParseJson);
}
