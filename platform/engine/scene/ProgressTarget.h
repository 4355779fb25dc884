#pragma once

namespace engine {

// What progress actions drive: a percentage from 0 to 100 (the progress-timer node implements it).
class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    virtual float getPercentage() const = 0;
    virtual void setPercentage(float percentage) = 0;
};

}  // namespace engine
