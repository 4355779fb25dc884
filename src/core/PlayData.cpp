#include "core/PlayData.h"

#include <memory>

#include <json/reader.h>

#include "engine/base/Log.h"
#include "core/FileStamp.h"
#include "engine/resources/FileUtils.h"

namespace {

// Numbers of the table may come as JSON numbers or numeric texts; anything else counts as 0.
double numberOf(const Json::Value& value) {
    if (value.isNumeric() || value.isBool()) return value.asDouble();
    if (value.isString()) return std::atof(value.asCString());
    return 0.0;
}

int intOf(const Json::Value& value) {
    const double number = numberOf(value);
    if (number >= 2147483647.0) return 2147483647;
    if (number <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(number);
}

const Json::Value& member(const Json::Value& object, const char* key) {
    static const Json::Value null;
    return object.isObject() && object.isMember(key) ? object[key] : null;
}

std::string textOf(const Json::Value& object, const char* key) {
    const Json::Value& value = member(object, key);
    return value.isString() ? value.asString() : std::string();
}

// The elements of a member that must be an array; any other value reads as none.
template <class Row, class Fill>
std::vector<Row> rowsOf(const Json::Value& object, const char* key, Fill fill) {
    std::vector<Row> rows;
    const Json::Value& list = member(object, key);
    if (!list.isArray()) return rows;
    rows.reserve(list.size());
    for (const Json::Value& element : list) rows.push_back(fill(element));
    return rows;
}

PlayData::Buff buffOf(const Json::Value& element) {
    PlayData::Buff buff;
    buff.nameKey = textOf(element, "nameKey");
    buff.iconName = textOf(element, "iconName");
    buff.maxUpgrade = intOf(member(element, "maxUpgrade"));
    buff.info = rowsOf<PlayData::BuffStep>(element, "info", [](const Json::Value& step) {
        return PlayData::BuffStep{intOf(member(step, "needGold")), intOf(member(step, "stat"))};
    });
    return buff;
}

PlayData::ShopRow shopRowOf(const Json::Value& element) {
    PlayData::ShopRow row;
    row.nameKey = textOf(element, "nameKey");
    row.iconName = textOf(element, "iconName");
    row.contentType = intOf(member(element, "contentType"));
    row.rewardCount = intOf(member(element, "rewardCount"));
    row.openLevel = intOf(member(element, "openLevel"));
    row.needPoint = intOf(member(element, "needPoint"));
    return row;
}

// The file as last parsed: its text, what the parse gave and the guild record read from it. A
// reader run reads the file again and parses only a text that differs from the last.
struct ParsedFile {
    std::string text;
    PlayData::Load state = PlayData::Load::Missing;
    Json::Value root;
    PlayData::Guild guild;
    // Where the text was read from and what the file system said of it just before; `settled`
    // when the file had last changed well before that look, so that any later write, even one of
    // the same size, shows as another stamp.
    std::string path;
    FileStamp stamp;
    bool settled = false;
};

PlayData::Guild guildOf(const Json::Value& root) {
    PlayData::Guild guild;
    const Json::Value& data = member(root, "guildData");
    guild.buffs = rowsOf<PlayData::Buff>(data, "guildBuf", buffOf);
    guild.levels = rowsOf<PlayData::Level>(data, "guildLevelData", [](const Json::Value& entry) {
        return PlayData::Level{intOf(member(entry, "maxPerson")), intOf(member(entry, "needLvUpGold"))};
    });
    guild.dayMaxDonationGold = intOf(member(data, "dayMaxDonationGold"));
    guild.guildNoticeMaxCount = intOf(member(data, "guildNoticeMaxCount"));
    guild.guildNoticeTitleMaxWrite = intOf(member(data, "guildNoticeTitleMaxWrite"));
    guild.guildNoticeCommentMaxWrite = intOf(member(data, "guildNoticeCommentMaxWrite"));
    guild.shop = rowsOf<PlayData::ShopRow>(data, "guildShop", shopRowOf);
    guild.shop2 = rowsOf<PlayData::ShopRow>(data, "guildShop2", shopRowOf);
    return guild;
}

// Reads the file unless it is unchanged since it was last read, and parses a text that differs.
void refresh(ParsedFile& parsed) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::string path = files.fullPathForFilename("playData.json");
    // The guild replies run a reader several times a frame: a file unchanged since it was read
    // is not read again.
    FileStamp stamp;
    const bool stamped = !path.empty() && FileStamp::of(path, stamp);
    if (stamped && parsed.settled && path == parsed.path && stamp == parsed.stamp) return;
    std::string text = path.empty() ? std::string() : files.getStringFromFile(path);
    if (text.empty()) {
        parsed = ParsedFile{};
        return;
    }
    if (parsed.state == PlayData::Load::Missing || text != parsed.text) {
        parsed = ParsedFile{};
        Json::CharReaderBuilder builder;
        builder["allowComments"] = true;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        if (reader->parse(text.data(), text.data() + text.size(), &parsed.root, &errors)) {
            parsed.state = PlayData::Load::Loaded;
            parsed.guild = guildOf(parsed.root);
        } else {
            parsed.state = PlayData::Load::Broken;
            parsed.root = Json::Value();
        }
        parsed.text = std::move(text);
    }
    parsed.path = std::move(path);
    parsed.stamp = stamp;
    parsed.settled = stamped && stamp.settled();
}

ParsedFile& lastRead() {
    static ParsedFile parsed;
    return parsed;
}

const ParsedFile& readerRun() {
    ParsedFile& parsed = lastRead();
    refresh(parsed);
    if (parsed.state == PlayData::Load::Broken) engine::log("!!!! playData.json 파싱 오류!! 문법 확인하기.");
    return parsed;
}

// Donations come several to a reply: a table the last run read is taken as it is, with no look
// at the file; a missing or broken one is looked at again, its log line with it.
const ParsedFile& keptRun() {
    const ParsedFile& parsed = lastRead();
    return parsed.state == PlayData::Load::Loaded ? parsed : readerRun();
}

}  // namespace

void PlayData::forget() { lastRead() = ParsedFile{}; }

PlayData::Load PlayData::load(Json::Value& root) {
    const ParsedFile& parsed = readerRun();
    if (parsed.state == Load::Loaded) root = parsed.root;
    if (parsed.state == Load::Broken) root = Json::Value();
    return parsed.state;
}

PlayData::Load PlayData::read(Guild& guild) {
    const ParsedFile& parsed = readerRun();
    guild = parsed.state == Load::Loaded ? parsed.guild : Guild{};
    return parsed.state;
}

PlayData::Load PlayData::read(const Guild*& guild) {
    const ParsedFile& parsed = readerRun();
    guild = parsed.state == Load::Loaded ? &parsed.guild : nullptr;
    return parsed.state;
}

int PlayData::buffLevel(const Buff& buff, double total) {
    int level = 0;
    for (const BuffStep& step : buff.info) {
        if (static_cast<double>(step.needGold) > total) break;
        ++level;
    }
    return level;
}

int PlayData::buffValue(const Buff& buff, double total) {
    const int level = buffLevel(buff, total);
    int64_t sum = 0;
    for (int i = 0; i < level; ++i) sum += buff.info[static_cast<std::size_t>(i)].stat;
    return sum > 2147483647 ? 2147483647 : (sum < -2147483647 - 1 ? -2147483647 - 1 : static_cast<int>(sum));
}

int PlayData::storedBuffValue(const Buff& buff, double total) {
    int64_t sum = 0;
    for (const BuffStep& step : buff.info) {
        if (static_cast<double>(step.needGold) <= total) sum += step.stat;
    }
    return sum > 2147483647 ? 2147483647 : (sum < -2147483647 - 1 ? -2147483647 - 1 : static_cast<int>(sum));
}

int PlayData::donationBuff(int kind, double amount) {
    const ParsedFile& parsed = keptRun();
    const std::vector<Buff>& buffs = parsed.guild.buffs;
    if (parsed.state != Load::Loaded || kind < 0 || kind >= static_cast<int>(buffs.size())) return 0;
    return storedBuffValue(buffs[static_cast<std::size_t>(kind)], amount);
}

bool PlayData::memberLimit(const Guild& guild, int level, int& limit) {
    if (level < 1 || level > static_cast<int>(guild.levels.size())) return false;
    limit = guild.levels[static_cast<std::size_t>(level - 1)].maxPerson;
    return true;
}

double PlayData::levelBarPercent(const Guild& guild, int level, int64_t total) {
    if (level < 0 || level >= static_cast<int>(guild.levels.size())) return 0.0;
    const double previous = level == 0 ? 0.0 : guild.levels[static_cast<std::size_t>(level - 1)].needLvUpGold;
    const double next = guild.levels[static_cast<std::size_t>(level)].needLvUpGold;
    if (next == previous) return 0.0;  // a table that breaks its rising marks divides by nothing
    return (static_cast<double>(total) - previous) / (next - previous) * 100.0;
}
