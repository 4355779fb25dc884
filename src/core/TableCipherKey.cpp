#include "core/TableCipherKey.h"

namespace {
// The built-in default of the deployment setting.
constexpr const char* kDefaultCipherKey = "lanternfox&*!";
}  // namespace

std::string tableCipherKey() {
    // Until the deployment settings are loaded by the host, the built-in default applies.
    return kDefaultCipherKey;
}
