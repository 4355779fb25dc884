/*
 * Walks the record's whole child list without stopping at a match, so a later duplicate replaces
 * an earlier one.
 */
#include "core/TableRecord.h"

#include <cjson/cJSON.h>

const cJSON* TableRecord::find(std::string_view key) const {
    const cJSON* found = nullptr;
    for (const cJSON* child = m_object ? m_object->child : nullptr; child; child = child->next) {
        if (child->string && !cJSON_IsNull(child) && key == child->string) found = child;
    }
    return found;
}
