#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "core/TableTestSupport.h"
#include "testing/TemporaryDirectory.h"

// A folder with a reward table of the test's own ("Button/_plugin2.txt", sealed as the game's
// tables are), for the server's table folders: its rows stand before the game's. `rows` is the
// JSON of the table's "Reward" rows.
struct RewardTableFolder {
    explicit RewardTableFolder(const std::string& rows) {
        std::filesystem::create_directories(folder.file("Button"));
        std::ofstream(folder.file("Button/_plugin2.txt"), std::ios::binary)
            << table_test::seal(R"({"RewardList": [{"Reward": [)" + rows + "]}]}");
    }
    engine::testkit::TemporaryDirectory folder;
};
