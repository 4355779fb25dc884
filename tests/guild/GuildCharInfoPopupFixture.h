#pragma once

#include <string>

#include "guild/GuildCharInfoPopup.h"
#include "pvp/ArenaTestFixture.h"

namespace guild_sheet_test {

// The member sheet as its openers leave it: the arena fixture (window, scripted server, message
// texts, the battle's tables) with the sheet's texts, a guild master (user 500, guild 5) who
// looks at member 700 of his own guild, and the member's build and records as request 70 stores
// them. The build, by hand (ValueData's gear table):
//   slots 1, 2 and 6 hold code 7 (star 2, item 2), slot 3 code 3, slots 4 and 5 and the crystals
//   nothing, every +level 0, every skill grade 0, level 2, no guild buff.
//   stat 1 = gearvaule1(7) + gearvaule5(7) = 141 x 25 + 3525 / 2 = 3525 + 1762 = 5287
//   stat 2 = gearvaule2(7) = 47, stat 3 = gearvaule3(3) = 50
//   set bonus: code 7 in three slots -> specialvalue(7, 3) = 40 into stat 2; code 3 alone ->
//   specialvalue(3, 1) = 7 into entry 5; so stat 2 shows trunc(40 / 10 x 4.7 + 47) = 65 "(+40%)"
//   gear power = itempower 184 + 184 + 88 + 184 = 640; skill power 0.
class SheetTest : public arena_test::ArenaTest {
public:
    static constexpr int kMe = 500;
    static constexpr int kMember = 700;
    static constexpr int kMyGuild = 5;
    static constexpr int kOtherGuild = 9;

    void SetUp() override {
        ArenaTest::SetUp();
        Json::Value table = gm()->textTable;
        const std::pair<const char*, const char*> words[] = {
            {"globalstr297", "Life"},           {"globalstr298", "Defence"},       {"globalstr299", "Attack"},
            {"globalstr1853", "Versus defence"}, {"globalstr1854", "Versus attack"}, {"globalstr600", "Empty"},
            {"globalstr450", "Fourth"},         {"globalstr451", "Fifth"},         {"globalstr1178", "Gear power"},
            {"globalstr1183", "Skill power"},   {"globalstr805", "Bonus"},         {"globalstr624", "Guild records"},
            {"globalstr2133", "World guild"},   {"globalstr625", "Tower %s"},      {"globalstr626", "Tower date %s"},
            {"globalstr627", "Login %s"},       {"globalstr1484", "Donation"},     {"globalstr1934", "Versus %s"},
            {"globalstr1933", "Week %s"},       {"globalstr1541", "No record"},    {"globalstr2134", "Server: "},
            {"globalstr2135", "Guild: "},       {"globalstr2136", "Donated: "},    {"globalstr2137", "Damage: "},
            {"globalstr758", "Far server"},     {"globalstr760", "Server three"},  {"globalstr1446", "Slot twelve"},
            {"globalstr628", "Pass master"},    {"globalstr629", "Expel"},         {"globalstr1859", "Challenge"},
            {"globalstr899", "Entries %d / %d"}, {"globalstr1871", "Challenge?"},  {"globalstr1872", "It costs one"},
        };
        for (const auto& [key, words_] : words) {
            table[key]["en"] = words_;
            table[key]["cn"] = words_;
        }
        gm()->textTable = table;
        resetGuild();
        storeMember();
    }

    void TearDown() override {
        GameManager* manager = gm();
        manager->guildVsMode = 0;
        manager->guildRankingMode = 0;
        manager->guildContext = 0;
        manager->guildSecondArg = 0;
        manager->language = 0;
        for (int& buff : manager->shownGuildBuff) buff = 0;
        ArenaTest::TearDown();
    }

    // The player: master of guild 5, three versus entries, looking at guild 9's card target.
    void resetGuild() {
        GameManager* manager = gm();
        save.setrecaccessindex(kMe);
        save.setserverGuildIndex(kMyGuild);
        save.setserverGuildCode(1);
        save.setrealphoneservercnt(3);
        save.settempserverchoose(0);
        save.setwhatrankcnt(0);
        manager->guildVsMode = 0;
        manager->guildRankingMode = 0;
        manager->guildVsTickets = 3;
        manager->guildVsTargetGuild = kOtherGuild;
        manager->guildSelectIndex = kMember;
        manager->guildTargetUser = kMember;
        manager->guildContext = GuildCharInfoPopup::kOwnGuild;
        manager->language = 0;
        for (int& buff : manager->shownGuildBuff) buff = 0;
    }

    // The member's build and records (see the class comment).
    void storeMember() {
        const int codes[11] = {7, 7, 3, 0, 0, 7, 0, 0, 0, 0, 0};
        for (int i = 0; i < 11; ++i) {
            save.setrecsangdegear(i, codes[i]);
            save.setserversangdeganghwa(i, 0);
        }
        for (int k = 0; k < 5; ++k) {
            save.setrecskill(k, 0);
            save.setserversangdeskillupcnt(k, 0);
            for (int j = 0; j < 6; ++j) save.setrecsangdelun(k, j, 0);
        }
        save.settempranklv(2);
        store().setString("savrankinfor", "Hazel");
        GameManager* manager = gm();
        manager->selectedName = "Oakhold";
        manager->guildPendingAction = 12;
        manager->guildSecondArg = 7;
        manager->playerTowerDamage = 1234567.9;
        manager->selectedTexts[0] = "2026-12-01";
        manager->selectedTexts[1] = "2026-12-27";
        manager->memberDonationTotal = 45000;
        manager->memberScore = 1200;
        manager->memberWeekVsPoint = 30;
        manager->memberDonation = 777000;
        manager->memberDamage = 123456789;
        manager->guildCard.guildName = "Birchmoor";
    }

    // The sheet as an opener pushes it after request 70, one frame on.
    GuildCharInfoPopup* pushSheet(int context = GuildCharInfoPopup::kOwnGuild) {
        gm()->guildContext = context;
        GuildCharInfoPopup* sheet = GuildCharInfoPopup::createScene();
        EXPECT_NE(sheet, nullptr);
        if (!sheet) return nullptr;
        engine::Director::getInstance()->pushScene(sheet);
        h().step();
        EXPECT_EQ(h().scene(), sheet);
        return sheet;
    }

    // The pushed sheet once the frames that make it under its cover have run.
    GuildCharInfoPopup* openSheet(int context = GuildCharInfoPopup::kOwnGuild) {
        GuildCharInfoPopup* sheet = pushSheet(context);
        if (!sheet) return nullptr;
        EXPECT_TRUE(h().stepUntil([sheet] { return sheet->isBuilt(); }, 10));
        return sheet;
    }

    // Where a node of the sheet lies in the 1280 design (the sheet stands at the x-offset).
    engine::Vec2 designOf(const engine::Node* node) const {
        return node->convertToWorldSpace(engine::Vec2(0.f, 0.f)) - engine::Vec2(offset(), 0.f);
    }
    static std::string textOf(const engine::Label* label) { return label ? label->getString() : "(none)"; }
};

}  // namespace guild_sheet_test
