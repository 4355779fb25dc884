#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// The named settings of one deployment (server addresses, outside pages, service names and
// keys ...), read from one configuration file that the host loads at start. The layer knows no
// key of its own: whoever reads a setting registers its built-in value, which holds wherever
// the file is silent.
//
// The file is UTF-8 text of "key = value" lines:
//
//     # lines starting with '#' are comments; blank lines are skipped
//     game.server.live = https://game.example.com
//     publisher.key = "  kept with its spaces  "
//
// The key is what stands before the first '=' (letters, digits, '.', '_' and '-'); the value is
// the rest of the line with the blanks around it trimmed, so it may hold '=' and '#'. A value
// in double quotes keeps what is inside the quotes as it stands. A later line for the same key
// wins. A line that does not read is skipped with a log line naming the file and the line
// number; values never appear in the log, since some are secrets.
class DeploymentSettings final {
public:
    static DeploymentSettings& getInstance();

    void registerDefault(std::string key, std::string value);
    void registerDefaults(std::initializer_list<std::pair<std::string_view, std::string_view>> defaults);

    // Reads a configuration file over what was read before. Returns false, with a log line,
    // when the file cannot be read; the values held so far stay.
    bool loadFile(const std::string& path);
    // The same for text at hand; origin names it in log lines.
    void loadText(std::string_view text, std::string_view origin);
    // Sets one value as the file would (a host's command line, tests).
    void set(std::string key, std::string value);

    // The file's value, else the built-in one, else empty text (logged once per key).
    std::string getString(std::string_view key) const;
    // The value read as a decimal integer; a value that is no integer falls back to the
    // built-in value, and else to 0 (logged once per key).
    int getInt(std::string_view key) const;

    // Whether the file or a default gives the key a value.
    bool has(std::string_view key) const;
    // Keys the file set that no default was registered for (misspelt keys, most likely).
    std::vector<std::string> unknownKeys() const;
    // Forgets the values read and the defaults registered.
    void reset();

    // Grows with every change of a value or default (loading, set, register, reset): a reader
    // that keeps a value it read knows by it whether the value may have changed since.
    std::uint64_t changeCount() const { return m_changes.load(std::memory_order_acquire); }

private:
    DeploymentSettings() = default;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Map = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

    const std::string* find(std::string_view key) const;
    void complainOnce(std::string_view key, const char* what) const;

    void changed() { m_changes.fetch_add(1, std::memory_order_release); }

    mutable std::mutex m_mutex;
    std::atomic<std::uint64_t> m_changes{0};
    Map m_defaults;
    Map m_values;
    mutable std::set<std::string, std::less<>> m_complained;
};

}  // namespace engine
