#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/JavaValue.h"

namespace host {

// A method's type descriptor, "(ILjava/lang/String;)Z": argument types and result type, each one
// letter: Z bool, I int, J long, F float, D double, S text (java/lang/String), L any other
// object, V void (results only). Arrays are not spoken.
class JavaSignature final {
public:
    // Nothing when the text is not a well-formed descriptor.
    static std::optional<JavaSignature> parse(std::string_view descriptor);

    const std::vector<char>& arguments() const { return m_arguments; }
    char result() const { return m_result; }
    // Whether the arguments match the descriptor in number and kind.
    bool accepts(const JavaArgs& args) const;
    // The result type's empty value: false, 0, "" read from null, or nothing.
    JavaValue defaultResult() const;
    // The value a method answered, or the default when it is not of the result type.
    JavaValue coerceResult(const JavaValue& answered, bool& fitted) const;

private:
    std::vector<char> m_arguments;
    char m_result = 'V';
};

namespace detail {

template <typename T>
struct JavaType;
template <> struct JavaType<void> { static constexpr const char* descriptor = "V"; };
template <> struct JavaType<bool> {
    static constexpr const char* descriptor = "Z";
    static bool from(const JavaValue& v) { return v.asBool(); }
};
template <> struct JavaType<int> {
    static constexpr const char* descriptor = "I";
    static int from(const JavaValue& v) { return v.asInt(); }
};
template <> struct JavaType<int64_t> {
    static constexpr const char* descriptor = "J";
    static int64_t from(const JavaValue& v) { return v.asLong(); }
};
template <> struct JavaType<float> {
    static constexpr const char* descriptor = "F";
    static float from(const JavaValue& v) { return v.asFloat(); }
};
template <> struct JavaType<double> {
    static constexpr const char* descriptor = "D";
    static double from(const JavaValue& v) { return v.asDouble(); }
};
template <> struct JavaType<std::string> {
    static constexpr const char* descriptor = "Ljava/lang/String;";
    static std::string from(const JavaValue& v) { return v.asString(); }
};
template <> struct JavaType<std::shared_ptr<JavaObject>> {
    static constexpr const char* descriptor = "Ljava/lang/Object;";
    static std::shared_ptr<JavaObject> from(const JavaValue& v) { return v.asObject(); }
};

template <typename T>
using Plain = std::remove_cv_t<std::remove_reference_t<T>>;

template <typename R, typename... A, std::size_t... I>
JavaValue invoke(const std::function<R(A...)>& fn, const JavaArgs& args, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        fn(JavaType<Plain<A>>::from(args[I])...);
        return {};
    } else {
        return JavaValue(fn(JavaType<Plain<A>>::from(args[I])...));
    }
}

}  // namespace detail

using JavaFunction = std::function<JavaValue(const JavaArgs&)>;

// A typed C++ function as a bridge method: its descriptor and a handler that unpacks the
// arguments. Lambdas work when their call operator is not a template.
struct TypedJavaFunction {
    std::string signature;
    JavaFunction function;
};

template <typename R, typename... A>
TypedJavaFunction typed(std::function<R(A...)> fn) {
    std::string sig = "(";
    ((sig += detail::JavaType<detail::Plain<A>>::descriptor), ...);
    sig += ")";
    sig += detail::JavaType<detail::Plain<R>>::descriptor;
    return {sig, [fn = std::move(fn)](const JavaArgs& args) {
                return detail::invoke(fn, args, std::index_sequence_for<A...>{});
            }};
}

template <typename F>
TypedJavaFunction typed(F&& fn) {
    return typed(std::function{std::forward<F>(fn)});
}

// Arguments given as C++ values, for the typed calls.
template <typename... A>
JavaArgs javaArgs(A&&... args) {
    return JavaArgs{JavaValue(std::forward<A>(args))...};
}

}  // namespace host
