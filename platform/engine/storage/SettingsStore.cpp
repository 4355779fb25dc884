#include "engine/storage/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <unordered_map>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Type tags as they are written to the database; never renumber.
enum class Kind : uint8_t { Removed = 0, Int = 1, Bool = 2, Float = 3, Double = 4, Text = 5, Int64 = 6 };

struct Stored {
    Kind kind = Kind::Removed;
    bool dirty = false;
    int64_t integer = 0;  // Int, Bool, Int64
    double real = 0.0;    // Float, Double
    std::string text;     // Text
};

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};

using Map = std::unordered_map<std::string, Stored, KeyHash, std::equal_to<>>;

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

}  // namespace

struct SettingsStore::Impl {
    Map values;
    std::vector<Map::value_type*> dirtyList;
    bool clearAll = false;

    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    // Commits since the last one that reached the disk (synchronous=NORMAL leaves them in the
    // OS cache: safe against a crash of the process, not yet against a power cut).
    bool unsynced = false;
    bool commitFailing = false;

    const Stored* find(std::string_view key) const {
        auto it = values.find(key);
        if (it == values.end() || it->second.kind == Kind::Removed) return nullptr;
        return &it->second;
    }

    void markDirty(Map::value_type& entry) {
        if (!entry.second.dirty) {
            entry.second.dirty = true;
            dirtyList.push_back(&entry);
        }
    }

    Map::value_type& entryFor(std::string_view key) {
        auto it = values.find(key);
        if (it == values.end()) it = values.emplace(std::string(key), Stored{}).first;
        return *it;
    }

    void setNumber(std::string_view key, Kind kind, int64_t integer, double real) {
        auto& entry = entryFor(key);
        Stored& s = entry.second;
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

    void finalizeStatements() {
        for (sqlite3_stmt** st : {&upsert, &erase, &eraseAll, &begin, &commit, &rollback}) {
            if (*st) sqlite3_finalize(*st);
            *st = nullptr;
        }
    }

    void closeDb() {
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

    // Creates the file readable and writable by its owner only; SQLite gives the journal and
    // the write-ahead log the same mode as the database file.
    static void prepareFile(const std::string& file) {
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return;
        }
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::string p = file + suffix;
            struct stat st {};
            if (::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0077) != 0)
                ::chmod(p.c_str(), st.st_mode & 0700);
        }
    }

    bool prepareStatements() {
        return prepare("INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)",
                       &upsert) &&
               prepare("DELETE FROM settings WHERE key = ?1", &erase) &&
               prepare("DELETE FROM settings", &eraseAll) && prepare("BEGIN", &begin) &&
               prepare("COMMIT", &commit) && prepare("ROLLBACK", &rollback);
    }

    OpenResult tryOpen(const std::string& file, Map& loaded, std::string& error) {
        prepareFile(file);
        int rc = sqlite3_open_v2(file.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        auto fail = [&](int code) {
            error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
            OpenResult r = classify(code);
            closeDb();
            return r;
        };
        if (rc != SQLITE_OK) return fail(rc);
        sqlite3_extended_result_codes(db, 0);
        sqlite3_busy_timeout(db, 1000);
        // Look before touching: a file that turns out unusable is moved aside as it was found.
        {
            sqlite3_stmt* check = nullptr;
            if (!prepare("PRAGMA quick_check", &check)) return fail(sqlite3_errcode(db));
            int step = sqlite3_step(check);
            const unsigned char* verdict = step == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
            bool healthy = verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
            int code = step == SQLITE_ROW ? SQLITE_CORRUPT : sqlite3_errcode(db);
            sqlite3_finalize(check);
            if (!healthy) return fail(code == SQLITE_OK ? SQLITE_CORRUPT : code);
        }
        const char* setup[] = {
            "PRAGMA journal_mode=WAL",
            "PRAGMA synchronous=NORMAL",
        };
        const char* table =
            "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, "
            "type INTEGER NOT NULL, value) WITHOUT ROWID";
        // A table of that name from someone else fails to prepare the statements.
        bool hadTable = false;
        {
            sqlite3_stmt* probe = nullptr;
            if (!prepare("SELECT 1 FROM sqlite_master WHERE name = 'settings'", &probe))
                return fail(sqlite3_errcode(db));
            hadTable = sqlite3_step(probe) == SQLITE_ROW;
            sqlite3_finalize(probe);
        }
        if (hadTable && !prepareStatements()) return fail(sqlite3_errcode(db));
        for (const char* sql : setup) {
            if (!exec(sql)) return fail(sqlite3_errcode(db));
        }
        if (!hadTable && (!exec(table) || !prepareStatements())) return fail(sqlite3_errcode(db));
        sqlite3_stmt* select = nullptr;
        if (!prepare("SELECT key, type, value FROM settings", &select))
            return fail(sqlite3_errcode(db));
        int step;
        std::size_t skipped = 0;
        while ((step = sqlite3_step(select)) == SQLITE_ROW) {
            const char* k = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
            Stored s;
            int type = sqlite3_column_int(select, 1);
            int valueType = sqlite3_column_type(select, 2);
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
                    s.real = valueType == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                                      : sqlite3_column_double(select, 2);
                    if (s.kind == Kind::Float) s.real = toFloat(s.real);
                    break;
                case static_cast<int>(Kind::Text): {
                    s.kind = Kind::Text;
                    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                    s.text.assign(t ? t : "",
                                  static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
                    break;
                }
                default:
                    ++skipped;
                    continue;
            }
            loaded.insert_or_assign(std::move(key), std::move(s));
        }
        int code = sqlite3_errcode(db);
        sqlite3_finalize(select);
        if (step != SQLITE_DONE) {
            loaded.clear();
            return fail(code);
        }
        if (skipped > 0)
            log("settings store: %zu rows of unknown type in %s were ignored", skipped,
                file.c_str());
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

    bool bindAndStep(const std::string& key, const Stored& s) {
        sqlite3_stmt* st = s.kind == Kind::Removed ? erase : upsert;
        sqlite3_reset(st);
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
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        return rc == SQLITE_DONE;
    }

    static bool run(sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        return rc == SQLITE_DONE;
    }

    bool commitPending(bool durable) {
        if (!db) return dirtyList.empty() && !clearAll;
        if (dirtyList.empty() && !clearAll) {
            if (durable && unsynced) {
                // Nothing new: make the earlier commits reach the disk.
                if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                              nullptr) == SQLITE_OK)
                    unsynced = false;
            }
            return true;
        }
        if (durable) exec("PRAGMA synchronous=FULL");
        bool ok = run(begin);
        if (ok && clearAll) ok = run(eraseAll);
        for (std::size_t i = 0; ok && i < dirtyList.size(); ++i)
            ok = bindAndStep(dirtyList[i]->first, dirtyList[i]->second);
        if (ok) ok = run(commit);
        if (!ok) {
            std::string why = sqlite3_errmsg(db);
            run(rollback);
            if (durable) exec("PRAGMA synchronous=NORMAL");
            if (!commitFailing)
                log("settings store: commit to %s failed (%s); the values stay pending",
                    path.c_str(), why.c_str());
            commitFailing = true;
            return false;
        }
        if (durable) exec("PRAGMA synchronous=NORMAL");
        if (commitFailing) log("settings store: commits to %s work again", path.c_str());
        commitFailing = false;
        unsynced = !durable;
        clearAll = false;
        for (Map::value_type* entry : dirtyList) {
            if (entry->second.kind == Kind::Removed)
                values.erase(entry->first);
            else
                entry->second.dirty = false;
        }
        dirtyList.clear();
        return true;
    }
};

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore store;
    return store;
}

SettingsStore::SettingsStore() : m_impl(new Impl) {}

SettingsStore::~SettingsStore() {
    close();
    delete m_impl;
}

bool SettingsStore::open(const std::string& databasePath) {
    if (m_impl->db) close();
    Impl& d = *m_impl;
    d.path = databasePath;
    Map loaded;
    std::string error;
    Impl::OpenResult result = d.tryOpen(databasePath, loaded, error);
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
            loaded.clear();
            std::string again;
            if (d.tryOpen(databasePath, loaded, again) != Impl::OpenResult::Ok)
                log("settings store: a new database %s cannot be created (%s); values are kept "
                    "in memory only",
                    databasePath.c_str(), again.c_str());
        }
    } else if (!clean) {
        log("settings store: database %s cannot be opened now (%s); values are kept in memory "
            "only",
            databasePath.c_str(), error.c_str());
    }
    // Writes made before open() win over what the file holds.
    if (!d.clearAll) {
        for (auto& [key, stored] : loaded) {
            if (d.values.find(key) == d.values.end()) d.values.emplace(key, std::move(stored));
        }
    }
    return clean;
}

void SettingsStore::close() {
    Impl& d = *m_impl;
    if (!d.db) return;
    bool committed = d.commitPending(true);
    d.closeDb();
    // A failed last commit keeps the values so that a later open() can still write them.
    if (committed) {
        d.values.clear();
        d.dirtyList.clear();
        d.clearAll = false;
    }
}

bool SettingsStore::isOpen() const { return m_impl->db != nullptr; }

const std::string& SettingsStore::path() const { return m_impl->path; }

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    const Stored* s = m_impl->find(key);
    if (!s) return defaultValue;
    if (isIntegerKind(s->kind)) return clampInt64ToInt(s->integer);
    if (s->kind == Kind::Float || s->kind == Kind::Double) return clampToInt<int>(s->real, defaultValue);
    ParsedNumber n = parseNumber(s->text);
    if (!n.ok) return defaultValue;
    return n.integral ? clampInt64ToInt(n.integer) : clampToInt<int>(n.real, defaultValue);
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

void SettingsStore::setString(std::string_view key, std::string_view value) {
    auto& entry = m_impl->entryFor(key);
    Stored& s = entry.second;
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
    auto it = d.values.find(key);
    if (it == d.values.end()) {
        // Unknown here; before open() the file may still hold it.
        if (d.db) return;
        it = d.values.emplace(std::string(key), Stored{}).first;
    } else if (it->second.kind == Kind::Removed) {
        return;
    }
    Stored& s = it->second;
    s.kind = Kind::Removed;
    s.integer = 0;
    s.real = 0.0;
    s.text.clear();
    s.text.shrink_to_fit();
    d.markDirty(*it);
}

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> out;
    out.reserve(m_impl->values.size());
    for (const auto& [key, stored] : m_impl->values) {
        if (stored.kind != Kind::Removed) out.push_back(key);
    }
    return out;
}

void SettingsStore::clear() {
    Impl& d = *m_impl;
    d.dirtyList.clear();
    d.values.clear();
    d.clearAll = true;
}

void SettingsStore::commitFrame() { m_impl->commitPending(false); }

void SettingsStore::flush() { m_impl->commitPending(true); }

std::size_t SettingsStore::pendingWrites() const {
    return m_impl->dirtyList.size() + (m_impl->clearAll ? 1 : 0);
}

}  // namespace engine
