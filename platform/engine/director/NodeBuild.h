#pragma once

#include <functional>
#include <utility>

#include "engine/base/CreateNode.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"

namespace engine {

// A node made over frames (Director::buildOverFrames): `first` makes its first part now (false:
// it cannot be made, and nothing is asked), `next` makes one more part on each frame after
// (false after the last), and `show` gets it on the frame after that. The build holds the node
// until then, past the autorelease pool of the frame that made it.
template <typename T, typename First, typename Next>
bool buildNodeOverFrames(First first, Next next, std::function<void(T*)> show) {
    RefPtr<T> node(createNodeWith<T>(std::move(first)));
    if (!node) return false;
    Director::getInstance()->buildOverFrames([node, next = std::move(next)] { return next(node.get()); },
                                             [node, show = std::move(show)] { show(node.get()); });
    return true;
}

}  // namespace engine
