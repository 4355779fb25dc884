#pragma once

#include <string>
#include <string_view>

// The chat's deployment settings, with the game's built-in values as defaults: the chat
// service's application id and version that the lobby scenes give the client, the one account
// that may post in the notice channel (a server number and a user index), and the chat user id
// of the staff account whose lines show as notices.
class ChatSettings final {
public:
    static constexpr std::string_view kApplicationId = "chat.application.id";
    static constexpr std::string_view kApplicationVersion = "chat.application.version";
    static constexpr std::string_view kAdminServer = "chat.admin.server";
    static constexpr std::string_view kAdminUserIndex = "chat.admin.userindex";
    static constexpr std::string_view kStaffUserId = "chat.staff.userid";

    static void registerDefaults();

    static std::string applicationId();
    static std::string applicationVersion();
    static int chatAdminServer();
    static int chatAdminUserIndex();
    static std::string staffChatUserId();

    ChatSettings() = delete;

private:
    static void ensureDefaults(std::string_view key);
};
