#pragma once

#include <string>
#include <vector>

// The platform mails whose gift the device has granted and whose delete at the platform has not
// been seen to succeed, kept in the settings store: a listed mail among them is never shown or
// granted again, and its delete is sent again when the mailbox is next read. Each is kept under
// its mark (markOf): its id, or for a mail without one (whose delete cannot name it, so that the
// platform lists it again and again) what the platform sends with it.
class ClaimedPlatformMail final {
public:
    // A mail's mark: its id; for a mail without one, its item and its place among the mails of
    // the platform's list that have no id and that item (1 for the first), which no id can be.
    static std::string markOf(const std::string& mailId, const std::string& item, int place);
    // Whether a mark is of a mail without an id.
    static bool isWithoutId(const std::string& mark);

    static std::vector<std::string> ids();
    static bool holds(const std::string& mark);
    static void add(const std::string& mark);
    // A complete list (fewer mails than were asked for) that lacks a held mail shows it is gone:
    // it is let go. From a full list nothing is let go, as the mail may lie beyond it.
    static void keepListed(const std::vector<std::string>& listed, bool complete);

private:
    static void store(const std::vector<std::string>& ids);
};
