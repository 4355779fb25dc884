#pragma once

#include <string_view>

struct cJSON;

// One record object of a data table, read where the JSON parser left it instead of through the
// engine's containers: a table of a few thousand fields is read in a fraction of the time, on any
// thread. A key reads as the containers would hold it: the last value under that key that is not
// JSON null, else absent.
class TableRecord final {
public:
    explicit TableRecord(const cJSON* object) : m_object(object) {}

    // The value under `key`, or null when the key is absent (or holds only null).
    const cJSON* find(std::string_view key) const;

private:
    const cJSON* m_object;
};
