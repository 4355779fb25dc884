// The character sheet of a guild member (or applicant): skills, runes, gear, tower record,
// dates, points, donations and the member's guild buffs.
#include <algorithm>

#include "core/GameManager.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/GuildReply.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"

namespace {

// Where a member sheet was opened from (GameManager::guildContext before the request).
constexpr int kSheetOfAnotherGuild = 1001;
// Positions of the reply that the sheet reads; later ones are ignored.
constexpr int kLastPosition = 14;

GameManager* manager() { return GameManager::getInstance(); }

}  // namespace

void ReturnpostApi::guildSelectUserInfoRequest(int userIndex) {
    GameManager* gm = manager();
    // The pass-master and expel requests of the sheet act on this member.
    gm->guildTargetUser = userIndex;
    // A member of another guild lives on that guild's server when its card came with one (the
    // world rankings give it); my own guild and my applicants are on my server.
    int server = data.getrealphoneservercnt();
    if (gm->guildContext == kSheetOfAnotherGuild && gm->guildSelectServer > 0) server = gm->guildSelectServer;
    newRequestData("guildrankinformation5",
                   FormParams().add("sangde_index", userIndex).add("serverindex", server).text(),
                   &ReturnpostApi::guildSelectUserInfoRequestCompleted);
}

bool ReturnpostApi::guildSelectUserInfoParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    GameManager* gm = manager();
    const int last = std::min(reply.size() - 1, kLastPosition);
    for (int position = 0; position <= last; ++position) {
        const Json::Value& element = reply.objectAt(position);
        if (position == 0) {
            for (int i = 0; i < 5; ++i)
                fetchedBuild.skill[i] = ServerReply::intOf(element, GuildReply::rowKey("skill", i));
        } else if (position <= 5) {
            const int skill = position - 1;
            const std::string prefix = "lun" + std::to_string(skill) + "-";
            for (int i = 1; i <= 6; ++i) {
                fetchedBuild.rune[skill][i - 1] = ServerReply::intOf(element, GuildReply::rowKey(prefix, i));
            }
        } else if (position == 6) {
            for (int i = 0; i < 11; ++i)
                fetchedBuild.gear[i] = ServerReply::intOf(element, GuildReply::rowKey("sangdegear", i));
        } else if (position == 7) {
            for (int i = 0; i < 11; ++i) {
                fetchedBuild.gearLevel[i] = ServerReply::intOf(element, GuildReply::rowKey("sangdeganghwa", i));
            }
        } else if (position == 8) {
            for (int i = 0; i < 5; ++i) {
                fetchedBuild.skillTier[i] = ServerReply::intOf(element, GuildReply::rowKey("sangdeskilllv", i));
            }
        } else if (position == 9) {
            gm->playerTowerDamage = ServerReply::realOf(element, "towerrecord");
        } else if (position == 10) {
            gm->selectedTexts[0] = ServerReply::textOf(element, "towerdatetime", "");
        } else if (position == 11) {
            gm->selectedTexts[1] = ServerReply::textOf(element, "logindatetime", "");
        } else if (position == 12) {
            gm->memberWeekVsPoint = ServerReply::intOf(element, "week_vs_point");
            gm->memberScore = ServerReply::intOf(element, "score");
            gm->guildSecondArg = ServerReply::intOf(element, "guildlevel");
        } else if (position == 13) {
            fetchedBuild.donationTotal = ServerReply::int64Of(element, "user_donation_gold_total");
            gm->memberDonation = ServerReply::int64Of(element, "donation");
            gm->memberDamage = ServerReply::int64Of(element, "damage");
        } else {
            int amounts[3] = {0, 0, 0};
            GuildReply::forEachDonation(reply.at(position), [&amounts](int kind, double amount) {
                amounts[kind] = static_cast<int>(std::clamp(amount, -2147483648.0, 2147483647.0));
            });
            gm->guildSelectUserBufStatUpdate(amounts);
        }
    }
    return true;
}

void ReturnpostApi::guildSelectUserInfoRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::guildSelectUserInfoParseJson)) return;
    for (int s = 0; s < 5; ++s) {
        data.setrecskill(s, fetchedBuild.skill[s]);
        for (int k = 0; k < 6; ++k) data.setrecsangdelun(s, k, fetchedBuild.rune[s][k]);
        data.setserversangdeskillupcnt(s, fetchedBuild.skillTier[s]);
    }
    for (int i = 0; i < 11; ++i) {
        data.setrecsangdegear(i, fetchedBuild.gear[i]);
        data.setserversangdeganghwa(i, fetchedBuild.gearLevel[i]);
    }
    // The member's total has a place of its own: the player's own total stays what it is.
    manager()->memberDonationTotal = fetchedBuild.donationTotal;
    ServerWait::countReply();
}
