#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/ZelOrvelCrypto.h"
#include "engine/network/HttpExchange.h"

// The publisher platform's wire as a test reads and writes it: envelopes sealed and opened
// under a key, and a sent call taken apart into its four form fields.
namespace platform_wire {

inline std::string seal(const std::string& plain, const std::string& key) {
    char* out = nullptr;
    const int n = Orvel::ZelOrvelCrypto(key).aesEncrypt256(plain, &out);
    std::string text = n > 0 && out ? std::string(out) : std::string();
    std::free(out);
    return text;
}

// The text an envelope holds, read up to its zero fill; "<does not open>" when it does not.
inline std::string opened(const std::string& envelope, const std::string& key) {
    char* plain = nullptr;
    const int n = Orvel::ZelOrvelCrypto(key).aesDecrypt256(envelope, &plain);
    std::string text = n > 0 && plain ? std::string(plain) : std::string("<does not open>");
    std::free(plain);
    return text;
}

inline std::string percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// One platform call as it went on the wire.
struct SentCall {
    std::string serviceName;
    std::string function;
    std::string data;  // the field as sent (percent-encoded)
    std::string length;
    std::string json;  // the deciphered JSON text
};

inline SentCall openedCall(const engine::HttpExchange& exchange, const std::string& key) {
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start <= exchange.body.size()) {
        std::size_t end = exchange.body.find('&', start);
        if (end == std::string::npos) end = exchange.body.size();
        const std::string pair = exchange.body.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        fields[pair.substr(0, eq)] = eq == std::string::npos ? std::string() : pair.substr(eq + 1);
        start = end + 1;
    }
    SentCall call{fields["serviceName"], fields["function"], fields["data"], fields["length"], {}};
    call.json = opened(percentDecoded(call.data), key);
    return call;
}

inline std::vector<SentCall> openedCalls(const std::vector<engine::HttpExchange>& exchanges, const std::string& key) {
    std::vector<SentCall> calls;
    for (const engine::HttpExchange& exchange : exchanges) calls.push_back(openedCall(exchange, key));
    return calls;
}

inline std::vector<std::string> functionsOf(const std::vector<SentCall>& calls) {
    std::vector<std::string> names;
    for (const SentCall& call : calls) names.push_back(call.function);
    return names;
}

}  // namespace platform_wire
