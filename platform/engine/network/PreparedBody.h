#pragma once

namespace engine {

// What a request's owner made of a reply's body before the completion ran (a parsed tree, say),
// off the main thread. The completion finds it in HttpResponse::prepared(); its owner knows the
// type it made.
class PreparedBody {
public:
    virtual ~PreparedBody() = default;
};

}  // namespace engine
