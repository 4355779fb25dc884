#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SettingsKeyRow;

// The persistent key-value store of the player's settings and progress.
//
// Reads come from memory. Writes go to memory at once and are committed to an SQLite database in
// one transaction at the end of each frame (commitFrame), at flush(), when the app goes to the
// background and at close(). A frame's commit is written by a thread of the store's own while the
// frame thread waits for the next frame, and is in the database before the next frame's game code
// runs (the director waits for it, and so does any write), so a crash loses at most the writes of
// the frame in progress. A database that cannot be opened or is corrupt is moved aside (never
// deleted) with a log line, and the store starts empty. A read of a key stored with another type
// converts where the stored value is a number (or a text holding one), else gives the default.
// Reads never wait for the writer.
class SettingsStore final {
public:
    // Inline: every value the game reads or writes asks for the store first.
    static SettingsStore& getInstance() {
        static SettingsStore store;
        return store;
    }

    // Opens (or creates) the database at the path and loads every value into memory. Writes made
    // before open() stay in memory and are written at the next commit. Returns false when the
    // store had to start empty because the file could not be used.
    bool open(const std::string& databasePath);
    void close();
    bool isOpen() const;
    const std::string& path() const;

    int getInt(std::string_view key, int defaultValue = 0) const;
    bool getBool(std::string_view key, bool defaultValue = false) const;
    float getFloat(std::string_view key, float defaultValue = 0.f) const;
    double getDouble(std::string_view key, double defaultValue = 0.0) const;
    std::string getString(std::string_view key, const std::string& defaultValue = {}) const;
    int64_t getInt64(std::string_view key, int64_t defaultValue = 0) const;
    // out[i] = getInt(row.key(i), defaultValue) for i from 0 to count - 1, without looking the
    // keys up again once the row has found them; entries past the row's size are the default.
    void getInts(const SettingsKeyRow& row, int* out, std::size_t count, int defaultValue = 0) const;
    // getInt(row.key(i), defaultValue) for an i below the row's size, the same way.
    int getInt(const SettingsKeyRow& row, std::size_t i, int defaultValue = 0) const;

    void setInt(std::string_view key, int value);
    void setBool(std::string_view key, bool value);
    void setFloat(std::string_view key, float value);
    void setDouble(std::string_view key, double value);
    void setString(std::string_view key, std::string_view value);
    void setInt64(std::string_view key, int64_t value);
    // setInt(row.key(i), values[i]) for i from 0 to count - 1 (at most the row's size), in that
    // order, without looking the keys up again once the row has been written.
    void setInts(SettingsKeyRow& row, const int* values, std::size_t count);
    // setInt(row.key(i), value) for an i below the row's size, the same way.
    void setInt(SettingsKeyRow& row, std::size_t i, int value);

    bool hasKey(std::string_view key) const;
    void removeKey(std::string_view key);
    // Every key held, in no particular order (tests compare them with the catalogue).
    std::vector<std::string> keys() const;
    // Drops every value from memory and, at the next commit, from the database.
    void clear();
    // What a new process starts with: closed (what was pending committed first) and nothing held
    // in memory, not even writes made while closed.
    void reset();

    // Hands the writes of the frame to the store's writer, which commits them in one transaction
    // (the host calls it at frame end). A commit that fails is logged when it is learned, at the
    // next awaitFrameCommit() or write, and its values stay pending for the next commit. While a
    // flush's commit is still being written, the frame's commit follows it at the next
    // awaitFrameCommit() or write instead of holding the frame's end for the writer.
    void commitFrame();
    // Waits until the frame's commit is in the database (the director calls it before a frame's
    // game code runs; it costs nothing when the writer is done).
    void awaitFrameCommit();
    // Waits until what the flushes so far asked to reach the disk is there. The game never does
    // (the disk is flushed on a worker thread); a scripted host whose workers share the frame's
    // processor calls it between frames, after awaitFrameCommit(), so that neither the flush nor
    // the disk's answer to it runs inside the next frame.
    void awaitDiskFlush();
    // Whether a flush is still on its way to the disk (awaitDiskFlush() would wait).
    bool diskFlushUnderWay() const;
    // Hands what is not committed yet to the writer at once, as a frame's end does; the disk
    // holds the commit shortly after (flushed on a worker thread), and the next write, flush or
    // awaitFrameCommit() waits for it, so the frame does not wait for the file system.
    // close() waits for the disk.
    void flush();
    // For a frame loop that ends each frame with commitFrame(): a flush inside a frame is made
    // with the frame's own commit at its end instead of at once, so that the frame's later writes
    // do not wait for the flush's commit. The frame's end comes a few hundred microseconds later;
    // a crash before it loses what the flush would have handed over, as it loses the frame's
    // other writes. Off by default and after reset().
    void setFlushAtFrameEnd(bool atFrameEnd);
    // A flush made at once whatever setFlushAtFrameEnd says, and waited for: the commit is in the
    // database when it returns and on the disk shortly after (going to the background).
    void flushNow();
    // Writes not committed yet (after waiting for the frame's commit in flight).
    std::size_t pendingWrites() const;

    ~SettingsStore();

private:
    SettingsStore();
    struct Impl;
    Impl* m_impl;
};

}  // namespace engine
