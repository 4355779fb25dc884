/*
 * Reads a guild list reply into a fixed set of rows and copies them over the shared search
 * results. Whether the list is judged must be the same for the reader, the reading and the
 * storing, since it decides if a verdict is checked and if points are taken. Reading touches only
 * the Values passed in; the save data and GameManager change in store.
 */
#include "net/GuildListRows.h"

#include "core/SaveData.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {
// A judged list is read when its verdict is this.
constexpr int kListDone = 0;
}  // namespace

template <bool judged>
bool GuildListRows::read(const ServerReply& reply, Values& values) {
    if (!reply.valid()) return false;
    if (judged) {
        // Set beforehand so that a judged reply stating no "return" counts as done and its rows
        // are read.
        values.verdict = kListDone;
        if (!ServerReply::optionalVerdict(reply.objectAt(0), "return", values.verdict)) return false;
        // Another verdict is still an accepted reading, with zero rows: store has to run to pass
        // the verdict on.
        if (values.verdict != kListDone) return true;
    }
    // The cap keeps k inside both row arrays, here and in store; six announced guilds give four
    // rows.
    values.rows = GuildReply::within(GuildReply::rowCount(reply.objectAt(0)), GuildReply::kListRows, "guild list");
    for (int k = 0; k < values.rows; ++k) {
        GameManager::sGuildListRow& row = values.row[static_cast<std::size_t>(k)];
        row.guildIndex = ServerReply::intOf(reply.objectAt(0), GuildReply::rowKey("guildindex", k));
        row.mark = ServerReply::intOf(reply.objectAt(1), GuildReply::rowKey("guildface", k));
        row.name = ServerReply::textOf(reply.objectAt(2), GuildReply::rowKey("guildid", k), "");
        row.memberCount = ServerReply::intOf(reply.objectAt(3), GuildReply::rowKey("guildcount", k));
        row.rank = ServerReply::intOf(reply.objectAt(4), GuildReply::rowKey("guildranking", k));
        row.autoJoin = ServerReply::intOf(reply.objectAt(5), GuildReply::rowKey("guildautoonoff", k));
        row.level = ServerReply::intOf(reply.objectAt(6), GuildReply::rowKey("guildlevel", k));
        if (judged) row.points = ServerReply::intOf(reply.objectAt(7), GuildReply::rowKey("guildpoint", k));
    }
    return true;
}

void GuildListRows::store(const Values& values, bool judged) {
    if (judged) {
        SaveData().setserverreturnvalue(values.verdict);
        // The verdict is already saved at this point, but the earlier rows and guildSelectIndex
        // stay as they were.
        if (values.verdict != kListDone) return;
    }
    GameManager* manager = GameManager::getInstance();
    // This field receives the number of rows here, though request branches also send it as an
    // argument.
    manager->guildSelectIndex = values.rows;
    for (int k = 0; k < values.rows; ++k) {
        const GameManager::sGuildListRow& read = values.row[static_cast<std::size_t>(k)];
        GameManager::sGuildListRow& row = manager->guildSearchResults[k];
        // An unjudged list carries no points: the row keeps its own.
        const int points = row.points;
        // The assignment overwrites the whole row, points included, which is why they were set
        // aside first.
        row = read;
        if (!judged) row.points = points;
    }
}

// The flag becomes a template argument because a reader is a plain function pointer and cannot
// carry it along.
ReplyTree::Reader GuildListRows::reader(bool judged) {
    return judged ? &ValueReading<Values, &GuildListRows::read<true>>::reader
                  : &ValueReading<Values, &GuildListRows::read<false>>::reader;
}

bool GuildListRows::parse(const std::string& body, bool judged) {
    Values values;
    const ServerReply reply = ServerReply::parse(body);
    if (!(judged ? read<true>(reply, values) : read<false>(reply, values))) return false;
    store(values, judged);
    return true;
}

void GuildListRows::complete(ReturnpostApi& api, engine::HttpResponse* response, bool judged) {
    // Read where the reply was prepared, or here when it was not.
    Values values;
    const bool accepted = judged ? ValueReading<Values, &GuildListRows::read<true>>::readReply(api, response, values)
                                 : ValueReading<Values, &GuildListRows::read<false>>::readReply(api, response, values);
    if (!accepted) return;
    store(values, judged);
    ServerWait::countReply();
}
