/*
 * Keeps one reference-counted animation per name in a map that the static methods share, and makes
 * a new action from the stored animation on request.
 */
#include "core/CachedAnimation.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/actions/Animate.h"
#include "engine/director/actions/Animation.h"

namespace {
// Built on the first call, so it is ready even for code that runs during static initialisation.
std::map<std::string, engine::RefPtr<engine::Animation>>& animations() {
    static std::map<std::string, engine::RefPtr<engine::Animation>> byName;
    return byName;
}
}  // namespace

// A repeated name replaces the earlier animation; a null one removes the entry.
void CachedAnimation::add(const std::string& name, engine::Animation* animation) {
    if (animation) {
        animations()[name] = animation;
    } else {
        animations().erase(name);
    }
}

void CachedAnimation::clear() { animations().clear(); }

engine::Animate* CachedAnimation::animate(const std::string& name) {
    const auto it = animations().find(name);
    if (it == animations().end()) {
        engine::log("!!!! no cached animation \"%s\"", name.c_str());
        return nullptr;
    }
    return engine::Animate::create(it->second.get());
}
