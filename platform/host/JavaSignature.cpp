#include "host/JavaSignature.h"

namespace host {

namespace {

// Reads one type at pos; returns its letter or 0 when malformed.
char readType(std::string_view d, std::size_t& pos, bool allowVoid) {
    if (pos >= d.size()) return 0;
    char c = d[pos++];
    switch (c) {
        case 'Z': case 'I': case 'J': case 'F': case 'D': return c;
        case 'V': return allowVoid ? c : 0;
        case 'L': {
            std::size_t end = d.find(';', pos);
            if (end == std::string_view::npos || end == pos) return 0;
            std::string_view name = d.substr(pos, end - pos);
            pos = end + 1;
            return name == "java/lang/String" ? 'S' : 'L';
        }
        default: return 0;  // arrays, byte, char, short: not spoken
    }
}

}  // namespace

std::optional<JavaSignature> JavaSignature::parse(std::string_view d) {
    if (d.empty() || d[0] != '(') return std::nullopt;
    JavaSignature sig;
    std::size_t pos = 1;
    while (pos < d.size() && d[pos] != ')') {
        char t = readType(d, pos, false);
        if (!t) return std::nullopt;
        sig.m_arguments.push_back(t);
    }
    if (pos >= d.size()) return std::nullopt;
    ++pos;  // ')'
    char r = readType(d, pos, true);
    if (!r || pos != d.size()) return std::nullopt;
    sig.m_result = r;
    return sig;
}

bool JavaSignature::accepts(const JavaArgs& args) const {
    if (args.size() != m_arguments.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!args[i].fits(m_arguments[i])) return false;
    return true;
}

JavaValue JavaSignature::defaultResult() const {
    switch (m_result) {
        case 'Z': return JavaValue(false);
        case 'I': return JavaValue(0);
        case 'J': return JavaValue(int64_t{0});
        case 'F': return JavaValue(0.f);
        case 'D': return JavaValue(0.0);
        default: return JavaValue();
    }
}

JavaValue JavaSignature::coerceResult(const JavaValue& answered, bool& fitted) const {
    fitted = m_result == 'V' ? answered.getKind() == JavaValue::Kind::Null : answered.fits(m_result);
    if (m_result == 'V') return JavaValue();
    if (!fitted) return defaultResult();
    // Widen to the declared kind so readers of J and D see what they asked for.
    if (m_result == 'J') return JavaValue(answered.asLong());
    if (m_result == 'D') return JavaValue(answered.asDouble());
    return answered;
}

}  // namespace host
