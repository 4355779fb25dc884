#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gameserver {

// The decoded pairs of an application/x-www-form-urlencoded text (a POST body or a query), in the
// order they were sent. Keys may repeat: the client sends "user_index" twice on some pages.
class FormParams final {
public:
    using Pair = std::pair<std::string, std::string>;

    // Nothing when the text holds a broken percent escape.
    static std::optional<FormParams> parse(std::string_view text);

    const std::vector<Pair>& pairs() const { return m_pairs; }
    bool has(std::string_view key) const;
    // The first value sent under the key.
    std::optional<std::string> get(std::string_view key) const;
    // True when every value sent under the key is the same text (or the key is absent).
    bool agrees(std::string_view key) const;

    // Strict decimal integer: an optional '-' and digits only, within the 64-bit range.
    static std::optional<long long> toInteger(std::string_view text);

private:
    std::vector<Pair> m_pairs;
};

}  // namespace gameserver
