#include "engine/render/DrawItem.h"

namespace engine {

const std::string& DrawItem::texturePath() const {
    static const std::string kNone;
    return texture ? texture->getPath() : kNone;
}

}  // namespace engine
