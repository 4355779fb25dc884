#pragma once

namespace engine {

enum class HttpMethod { GET, POST };

}  // namespace engine
