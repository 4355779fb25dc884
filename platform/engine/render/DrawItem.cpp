#include "engine/render/DrawItem.h"

#include <atomic>

namespace engine {

const std::string& DrawItem::texturePath() const {
    static const std::string kNone;
    return texture ? texture->getPath() : kNone;
}

uint64_t DrawItem::newTextName() {
    // Texts may be named off the frame thread (a screen built by a worker); 0 stays "unnamed".
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace engine
