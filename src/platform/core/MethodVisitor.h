/*
 * Turns member functions of differing signatures into one text-based call shape. The call operator
 * wraps an object and a member pointer in a lambda, and Add wraps that again as a MethodInvoker
 * and passes it to Visit, which a derived visitor implements. Running the invoker leads to Invoke,
 * which checks the count, converts the texts, calls the handler and turns its result back into
 * text.
 */
#pragma once
// Public handlers. A component lists them once, in `methods(MethodVisitor&)`; buttons' persistent
// listeners and the console's `call` reach them by name, with arguments converted from text by
// the field types.

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/FieldTypes.h"

namespace orbit {

// A public handler: takes its arguments as text, returns a result text or nothing.
using MethodInvoker = std::function<bool(const std::vector<std::string>& args,
                                         std::optional<std::string>& result, std::string& error)>;

namespace detail {
template <class A>
bool ArgFromText(const std::string& text, std::decay_t<A>& out, std::string& error) {
    using T = std::decay_t<A>;
    if constexpr (std::is_same_v<T, std::string>) {
        out = text;
        return true;
    } else {
        // A converter's own message is kept; the general one fills in only when `error` was left
        // empty.
        return FieldTraits<T>::FromText(out, text, error) ||
               (error.empty() ? (error = "bad argument '" + text + "'", false) : false);
    }
}
}  // namespace detail

class MethodVisitor {
public:
    virtual ~MethodVisitor() = default;
    virtual void Visit(const char* name, int arity, const MethodInvoker& invoke) = 0;

    // Lists a member function; arguments and results convert through the field traits.
    template <class C, class R, class... A>
    void operator()(const char* name, C* self, R (C::*fn)(A...)) {
        // The raw `self` is stored, so the invoker must not run after the object is gone.
        // Arguments arrive as references to the converted values, so a `const std::string&`
        // parameter binds without another copy.
        Add<R, A...>(name, [self, fn](std::decay_t<A>&... a) -> R { return (self->*fn)(a...); });
    }
    template <class C, class R, class... A>
    void operator()(const char* name, C* self, R (C::*fn)(A...) const) {
        Add<R, A...>(name, [self, fn](std::decay_t<A>&... a) -> R { return (self->*fn)(a...); });
    }

private:
    template <class R, class... A, class F>
    void Add(const char* name, F call) {
        Visit(name, int(sizeof...(A)),
              [call](const std::vector<std::string>& args, std::optional<std::string>& result,
                     std::string& error) {
                  return Invoke<R, A...>(call, args, result, error,
                                         std::index_sequence_for<A...>{});
              });
    }

    template <class R, class... A, class F, size_t... I>
    static bool Invoke(const F& call, const std::vector<std::string>& args,
                       std::optional<std::string>& result, std::string& error,
                       std::index_sequence<I...>) {
        // Checked before the fold below, which indexes `args` without a bounds check.
        if (args.size() != sizeof...(A)) {
            error = "expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
                    std::to_string(args.size());
            return false;
        }
        std::tuple<std::decay_t<A>...> values;
        // Converts left to right and stops at the first failure, so the handler runs only with a
        // full set of values.
        if (!(detail::ArgFromText<A>(args[I], std::get<I>(values), error) && ...))
            return false;
        if constexpr (std::is_void_v<R>) {
            call(std::get<I>(values)...);
        } else {
            using RT = std::decay_t<R>;
            RT r = call(std::get<I>(values)...);
            // Object pointers are tested before other pointers, since they would match that branch
            // too and come out as a bare "(set)".
            if constexpr (std::is_convertible_v<RT, const Object*>) {
                result = r ? DescribeObject(r) : "null";
            } else if constexpr (std::is_pointer_v<RT>) {
                result = r ? "(set)" : "null";
            } else {
                result = FieldTraits<RT>::ToText(r);
            }
        }
        return true;
    }
};

}  // namespace orbit
