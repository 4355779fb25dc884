#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

// The game's texts by key: the "language" object of the text resource (or null). A lookup in the
// object's own map walks a dozen nodes whose keys share their first nine bytes ("globalstr"), on
// every label a screen makes; the table keeps an index of its keys for that, made when the table
// is set and again after an edit.
class TextTable final {
public:
    TextTable() = default;
    TextTable(const TextTable& other) : m_value(other.m_value), m_stale(true), m_stamp(nextStamp()) {}
    TextTable& operator=(const TextTable& other);
    TextTable& operator=(const Json::Value& value);
    TextTable& operator=(Json::Value&& value);

    const Json::Value& value() const { return m_value; }
    operator const Json::Value&() const { return m_value; }
    bool isNull() const { return m_value.isNull(); }
    bool isObject() const { return m_value.isObject(); }

    // The table to change in place; its index is made again at the next lookup.
    Json::Value& edit() {
        m_stale = true;
        m_stamp = nextStamp();
        return m_value;
    }
    Json::Value& operator[](const char* key) { return edit()[key]; }
    Json::Value& operator[](const std::string& key) { return edit()[key]; }

    // The key's entry (its texts by language code), or null.
    const Json::Value* find(std::string_view key) const;

    // Differs from every earlier stamp of any table once this one is set or handed out to be
    // edited: what was read from it at one stamp may be kept while the stamp stands.
    std::uint64_t stamp() const { return m_stamp; }

private:
    void makeIndex() const;

    Json::Value m_value;
    // The keys' bytes are the object's own: the index is made again whenever the object may have
    // changed (set, or handed out to be edited).
    mutable std::unordered_map<std::string_view, const Json::Value*> m_index;
    mutable bool m_stale = false;
    std::uint64_t m_stamp = nextStamp();

    static std::uint64_t nextStamp();
};
