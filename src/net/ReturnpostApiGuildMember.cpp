// The character sheet of a guild member (or applicant): skills, runes, gear, tower record,
// dates, points, donations and the member's guild buffs.
#include <algorithm>
#include <iterator>
#include <string>

#include "core/GameManager.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/GuildReply.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

// Where a member sheet was opened from (GameManager::guildContext before the request).
constexpr int kSheetOfAnotherGuild = 1001;
// Positions of the reply that the sheet reads; later ones are ignored.
constexpr int kLastPosition = 14;

GameManager* manager() { return GameManager::getInstance(); }

// The sheet as the reply gives it; the positions past `last` were not in the reply, and what
// they hold stays as it was.
struct MemberSheet {
    int last = -1;
    ReturnpostApi::FetchedBuild build;
    double towerDamage = 0.0;
    std::string towerDate;
    std::string loginDate;
    int weekVsPoint = 0;
    int score = 0;
    int guildLevel = 0;
    int64_t donation = 0;
    int64_t damage = 0;
    int buffDonations[3] = {0, 0, 0};
};

// The reply's reader proper; it touches nothing shared, so it also runs off the frame, where the
// reply is prepared: its dozens of numbered keys are no longer looked up in the frame it lands.
bool readMemberSheet(const ServerReply& reply, MemberSheet& sheet) {
    if (!reply.valid()) return false;
    ReturnpostApi::FetchedBuild& build = sheet.build;
    sheet.last = std::min(reply.size() - 1, kLastPosition);
    for (int position = 0; position <= sheet.last; ++position) {
        const Json::Value& element = reply.objectAt(position);
        if (position == 0) {
            for (int i = 0; i < 5; ++i) build.skill[i] = ServerReply::intOf(element, GuildReply::rowKey("skill", i));
        } else if (position <= 5) {
            const int skill = position - 1;
            const std::string prefix = "lun" + std::to_string(skill) + "-";
            for (int i = 1; i <= 6; ++i) {
                build.rune[skill][i - 1] = ServerReply::intOf(element, GuildReply::rowKey(prefix, i));
            }
        } else if (position == 6) {
            for (int i = 0; i < 11; ++i) build.gear[i] = ServerReply::intOf(element, GuildReply::rowKey("sangdegear", i));
        } else if (position == 7) {
            for (int i = 0; i < 11; ++i) {
                build.gearLevel[i] = ServerReply::intOf(element, GuildReply::rowKey("sangdeganghwa", i));
            }
        } else if (position == 8) {
            for (int i = 0; i < 5; ++i) {
                build.skillTier[i] = ServerReply::intOf(element, GuildReply::rowKey("sangdeskilllv", i));
            }
        } else if (position == 9) {
            sheet.towerDamage = ServerReply::realOf(element, "towerrecord");
        } else if (position == 10) {
            sheet.towerDate = ServerReply::textOf(element, "towerdatetime", "");
        } else if (position == 11) {
            sheet.loginDate = ServerReply::textOf(element, "logindatetime", "");
        } else if (position == 12) {
            sheet.weekVsPoint = ServerReply::intOf(element, "week_vs_point");
            sheet.score = ServerReply::intOf(element, "score");
            sheet.guildLevel = ServerReply::intOf(element, "guildlevel");
        } else if (position == 13) {
            build.donationTotal = ServerReply::int64Of(element, "user_donation_gold_total");
            sheet.donation = ServerReply::int64Of(element, "donation");
            sheet.damage = ServerReply::int64Of(element, "damage");
        } else {
            int* amounts = sheet.buffDonations;
            GuildReply::forEachDonation(reply.at(position), [amounts](int kind, double amount) {
                amounts[kind] = static_cast<int>(std::clamp(amount, -2147483648.0, 2147483647.0));
            });
        }
    }
    return true;
}

using MemberSheetReading = ValueReading<MemberSheet, &readMemberSheet>;

// What the reader found, into the client's build and the game manager, position by position as
// the reply gave them.
void takeMemberSheet(const MemberSheet& sheet, ReturnpostApi::FetchedBuild& build) {
    GameManager* gm = manager();
    const ReturnpostApi::FetchedBuild& read = sheet.build;
    for (int position = 0; position <= sheet.last; ++position) {
        if (position == 0) {
            std::copy(std::begin(read.skill), std::end(read.skill), build.skill);
        } else if (position <= 5) {
            std::copy(std::begin(read.rune[position - 1]), std::end(read.rune[position - 1]), build.rune[position - 1]);
        } else if (position == 6) {
            std::copy(std::begin(read.gear), std::end(read.gear), build.gear);
        } else if (position == 7) {
            std::copy(std::begin(read.gearLevel), std::end(read.gearLevel), build.gearLevel);
        } else if (position == 8) {
            std::copy(std::begin(read.skillTier), std::end(read.skillTier), build.skillTier);
        } else if (position == 9) {
            gm->playerTowerDamage = sheet.towerDamage;
        } else if (position == 10) {
            gm->selectedTexts[0] = sheet.towerDate;
        } else if (position == 11) {
            gm->selectedTexts[1] = sheet.loginDate;
        } else if (position == 12) {
            gm->memberWeekVsPoint = sheet.weekVsPoint;
            gm->memberScore = sheet.score;
            gm->guildSecondArg = sheet.guildLevel;
        } else if (position == 13) {
            build.donationTotal = read.donationTotal;
            gm->memberDonation = sheet.donation;
            gm->memberDamage = sheet.damage;
        } else {
            gm->guildSelectUserBufStatUpdate(sheet.buffDonations);
        }
    }
}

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
                   &ReturnpostApi::guildSelectUserInfoRequestCompleted, &MemberSheetReading::reader);
}

bool ReturnpostApi::guildSelectUserInfoParseJson(const std::string& body) {
    MemberSheet sheet;
    if (!readMemberSheet(ServerReply::parse(body), sheet)) return false;
    takeMemberSheet(sheet, fetchedBuild);
    return true;
}

void ReturnpostApi::guildSelectUserInfoRequestCompleted(engine::HttpResponse* response) {
    MemberSheet sheet;
    if (!MemberSheetReading::readReply(*this, response, sheet)) return;
    takeMemberSheet(sheet, fetchedBuild);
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
