/*
 * Reads a platform reply's outcome from its parsed tree and logs a number that does not fit an
 * int. A text that is no object leaves the defaults standing.
 */
#include "net/PlatformOutcome.h"

#include <cjson/cJSON.h>

#include <cmath>
#include <string>

#include "core/TableLoader.h"
#include "core/TableRecord.h"
#include "engine/base/Log.h"
#include "engine/resources/JsonConverter.h"

namespace Orvel {

PlatformOutcome PlatformOutcome::read(std::string_view text) {
    PlatformOutcome outcome;
    const engine::JsonConverter::Tree document = engine::JsonConverter::objectTreeFromText(text);
    if (!document) return outcome;
    outcome.parsed = true;
    const TableRecord record(document.get());
    outcome.success = TableLoader::readBool(record, "success");
    // A refused reply keeps info at -1.
    if (outcome.success) outcome.info = readInt(record, "info");
    return outcome;
}

void PlatformOutcome::noteIntRange(std::string_view key, double value) {
    // The fraction goes first, so 2147483647.9 still fits and gets no line; a NaN fails both
    // comparisons and is logged.
    const double whole = std::trunc(value);
    if (whole >= -2147483648.0 && whole <= 2147483647.0) return;
    const std::string name(key);
    engine::log("!!!! platform reply: \"%s\" is outside the int range and is held to it", name.c_str());
}

int PlatformOutcome::readInt(const TableRecord& record, std::string_view key) {
    const cJSON* value = record.find(key);
    // Only a JSON number is checked here; a value of another kind goes straight to the reader.
    if (cJSON_IsNumber(value)) noteIntRange(key, value->valuedouble);
    return TableLoader::readInt(record, key);
}

}  // namespace Orvel
