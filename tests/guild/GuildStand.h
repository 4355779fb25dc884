/*
 * Keeps a log of guild callbacks: each one adds a short word of its own to a shared list and does
 * nothing else, so a test can check which came, how often and in what order.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/CreateNode.h"
#include "engine/scene/Layer.h"
#include "guild/GuildCheckTarget.h"

namespace guild_test {

// A screen around the guild confirmation that records what the confirmation asked of it.
class Stand final : public engine::Layer, public GuildCheckTarget {
public:
    ENGINE_CREATE_FUNC(Stand)
    const char* getTypeName() const override { return "Stand"; }
    void guildApplicationCancelled() override { calls.push_back("cancelled"); }
    void guildAutoAdmissionSwitched() override { calls.push_back("auto"); }
    void guildAdmissionAnswered() override { calls.push_back("admission"); }
    void guildMarkChanged() override { calls.push_back("mark"); }
    void guildMembersChanged() override { calls.push_back("members"); }
    void guildConsoleAnswered() override { calls.push_back("console"); }
    void guildValuesChanged() override { calls.push_back("values"); }
    // Oldest first, repeats kept. Nothing in the class empties it, so entries add up until a test
    // clears them.
    std::vector<std::string> calls;
};

}  // namespace guild_test
