#include "engine/storage/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <utility>

#include "engine/base/Log.h"
#include "engine/storage/FileSyncWorker.h"
#include "engine/storage/SerialWorker.h"
#include "engine/storage/SettingsKeyRow.h"
#include "engine/storage/SettingsTable.h"

namespace engine {

namespace {

// How far a commit must have gone when it returns: the OS holds it (safe against a crash of the
// process), the disk will hold it shortly (flushed on a worker thread, so the frame does not wait
// for the disk), or the disk holds it.
enum class Durability { Process, Soon, Now };

using Kind = SettingKind;
using Stored = SettingValue;
using Map = SettingsTable;
using Entry = SettingsTable::Entry;

template <typename Int>
Int clampToInt(double v, Int fallback) {
    if (std::isnan(v)) return fallback;
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    // 2^63 is not representable as int64; compare against the first value past the range.
    constexpr double hi = -lo;
    if (v <= lo) return std::numeric_limits<Int>::min();
    if (v >= hi) return std::numeric_limits<Int>::max();
    return static_cast<Int>(v);
}

// A double beyond the float range becomes an infinity (a plain cast would be undefined).
float toFloat(double v) {
    constexpr double top = std::numeric_limits<float>::max();
    if (v > top) return std::numeric_limits<float>::infinity();
    if (v < -top) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

int clampInt64ToInt(int64_t v) {
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A text that holds a whole number, or else a finite decimal number.
struct ParsedNumber {
    bool ok = false;
    bool integral = false;
    int64_t integer = 0;
    double real = 0.0;
};

ParsedNumber parseNumber(std::string_view text) {
    ParsedNumber out;
    std::string_view s = trimmed(text);
    if (s.empty()) return out;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out.integer);
    if (ec == std::errc() && p == end) {
        out.ok = out.integral = true;
        out.real = static_cast<double>(out.integer);
        return out;
    }
    auto [q, ec2] = std::from_chars(s.data(), end, out.real);
    if ((ec2 == std::errc() || ec2 == std::errc::result_out_of_range) && q == end &&
        std::isfinite(out.real)) {
        out.ok = true;
    }
    return out;
}

template <typename T>
std::string shortestText(T v) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return {};
    return std::string(buf, p);
}

bool isIntegerKind(Kind k) { return k == Kind::Int || k == Kind::Bool || k == Kind::Int64; }

// What getInt gives for a stored value (none: the default). Inline in the int reads, a row's
// read of each entry too.
__attribute__((always_inline)) inline int intOf(const Stored* s, int defaultValue) {
    if (!s) return defaultValue;
    if (isIntegerKind(s->kind)) return clampInt64ToInt(s->integer);
    if (s->kind == Kind::Float || s->kind == Kind::Double) return clampToInt<int>(s->real, defaultValue);
    ParsedNumber n = parseNumber(s->text);
    if (!n.ok) return defaultValue;
    return n.integral ? clampInt64ToInt(n.integer) : clampToInt<int>(n.real, defaultValue);
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string timestampSuffix() {
    std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}


// The database holds the values in the table "settings" (one row per key) and the commits of
// the frames since the last fold in the table "changes" (one row per commit, the frame's writes
// packed in one blob). A frame's commit is then one small insert however many values changed;
// the log is folded into the table when it grows long and when the store closes, and replayed
// and folded at open after a run that ended without closing.
//
// A change blob is a version byte (1) and records: an op byte (a Kind, or kClearOp), then for
// anything but kClearOp the key (varint length, bytes) and the payload: nothing for Removed, a
// zigzag varint for Int, Bool and Int64, 8 bytes (IEEE 754 bits, little-endian) for Float and
// Double, a varint length and the bytes for Text.
constexpr uint8_t kBatchVersion = 1;
constexpr uint8_t kClearOp = 0x7f;
// Logged writes after which the next commit folds the log into the table.
constexpr std::size_t kFoldAfterEntries = 8192;

// The longest varint of a 64-bit value.
constexpr std::size_t kMaxVarint = 10;

char* putVarint(char* out, uint64_t v) {
    while (v >= 0x80) {
        *out++ = static_cast<char>((v & 0x7f) | 0x80);
        v >>= 7;
    }
    *out++ = static_cast<char>(v);
    return out;
}

char* putBytes(char* out, std::string_view bytes) {
    out = putVarint(out, bytes.size());
    if (!bytes.empty()) std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

class BatchReader final {
public:
    explicit BatchReader(std::string_view data) : m_data(data) {}
    bool atEnd() const { return m_pos == m_data.size(); }
    bool byte(uint8_t& out) {
        if (m_pos >= m_data.size()) return false;
        out = static_cast<uint8_t>(m_data[m_pos++]);
        return true;
    }
    bool varint(uint64_t& out) {
        out = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b;
            if (!byte(b)) return false;
            out |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool bytes(std::string_view& out) {
        uint64_t n;
        if (!varint(n) || n > m_data.size() - m_pos) return false;
        out = m_data.substr(m_pos, static_cast<std::size_t>(n));
        m_pos += static_cast<std::size_t>(n);
        return true;
    }
    bool fixed64(uint64_t& out) {
        if (m_data.size() - m_pos < 8) return false;
        out = 0;
        for (int i = 0; i < 8; ++i)
            out |= static_cast<uint64_t>(static_cast<uint8_t>(m_data[m_pos + i])) << (8 * i);
        m_pos += 8;
        return true;
    }

private:
    std::string_view m_data;
    std::size_t m_pos = 0;
};

uint64_t zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t unzigzag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

// The most bytes a record of the entry takes.
std::size_t recordRoom(std::string_view key, const Stored& s) {
    return 1 + kMaxVarint + key.size() + kMaxVarint + (s.kind == Kind::Text ? s.text.size() : 0);
}

// Writes the record at `p`, which has recordRoom() bytes; returns the end of what it wrote.
char* putRecord(char* p, std::string_view key, const Stored& s) {
    *p++ = static_cast<char>(s.kind);
    p = putBytes(p, key);
    switch (s.kind) {
        case Kind::Int:
        case Kind::Bool:
        case Kind::Int64:
            p = putVarint(p, zigzag(s.integer));
            break;
        case Kind::Float:
        case Kind::Double: {
            uint64_t bits;
            std::memcpy(&bits, &s.real, sizeof bits);
            for (int i = 0; i < 8; ++i) *p++ = static_cast<char>(bits >> (8 * i));
            break;
        }
        case Kind::Text:
            p = putBytes(p, s.text);
            break;
        case Kind::Removed:
            break;
    }
    return p;
}

// Applies one change blob to the values; false when the blob is malformed.
bool replayBatch(std::string_view blob, Map& values) {
    BatchReader in(blob);
    uint8_t version;
    if (!in.byte(version) || version != kBatchVersion) return false;
    while (!in.atEnd()) {
        uint8_t op = 0;
        if (!in.byte(op)) return false;
        if (op == kClearOp) {
            values.clear();
            continue;
        }
        std::string_view key;
        if (!in.bytes(key)) return false;
        Stored s;
        s.kind = static_cast<Kind>(op);
        switch (s.kind) {
            case Kind::Removed:
                values.findOrAdd(key).value = Stored{};
                continue;
            case Kind::Int:
            case Kind::Bool:
            case Kind::Int64: {
                uint64_t v;
                if (!in.varint(v)) return false;
                s.integer = unzigzag(v);
                if (s.kind == Kind::Int) s.integer = clampInt64ToInt(s.integer);
                if (s.kind == Kind::Bool) s.integer = s.integer != 0;
                break;
            }
            case Kind::Float:
            case Kind::Double: {
                uint64_t bits;
                if (!in.fixed64(bits)) return false;
                std::memcpy(&s.real, &bits, sizeof bits);
                break;
            }
            case Kind::Text: {
                std::string_view text;
                if (!in.bytes(text)) return false;
                s.text.assign(text);
                break;
            }
            default:
                return false;
        }
        values.findOrAdd(key).value = std::move(s);
    }
    return true;
}

}  // namespace

struct SettingsStore::Impl {
    // What a commit has to do: nothing, append the frame's change blob to the log, or fold the
    // log and the frame's writes into the table.
    enum class Job { None, Append, Fold };

    // Keys a store makes room for when it opens: more than a player far into the game holds.
    static constexpr std::size_t kRoomForKeys = 4096;
    Map values;
    // Entries written since the last commit, and entries in the change log since the last
    // fold. Both point into the table, whose entries stay where they are (a removed value as
    // Removed) until clear().
    std::vector<Entry*> dirtyList;
    std::vector<Entry*> loggedList;
    std::size_t loggedEntries = 0;
    bool clearPending = false;  // clear() since the last commit
    bool clearLogged = false;   // a clear in the change log since the last fold
    std::string batch;

    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    sqlite3_stmt* appendChange = nullptr;
    sqlite3_stmt* eraseChanges = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    // Commits since the last one that reached the disk (synchronous=NORMAL leaves them in the
    // OS cache: safe against a crash of the process, not yet against a power cut).
    bool unsynced = false;
    FileSyncWorker diskFlusher;
    bool commitFailing = false;
    // The frame's commit the writer runs, and what it found; the writer's until settle().
    Job inFlight = Job::None;
    // A frame ended while a flush's commit was still in flight: its own commit is made when that
    // one is settled, between frames, instead of holding the frame's end for the writer.
    bool frameCommitDeferred = false;
    // With setFlushAtFrameEnd, a flush inside a frame asks for the frame's own commit (deferred or
    // not) to reach the disk soon.
    bool flushAtFrameEnd = false;
    bool frameFlushAsked = false;
    // How far the commit in flight goes once it is settled (a flush's reaches the disk soon).
    Durability inFlightDurability = Durability::Process;
    bool writeOk = false;
    std::string writeWhy;
    SerialWorker writer{"settings-write"};

    const Stored* find(std::string_view key) const {
        const Entry* entry = values.find(key);
        if (!entry || entry->value.kind == Kind::Removed) return nullptr;
        return &entry->value;
    }

    void markDirty(Entry& entry) {
        if (!entry.value.dirty) {
            entry.value.dirty = true;
            dirtyList.push_back(&entry);
        }
    }

    __attribute__((always_inline)) Entry& entryFor(std::string_view key) {
        if (inFlight != Job::None || frameCommitDeferred) settle();
        return values.findOrAdd(key);
    }

    // Inline in each setter: a write of the game pays no second call.
    __attribute__((always_inline)) void setNumber(std::string_view key, Kind kind, int64_t integer, double real) {
        storeNumber(entryFor(key), kind, integer, real);
    }

    __attribute__((always_inline)) void storeNumber(Entry& entry, Kind kind, int64_t integer, double real) {
        Stored& s = entry.value;
        if (s.kind == kind && s.integer == integer &&
            (s.real == real || (std::isnan(s.real) && std::isnan(real)))) {
            return;
        }
        s.kind = kind;
        s.integer = integer;
        s.real = real;
        s.text.clear();
        markDirty(entry);
    }

    void dropEverything() {
        values.clear();
        dirtyList.clear();
        loggedList.clear();
        loggedEntries = 0;
        clearPending = clearLogged = false;
    }

    void finalizeStatements() {
        for (sqlite3_stmt** st : {&upsert, &erase, &eraseAll, &appendChange, &eraseChanges, &begin,
                                  &commit, &rollback}) {
            if (*st) sqlite3_finalize(*st);
            *st = nullptr;
        }
    }

    void closeDb() {
        diskFlusher.wait();
        finalizeStatements();
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        unsynced = false;
    }

    enum class OpenResult { Ok, Unusable, Busy, Failed };

    static OpenResult classify(int code) {
        switch (code & 0xff) {
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                return OpenResult::Busy;
            case SQLITE_NOTADB:
            case SQLITE_CORRUPT:
            case SQLITE_CANTOPEN:
            case SQLITE_READONLY:
            case SQLITE_PERM:
            case SQLITE_ERROR:
            case SQLITE_SCHEMA:
            case SQLITE_FORMAT:
            case SQLITE_MISMATCH:
                return OpenResult::Unusable;
            default:
                return OpenResult::Failed;
        }
    }

    bool exec(const char* sql) {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    bool prepare(const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) ==
               SQLITE_OK;
    }

    static bool run(sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        return rc == SQLITE_DONE;
    }

    // Creates the file readable and writable by its owner only, or narrows the mode of the file
    // that is there; SQLite gives the journal and the write-ahead log the same mode as the
    // database file. The mode is set on the opened file, and a symbolic link is not followed: the
    // store does not open one (it is moved aside as unusable), nor changes what it points to.
    static void prepareFile(const std::string& file) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            const std::string p = file + suffix;
            const bool database = *suffix == '\0';
            const int fd = database ? ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600)
                                    : ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            if (fd < 0) continue;
            struct stat st {};
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0077) != 0)
                ::fchmod(fd, st.st_mode & 0700);
            ::close(fd);
        }
    }

    bool prepareStatements() {
        return prepare("INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)",
                       &upsert) &&
               prepare("DELETE FROM settings WHERE key = ?1", &erase) &&
               prepare("DELETE FROM settings", &eraseAll) &&
               prepare("INSERT INTO changes (batch) VALUES (?1)", &appendChange) &&
               prepare("DELETE FROM changes", &eraseChanges) && prepare("BEGIN", &begin) &&
               prepare("COMMIT", &commit) && prepare("ROLLBACK", &rollback);
    }

    bool tableExists(const char* name, bool& exists) {
        sqlite3_stmt* probe = nullptr;
        if (!prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", &probe))
            return false;
        sqlite3_bind_text(probe, 1, name, -1, SQLITE_STATIC);
        int rc = sqlite3_step(probe);
        sqlite3_finalize(probe);
        exists = rc == SQLITE_ROW;
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }

    static bool readRow(sqlite3_stmt* select, Map& loaded) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const std::string_view key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        Stored s;
        int type = sqlite3_column_int(select, 1);
        switch (type) {
            case static_cast<int>(Kind::Int):
            case static_cast<int>(Kind::Bool):
            case static_cast<int>(Kind::Int64):
                s.kind = static_cast<Kind>(type);
                s.integer = sqlite3_column_int64(select, 2);
                if (s.kind == Kind::Int) s.integer = clampInt64ToInt(s.integer);
                if (s.kind == Kind::Bool) s.integer = s.integer != 0;
                break;
            case static_cast<int>(Kind::Float):
            case static_cast<int>(Kind::Double):
                s.kind = static_cast<Kind>(type);
                // SQLite keeps a NaN as NULL.
                s.real = sqlite3_column_type(select, 2) == SQLITE_NULL
                             ? std::numeric_limits<double>::quiet_NaN()
                             : sqlite3_column_double(select, 2);
                if (s.kind == Kind::Float) s.real = toFloat(s.real);
                break;
            case static_cast<int>(Kind::Text): {
                s.kind = Kind::Text;
                const char* t = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                s.text.assign(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
                break;
            }
            default:
                return false;
        }
        loaded.findOrAdd(key).value = std::move(s);
        return true;
    }

    // Opens the file and reads the values (the table, then the change log replayed over it).
    // replayed tells that the log was not empty.
    OpenResult tryOpen(const std::string& file, Map& loaded, bool& replayed, std::string& error) {
        replayed = false;
        prepareFile(file);
        int rc = sqlite3_open_v2(file.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                                     SQLITE_OPEN_NOFOLLOW,
                                 nullptr);
        auto fail = [&](int code, const char* why = nullptr) {
            error = why ? why : db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
            OpenResult r = classify(code);
            closeDb();
            loaded.clear();
            return r;
        };
        if (rc != SQLITE_OK) return fail(rc);
        sqlite3_busy_timeout(db, 1000);
        // Look before touching: a file that turns out unusable is moved aside as it was found.
        {
            sqlite3_stmt* check = nullptr;
            if (!prepare("PRAGMA quick_check", &check)) return fail(sqlite3_errcode(db));
            int step = sqlite3_step(check);
            const unsigned char* verdict =
                step == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
            bool healthy =
                verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
            int code = step == SQLITE_ROW ? SQLITE_CORRUPT : sqlite3_errcode(db);
            sqlite3_finalize(check);
            if (!healthy) return fail(code == SQLITE_OK ? SQLITE_CORRUPT : code);
        }
        bool hasSettings = false;
        bool hasChanges = false;
        if (!tableExists("settings", hasSettings) || !tableExists("changes", hasChanges))
            return fail(sqlite3_errcode(db));
        // Tables of these names from someone else do not have the columns.
        for (auto [present, probe] : {std::pair{hasSettings, "SELECT key, type, value FROM settings"},
                                      std::pair{hasChanges, "SELECT seq, batch FROM changes"}}) {
            sqlite3_stmt* st = nullptr;
            if (present && !prepare(probe, &st)) return fail(sqlite3_errcode(db));
            sqlite3_finalize(st);
        }
        if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") ||
            !exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, "
                  "type INTEGER NOT NULL, value) WITHOUT ROWID") ||
            !exec("CREATE TABLE IF NOT EXISTS changes (seq INTEGER PRIMARY KEY, "
                  "batch BLOB NOT NULL)") ||
            !prepareStatements())
            return fail(sqlite3_errcode(db));

        sqlite3_stmt* select = nullptr;
        if (!prepare("SELECT key, type, value FROM settings", &select))
            return fail(sqlite3_errcode(db));
        int step;
        std::size_t skipped = 0;
        while ((step = sqlite3_step(select)) == SQLITE_ROW) {
            if (!readRow(select, loaded)) ++skipped;
        }
        int code = sqlite3_errcode(db);
        sqlite3_finalize(select);
        if (step != SQLITE_DONE) return fail(code);
        if (skipped > 0)
            log("settings store: %zu rows of unknown type in %s were ignored", skipped,
                file.c_str());

        if (!prepare("SELECT batch FROM changes ORDER BY seq", &select))
            return fail(sqlite3_errcode(db));
        bool wellFormed = true;
        while (wellFormed && (step = sqlite3_step(select)) == SQLITE_ROW) {
            replayed = true;
            const char* blob = static_cast<const char*>(sqlite3_column_blob(select, 0));
            std::string_view data(blob ? blob : "",
                                  static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
            wellFormed = replayBatch(data, loaded);
        }
        code = sqlite3_errcode(db);
        sqlite3_finalize(select);
        if (!wellFormed) return fail(SQLITE_CORRUPT, "a logged commit is malformed");
        if (step != SQLITE_DONE) return fail(code);
        return OpenResult::Ok;
    }

    // Renames the database and its companions with a common suffix; nothing is deleted.
    static std::string moveAside(const std::string& file) {
        std::string base = file + ".unusable-" + timestampSuffix();
        std::string target = base;
        for (int n = 1; fileExists(target) && n < 1000; ++n) target = base + "-" + std::to_string(n);
        if (std::rename(file.c_str(), target.c_str()) != 0) return {};
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            std::string from = file + suffix;
            if (fileExists(from)) std::rename(from.c_str(), (target + suffix).c_str());
        }
        return target;
    }

    bool writeRow(std::string_view key, const Stored& s) {
        sqlite3_stmt* st = s.kind == Kind::Removed ? erase : upsert;
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (s.kind != Kind::Removed) {
            sqlite3_bind_int(st, 2, static_cast<int>(s.kind));
            switch (s.kind) {
                case Kind::Int:
                case Kind::Bool:
                case Kind::Int64:
                    sqlite3_bind_int64(st, 3, s.integer);
                    break;
                case Kind::Float:
                case Kind::Double:
                    sqlite3_bind_double(st, 3, s.real);
                    break;
                case Kind::Text:
                    sqlite3_bind_text(st, 3, s.text.data(), static_cast<int>(s.text.size()),
                                      SQLITE_STATIC);
                    break;
                case Kind::Removed:
                    break;
            }
        }
        return run(st);
    }

    // The write-ahead log holds every commit not yet copied into the database file, and a copy
    // flushes the log first: flushing the log (and the file) makes every commit so far durable.
    void flushSoon() {
        diskFlusher.request(path + "-wal");
        diskFlusher.request(path);
    }

    Job plan(bool fold) {
        if (fold && (!loggedList.empty() || clearLogged)) return Job::Fold;
        if (dirtyList.empty() && !clearPending) return Job::None;
        if (fold || loggedEntries + dirtyList.size() >= kFoldAfterEntries) return Job::Fold;
        return Job::Append;
    }

    // The frame's change blob, packed where the job runs: on the writer for a frame's commit, so
    // that a frame writing hundreds of values does not pack them in its own time.
    void packBatch() {
        // A fresh player's frame writes hundreds of records: room is made once for all of them.
        std::size_t room = 2;
        for (const Entry* entry : dirtyList) room += recordRoom(entry->key, entry->value);
        batch.resize(room);
        char* p = batch.data();
        *p++ = static_cast<char>(kBatchVersion);
        if (clearPending) *p++ = static_cast<char>(kClearOp);
        for (const Entry* entry : dirtyList) p = putRecord(p, entry->key, entry->value);
        batch.resize(static_cast<std::size_t>(p - batch.data()));
    }

    // Runs the job's statements; on the writer thread for a frame's commit. It reads the batch,
    // the lists and the entries they point at, which nothing changes until the job is settled.
    // An append is one statement and runs without BEGIN and COMMIT: SQLite makes a lone
    // statement its own transaction, all or nothing alike, for less work on every frame.
    bool execute(Job job, Durability durability, std::string& why) {
        const bool durable = durability == Durability::Now;
        if (durable) exec("PRAGMA synchronous=FULL");
        bool ok;
        if (job == Job::Append) {
            packBatch();
            sqlite3_bind_blob(appendChange, 1, batch.data(), static_cast<int>(batch.size()), SQLITE_STATIC);
            ok = run(appendChange);
        } else {
            ok = run(begin) && foldRows() && run(commit);
        }
        if (!ok) {
            why = sqlite3_errmsg(db);
            if (!sqlite3_get_autocommit(db)) run(rollback);
        }
        if (durable) exec("PRAGMA synchronous=NORMAL");
        return ok;
    }

    // Writes every entry changed since the last fold (and this frame's) into the table and
    // empties the log.
    bool foldRows() {
        if ((clearLogged || clearPending) && !run(eraseAll)) return false;
        for (const Entry* entry : loggedList) {
            if (!writeRow(entry->key, entry->value)) return false;
        }
        for (const Entry* entry : dirtyList) {
            if (!entry->value.logged && !writeRow(entry->key, entry->value)) return false;
        }
        return run(eraseChanges);
    }

    // Takes the outcome of a job in: a failed one leaves every value pending, to be committed
    // again by the next commit.
    bool conclude(Job job, Durability durability, bool ok, const std::string& why) {
        if (!ok) {
            if (!commitFailing)
                log("settings store: commit to %s failed (%s); the values stay pending",
                    path.c_str(), why.c_str());
            commitFailing = true;
            return false;
        }
        if (commitFailing) log("settings store: commits to %s work again", path.c_str());
        commitFailing = false;
        unsynced = durability == Durability::Process;
        if (durability == Durability::Soon) flushSoon();
        if (job == Job::Append) {
            for (Entry* entry : dirtyList) {
                entry->value.dirty = false;
                if (!entry->value.logged) {
                    entry->value.logged = true;
                    loggedList.push_back(entry);
                }
            }
            loggedEntries += dirtyList.size();
            clearLogged = clearLogged || clearPending;
        } else {
            for (Entry* entry : dirtyList) entry->value.dirty = entry->value.logged = false;
            for (Entry* entry : loggedList) entry->value.dirty = entry->value.logged = false;
            loggedList.clear();
            loggedEntries = 0;
            clearLogged = false;
        }
        dirtyList.clear();
        clearPending = false;
        return true;
    }

    bool commitNow(Job job, Durability durability) {
        std::string why;
        const bool ok = execute(job, durability, why);
        return conclude(job, durability, ok, why);
    }

    // Commits on the caller's thread, after the frame's commit in flight, for the disk now (at
    // close).
    bool commitPendingNow(bool fold) {
        settle();
        if (!db) return dirtyList.empty() && !clearPending;
        const Job job = plan(fold);
        if (job != Job::None) return commitNow(job, Durability::Now);
        // Nothing new: make the earlier commits reach the disk.
        if (unsynced &&
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
            unsynced = false;
        return true;
    }

    // A frame's commit (Process) or a flush (Soon): its blob is packed and written by the writer
    // thread, so that the frame does not wait for the file system. The connection is the
    // writer's until settle(), which also asks for a flush's disk flush.
    void commitInBackground(Durability durability) {
        settle();
        if (!db) return;
        const Job job = plan(false);
        if (job == Job::None) {
            if (durability == Durability::Soon && unsynced) {
                // Nothing new: make the earlier commits reach the disk.
                flushSoon();
                unsynced = false;
            }
            return;
        }
        inFlight = job;
        inFlightDurability = durability;
        writeOk = false;
        writeWhy = "the writer did not finish";
        writer.post([this, job, durability] {
            writeOk = execute(job, durability, writeWhy);
            return true;
        });
    }

    // Waits for the commit in flight and takes its outcome in. Everything but a read settles
    // first, so the lists and entries a job reads stay as they were while it runs.
    void settle() {
        if (inFlight != Job::None) {
            const Job job = std::exchange(inFlight, Job::None);
            const bool finished = writer.wait();
            conclude(job, inFlightDurability, finished && writeOk, writeWhy);
        }
        if (std::exchange(frameCommitDeferred, false)) {
            commitInBackground(std::exchange(frameFlushAsked, false) ? Durability::Soon : Durability::Process);
            settle();
        }
    }

    // The end of a frame: with a flush's commit still in flight, waiting for it here would hold
    // the frame for the file system; the frame's commit follows it at the next settle() instead,
    // which the director runs before the next frame's game code.
    void commitFrame() {
        if (inFlight != Job::None) {
            frameCommitDeferred = true;
            return;
        }
        commitInBackground(std::exchange(frameFlushAsked, false) ? Durability::Soon : Durability::Process);
    }

    void flush() {
        if (flushAtFrameEnd) {
            frameFlushAsked = true;
            return;
        }
        commitInBackground(Durability::Soon);
    }
};

SettingsStore::SettingsStore() : m_impl(new Impl) {}

SettingsStore::~SettingsStore() {
    close();
    delete m_impl;
}

bool SettingsStore::open(const std::string& databasePath) {
    m_impl->settle();
    if (m_impl->db) close();
    Impl& d = *m_impl;
    d.path = databasePath;
    Map loaded;
    bool replayed = false;
    std::string error;
    Impl::OpenResult result = d.tryOpen(databasePath, loaded, replayed, error);
    bool clean = result == Impl::OpenResult::Ok;
    // Nothing to move aside when the file is not there (a missing folder, say).
    if (result == Impl::OpenResult::Unusable && !fileExists(databasePath))
        result = Impl::OpenResult::Failed;
    if (result == Impl::OpenResult::Unusable) {
        std::string aside = Impl::moveAside(databasePath);
        if (aside.empty()) {
            log("settings store: database %s cannot be used (%s) nor moved aside; values are "
                "kept in memory only",
                databasePath.c_str(), error.c_str());
        } else {
            log("settings store: database %s cannot be used (%s); moved aside to %s, starting "
                "empty",
                databasePath.c_str(), error.c_str(), aside.c_str());
            std::string again;
            if (d.tryOpen(databasePath, loaded, replayed, again) != Impl::OpenResult::Ok)
                log("settings store: a new database %s cannot be created (%s); values are kept "
                    "in memory only",
                    databasePath.c_str(), again.c_str());
        }
    } else if (!clean) {
        log("settings store: database %s cannot be opened now (%s); values are kept in memory "
            "only",
            databasePath.c_str(), error.c_str());
    }
    // Room for what a player's progress adds, so that the writes of a frame do not grow the map.
    d.values.reserve(std::max<std::size_t>(2 * (d.values.size() + loaded.size()), Impl::kRoomForKeys));
    d.dirtyList.reserve(Impl::kRoomForKeys / 4);
    d.loggedList.reserve(Impl::kRoomForKeys);
    d.batch.reserve(Impl::kRoomForKeys * 8);
    // Writes made before open() win over what the file holds.
    if (!d.clearPending) {
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            Entry& stored = loaded.at(i);
            if (stored.value.kind == Kind::Removed) continue;
            bool added = false;
            Entry& entry = d.values.findOrAdd(stored.key, added);
            if (added) entry.value = std::move(stored.value);
        }
    }
    if (d.db && replayed) {
        // The last run ended without closing: fold its log into a table rewritten whole.
        for (std::size_t i = 0; i < d.values.size(); ++i) {
            Entry& entry = d.values.at(i);
            if (!entry.value.logged) {
                entry.value.logged = true;
                d.loggedList.push_back(&entry);
            }
        }
        d.clearLogged = true;
        d.commitNow(Impl::Job::Fold, Durability::Now);
    }
    return clean;
}

void SettingsStore::close() {
    Impl& d = *m_impl;
    d.settle();
    // What a flush asked for is in the commit made now, which reaches the disk before close returns.
    d.frameFlushAsked = false;
    if (!d.db) return;
    bool committed = d.commitPendingNow(true);
    d.closeDb();
    // A failed last commit keeps the values so that a later open() can still write them.
    if (committed) d.dropEverything();
}

bool SettingsStore::isOpen() const { return m_impl->db != nullptr; }

const std::string& SettingsStore::path() const { return m_impl->path; }

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    return intOf(m_impl->find(key), defaultValue);
}

void SettingsStore::getInts(const SettingsKeyRow& row, int* out, std::size_t count, int defaultValue) const {
    const Map& values = m_impl->values;
    row.follow(values);
    const std::size_t n = std::min(count, row.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Entry* entry = row.foundAt(i, values);
        out[i] = intOf(entry && entry->value.kind != Kind::Removed ? &entry->value : nullptr, defaultValue);
    }
    for (std::size_t i = n; i < count; ++i) out[i] = defaultValue;
}

int SettingsStore::getInt(const SettingsKeyRow& row, std::size_t i, int defaultValue) const {
    const Map& values = m_impl->values;
    row.follow(values);
    const Entry* entry = row.foundAt(i, values);
    return intOf(entry && entry->value.kind != Kind::Removed ? &entry->value : nullptr, defaultValue);
}

bool SettingsStore::getBool(std::string_view key, bool defaultValue) const {
    const Stored* s = m_impl->find(key);
    if (!s) return defaultValue;
    if (isIntegerKind(s->kind)) return s->integer != 0;
    if (s->kind == Kind::Float || s->kind == Kind::Double)
        return std::isnan(s->real) ? defaultValue : s->real != 0.0;
    ParsedNumber n = parseNumber(s->text);
    if (!n.ok) return defaultValue;
    return n.integral ? n.integer != 0 : n.real != 0.0;
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
    const Stored* s = m_impl->find(key);
    if (!s) return defaultValue;
    if (isIntegerKind(s->kind)) return static_cast<float>(s->integer);
    if (s->kind == Kind::Float || s->kind == Kind::Double) return toFloat(s->real);
    ParsedNumber n = parseNumber(s->text);
    return n.ok ? toFloat(n.real) : defaultValue;
}

double SettingsStore::getDouble(std::string_view key, double defaultValue) const {
    const Stored* s = m_impl->find(key);
    if (!s) return defaultValue;
    if (isIntegerKind(s->kind)) return static_cast<double>(s->integer);
    if (s->kind == Kind::Float || s->kind == Kind::Double) return s->real;
    ParsedNumber n = parseNumber(s->text);
    if (!n.ok) return defaultValue;
    return n.integral ? static_cast<double>(n.integer) : n.real;
}

std::string SettingsStore::getString(std::string_view key, const std::string& defaultValue) const {
    const Stored* s = m_impl->find(key);
    if (!s) return defaultValue;
    switch (s->kind) {
        case Kind::Text:
            return s->text;
        case Kind::Int:
        case Kind::Bool:
        case Kind::Int64:
            return shortestText(s->integer);
        case Kind::Float:
            return shortestText(static_cast<float>(s->real));
        case Kind::Double:
            return shortestText(s->real);
        case Kind::Removed:
            break;
    }
    return defaultValue;
}

int64_t SettingsStore::getInt64(std::string_view key, int64_t defaultValue) const {
    const Stored* s = m_impl->find(key);
    if (!s) return defaultValue;
    if (isIntegerKind(s->kind)) return s->integer;
    if (s->kind == Kind::Float || s->kind == Kind::Double)
        return clampToInt<int64_t>(s->real, defaultValue);
    ParsedNumber n = parseNumber(s->text);
    if (!n.ok) return defaultValue;
    return n.integral ? n.integer : clampToInt<int64_t>(n.real, defaultValue);
}

void SettingsStore::setInt(std::string_view key, int value) {
    m_impl->setNumber(key, Kind::Int, value, 0.0);
}

void SettingsStore::setBool(std::string_view key, bool value) {
    m_impl->setNumber(key, Kind::Bool, value ? 1 : 0, 0.0);
}

void SettingsStore::setFloat(std::string_view key, float value) {
    m_impl->setNumber(key, Kind::Float, 0, static_cast<double>(value));
}

void SettingsStore::setDouble(std::string_view key, double value) {
    m_impl->setNumber(key, Kind::Double, 0, value);
}

void SettingsStore::setInt64(std::string_view key, int64_t value) {
    m_impl->setNumber(key, Kind::Int64, value, 0.0);
}

void SettingsStore::setInts(SettingsKeyRow& row, const int* values, std::size_t count) {
    Impl& d = *m_impl;
    // Nothing between the writes of the row commits: one wait for the writer serves them all.
    if (d.inFlight != Impl::Job::None || d.frameCommitDeferred) d.settle();
    row.follow(d.values);
    const std::size_t n = std::min(count, row.size());
    for (std::size_t i = 0; i < n; ++i) d.storeNumber(row.entryAt(i, d.values), Kind::Int, values[i], 0.0);
}

void SettingsStore::setInt(SettingsKeyRow& row, std::size_t i, int value) {
    Impl& d = *m_impl;
    if (d.inFlight != Impl::Job::None || d.frameCommitDeferred) d.settle();
    row.follow(d.values);
    d.storeNumber(row.entryAt(i, d.values), Kind::Int, value, 0.0);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    auto& entry = m_impl->entryFor(key);
    Stored& s = entry.value;
    if (s.kind == Kind::Text && s.text == value) return;
    s.kind = Kind::Text;
    s.integer = 0;
    s.real = 0.0;
    s.text.assign(value);
    m_impl->markDirty(entry);
}

bool SettingsStore::hasKey(std::string_view key) const { return m_impl->find(key) != nullptr; }

void SettingsStore::removeKey(std::string_view key) {
    Impl& d = *m_impl;
    d.settle();
    Entry* entry = d.values.find(key);
    if (!entry) {
        // Unknown here; before open() the file may still hold it.
        if (d.db) return;
        entry = &d.values.findOrAdd(key);
    } else if (entry->value.kind == Kind::Removed) {
        return;
    }
    Stored& s = entry->value;
    s.kind = Kind::Removed;
    s.integer = 0;
    s.real = 0.0;
    s.text.clear();
    s.text.shrink_to_fit();
    d.markDirty(*entry);
}

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> out;
    out.reserve(m_impl->values.size());
    for (std::size_t i = 0; i < m_impl->values.size(); ++i) {
        const Entry& entry = m_impl->values.at(i);
        if (entry.value.kind != Kind::Removed) out.emplace_back(entry.key);
    }
    return out;
}

void SettingsStore::clear() {
    Impl& d = *m_impl;
    d.settle();
    d.values.clear();
    d.dirtyList.clear();
    d.loggedList.clear();
    d.clearPending = true;
}

void SettingsStore::reset() {
    close();
    m_impl->dropEverything();
    m_impl->flushAtFrameEnd = false;
}

void SettingsStore::commitFrame() { m_impl->commitFrame(); }

void SettingsStore::awaitFrameCommit() { m_impl->settle(); }

void SettingsStore::awaitDiskFlush() { m_impl->diskFlusher.wait(); }

bool SettingsStore::diskFlushUnderWay() const { return m_impl->diskFlusher.busy(); }

void SettingsStore::flush() { m_impl->flush(); }

void SettingsStore::flushNow() {
    m_impl->frameFlushAsked = false;
    m_impl->commitInBackground(Durability::Soon);
    m_impl->settle();
}

void SettingsStore::setFlushAtFrameEnd(bool atFrameEnd) {
    m_impl->flushAtFrameEnd = atFrameEnd;
    // Asked before and not made yet: made now, as flush() would have.
    if (!atFrameEnd && std::exchange(m_impl->frameFlushAsked, false)) m_impl->commitInBackground(Durability::Soon);
}

std::size_t SettingsStore::pendingWrites() const {
    m_impl->settle();
    return m_impl->dirtyList.size() + (m_impl->clearPending ? 1 : 0);
}

}  // namespace engine
