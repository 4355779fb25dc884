#pragma once

#include <fstream>
#include <sstream>
#include <string>

// A reply body of the test fixtures (tests/fixtures/replies/<name>), empty when it cannot be read.
inline std::string replyFixture(const char* name) {
    std::ifstream in(std::string(THORNVEIL_FIXTURES) + "/replies/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
