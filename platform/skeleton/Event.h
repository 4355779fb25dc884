#pragma once

#include <string>

#include "skeleton/EventData.h"

namespace skeleton {

// An event fired by an animation: its data and the values of this key.
class Event final {
public:
    Event(const EventData& data, float time, int intValue, float floatValue, std::string stringValue)
        : m_data(&data), m_time(time), m_int(intValue), m_float(floatValue), m_string(std::move(stringValue)) {}

    const EventData& getData() const { return *m_data; }
    const std::string& getName() const { return m_data->name; }
    float getTime() const { return m_time; }
    int getIntValue() const { return m_int; }
    float getFloatValue() const { return m_float; }
    const std::string& getStringValue() const { return m_string; }

private:
    const EventData* m_data;
    float m_time;
    int m_int;
    float m_float;
    std::string m_string;
};

}  // namespace skeleton
