#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skeleton/Atlas.h"
#include "skeleton/SkeletonData.h"

namespace skeleton {

// Reads skeleton data from the common JSON skeleton format: "skeleton", "bones", "slots",
// "skins" (the object form keyed by skin name, or the array form of {"name", "attachments"}),
// "events" and "animations" (bone rotate, translate and scale; slot attachment and colour;
// events; other timelines count toward the duration only). Bones and slots may be arrays or
// objects keyed by name. Lengths and positions are multiplied by the scale.
//
// A file that is not JSON, has no bones, or names a parent bone or a slot's bone that does not
// exist is refused (null, with the reason in getError()). Smaller faults (a timeline for an
// unknown bone, an event key naming no event) are skipped and listed in getWarnings().
class SkeletonJson final {
public:
    explicit SkeletonJson(float scale = 1.f, const Atlas* atlas = nullptr) : m_scale(scale), m_atlas(atlas) {}

    std::shared_ptr<SkeletonData> readText(std::string_view json);

    const std::string& getError() const { return m_error; }
    const std::vector<std::string>& getWarnings() const { return m_warnings; }

private:
    float m_scale;
    const Atlas* m_atlas;
    std::string m_error;
    std::vector<std::string> m_warnings;
};

}  // namespace skeleton
