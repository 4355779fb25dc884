#pragma once

#include <string>
#include <vector>

// The platform mails whose gift the device has granted and whose delete at the platform has not
// been seen to succeed, kept in the settings store: a listed mail among them is never shown or
// granted again, and its delete is sent again when the mailbox is next read. A mail without an id
// cannot be told from another without one: it is never kept, and never held.
class ClaimedPlatformMail final {
public:
    static std::vector<std::string> ids();
    static bool holds(const std::string& mailId);
    static void add(const std::string& mailId);
    // A complete list (fewer mails than were asked for) that lacks a held mail shows it is gone:
    // it is let go. From a full list nothing is let go, as the mail may lie beyond it.
    static void keepListed(const std::vector<std::string>& listed, bool complete);

private:
    static void store(const std::vector<std::string>& ids);
};
