#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <json/value.h>

class ServerReply;

// What the guild replies share: the tables they fill have fixed sizes, their numbered key
// families count their rows by the keys of one element, and their donation elements are lists
// of [buff id, amount] pairs.
class GuildReply final {
public:
    // The fixed tables the guild screens show: list rows, members of a card, applicants.
    static constexpr int kListRows = 4;
    static constexpr int kMemberRows = 20;
    static constexpr int kApplicantRows = 30;

    // The rows a numbered key family announces: the members of the element (an object), a
    // verdict key ("return") not counted.
    static int rowCount(const Json::Value& element);

    // The rows to read into a table of `capacity` rows; the rows beyond it are logged, not read.
    static int within(int rows, int capacity, std::string_view table);

    // The guard of the requests that name a guild: an index below 1 posts nothing. Logs it and
    // books the request as failed, so that the wait ends (the runner's re-sends meet the guard
    // again and it gives up into the screen's reload popup) instead of waiting for a reply that
    // cannot come. True when the request must not be posted.
    static bool refusesGuildIndex(int guildIndex);

    // Walks a list of [buff id, amount] pairs: buff ids 1 to 3 are handed on as kinds 0 to 2,
    // others are skipped (logged). Entries that are not pairs are skipped.
    static void forEachDonation(const Json::Value& pairs, const std::function<void(int kind, double amount)>& apply);

    // The member rows of a card that the element announces, up to the twenty a card holds.
    static int memberRows(const ServerReply& reply, int element);

    // The key of row k of a numbered family ("guildid" and 3 give "guildid3").
    static std::string rowKey(std::string_view prefix, int k);

    // Copies element 0's "return" into serverreturnvalue and `verdict`. False, with nothing
    // stored, when the reply names none or anything but a number there: the server acts on the
    // request before it answers, so such a reply is refused and sent again.
    static bool copyVerdict(const ServerReply& reply, int& verdict);

    // The world requests write their parameter text to the log before posting it.
    static std::string logged(std::string parameters);

    // The verdict a reply states in element 0 "return" into `out`, or `fallback` when it states
    // none; false when what it states there is no number (a flag, a word), which is no verdict.
    static bool statedVerdict(const ServerReply& reply, int fallback, int& out);
};
