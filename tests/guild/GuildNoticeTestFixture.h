/*
 * Sets up a notice board for the tests without a server: the notices are written straight into the
 * game manager's list, then the board scene is built from it and pushed. Replies in the server's
 * JSON form are made from the same Notice values, so a test can describe the list before and after
 * a change alike. The remaining helpers find rows, controls and popups in the running scene. The
 * list has to be filled before the board is opened.
 */
#pragma once

#include <string>
#include <vector>

#include "GuildManageFixture.h"
#include "engine/extension/ScrollView.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "guild/GuildNoticePopup.h"
#include "guild/GuildNoticeScene.h"
#include "guild/GuildNoticeWritePopup.h"

namespace guild_manage_test {

// One notice of a list reply.
struct Notice {
    int index;
    std::string title;
    std::string body = "body";
};

// The notice board pushed over the screen below, as my guild's panel pushes it once 94 is in.
class GuildNoticeTest : public GuildManageTest {
protected:
    static std::string listReply(const std::vector<Notice>& notices) {
        Json::Value reply(Json::arrayValue);
        for (const Notice& n : notices) {
            Json::Value e(Json::objectValue);
            e["notice_index"] = n.index;
            e["title"] = n.title;
            e["body"] = n.body;
            e["create_date"] = "2026-12-01 10:00";
            e["creator_name"] = "Lune";
            reply.append(e);
        }
        // An empty list is written out as "[]", a valid reply with no notices.
        return reply.empty() ? "[]" : reply.toStyledString();
    }
    // The list as 94 left it, then the board pushed.
    GuildNoticeScene* openBoard(const std::vector<Notice>& notices) {
        // A test may open a second board, so the notices of the first are dropped before the new
        // ones go in. No list request is sent, which lets tests count the board's own reloads from
        // zero.
        gm()->guildNotices.clear();
        for (const Notice& n : notices) {
            GameManager::sGuildNoticeStruct s;
            s.noticeIndex = n.index;
            s.title = n.title;
            s.body = n.body;
            s.creatorName = "Lune";
            gm()->guildNotices.push_back(s);
        }
        GuildNoticeScene* board = GuildNoticeScene::createScene();
        EXPECT_NE(board, nullptr);
        engine::Director::getInstance()->pushScene(board);
        h().step(2);
        return board;
    }
    // The rows' titles from the top of the list down.
    std::vector<std::string> rowTitles(GuildNoticeScene* board) const {
        std::vector<engine::Node*> rows(board->listContainer()->getChildren().begin(),
                                        board->listContainer()->getChildren().end());
        // Child order need not be the order on screen, so the rows are sorted by height, highest
        // first.
        std::sort(rows.begin(), rows.end(),
                  [](engine::Node* a, engine::Node* b) { return a->getPositionY() > b->getPositionY(); });
        std::vector<std::string> titles;
        for (engine::Node* row : rows) {
            for (engine::Label* label : h().findAllOf<engine::Label>(row)) {
                // Keeps labels that begin with "t" and passes over a row's other texts, such as
                // "Lune" or "body". Titles in these tests must therefore start with "t", and other
                // row texts must not.
                if (label->getString().rfind("t", 0) == 0) titles.push_back(label->getString());
            }
        }
        return titles;
    }
    // Gives the first open area with that notice index, or nullptr when there is none. For notices
    // sharing an index, take the node from named() instead.
    engine::ui::Button* openArea(int index) const {
        for (engine::Node* n : named("noticeOpen"))
            if (n->getTag() == index) return dynamic_cast<engine::ui::Button*>(n);
        return nullptr;
    }
    GuildNoticeWritePopup* editor() const { return h().find<GuildNoticeWritePopup>(); }
    GuildNoticePopup* viewer() const { return h().find<GuildNoticePopup>(); }
    // The assertion ends only this helper when nothing has the name; the calling test runs on.
    void tapNamed(const std::string& name) {
        const auto nodes = named(name);
        ASSERT_FALSE(nodes.empty()) << name;
        tapNode(nodes.front());
    }
};

}  // namespace guild_manage_test
