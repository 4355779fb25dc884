#pragma once

namespace engine {
class Node;
}  // namespace engine

// The ways from the guild membership screens into screens of the guild that other parts of the
// game build.
class GuildMembershipOpeners final {
public:
    // The finder's one-button guild notice (GuildOKPopup) of a kind with an empty text, z 20.
    static void openGuildNotice(engine::Node* finder, int kind);

    GuildMembershipOpeners() = delete;
};
