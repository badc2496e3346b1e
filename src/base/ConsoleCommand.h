#pragma once
// Declarative console commands: a module writes one row per command and these
// templates build the descriptor. See ConsoleCommandList.h for the table form.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "base/ConsoleCodec.h"
#include "base/ConsoleObject.h"

namespace kelv::sarn::cmd {

// A type text given literally in a row ("bool", "kelv::sarn::Vec3").
template <std::size_t N>
struct Text {
    char value[N];
    constexpr Text(const char (&text)[N]) { std::copy_n(text, N, value); }
    constexpr std::string_view view() const { return {value, N - 1}; }
};

// Which of the run's two object names a row takes; it only shows in isDynamic.
enum ObjectName { Static, Dynamic };

// What a command acts on, named so that listings can show it. The command is
// active while the resolver finds the target, or, where `active` is given,
// while that test holds (the body then still needs its target to run).
template <class Obj = void>
struct Target {
    const char* name;
    Obj* (*resolve)();
    bool (*active)() = nullptr;
};

// Commands with no target object: statics, free functions, computations.
template <>
struct Target<void> {
    const char* name;
    bool (*active)() = nullptr;
};

inline constexpr Target<void> always{"always"};

// ---- bindings --------------------------------------------------------------

// A field: a member pointer, a pointer to a global or class static, or a
// callable giving a reference (for a nested field or one component).
template <class P>
struct Field {
    P p;
};
template <class P>
Field<P> field(P p)
{
    return {p};
}

// Any two callables; the getter's result type is the property's type.
template <class G, class S>
struct Accessors {
    G get;
    S set;
};
template <class G, class S>
Accessors<G, S> accessors(G get, S set)
{
    return {get, set};
}

// One bit of a flag word, written back through the owner's own setter.
template <class G, class S, class B>
struct FlagBit {
    G get;
    S set;
    B bit;
};
template <class G, class S, class B>
FlagBit<G, S, B> flagBit(G get, S set, B bit)
{
    return {get, set, bit};
}

// ---- row options -------------------------------------------------------------

// The command declares a result but never gives one: has-result stays clear.
struct NoResult {};
inline constexpr NoResult noResult{};

// Values for the optional trailing arguments, last argument last: each a
// constant, or a callable taking nothing or the target, read at call time.
template <class... D>
struct Defaults {
    std::tuple<D...> values;
};
template <class... D>
Defaults<std::decay_t<D>...> defaults(D&&... values)
{
    return {{std::forward<D>(values)...}};
}

namespace detail {

// ---- the non-template part of every generated descriptor ----------------------

class CommandDescriptorBase : public ConsoleObjectBaseImpl {
public:
    const std::string& getTargetName() const { return m_targetName; }

protected:
    CommandDescriptorBase(int kind, const char* name, ObjectName objectName, const char* targetName,
                          std::string_view returnType, std::initializer_list<std::string_view> argTypes,
                          int minArgs, int maxArgs);

    std::string m_targetName;
};

template <class Obj>
class TargetedDescriptor : public CommandDescriptorBase {
protected:
    template <class... A>
    TargetedDescriptor(const Target<Obj>& target, A&&... base)
        : CommandDescriptorBase(std::forward<A>(base)...), m_target(target)
    {
    }

    bool isObjectActive() override
    {
        if (m_target.active)
            return m_target.active();
        if constexpr (std::is_void_v<Obj>)
            return true;
        else
            return m_target.resolve && m_target.resolve() != nullptr;
    }

    // The target fetched again for this call; false when it is gone.
    bool fetch(Obj*& target)
    {
        if constexpr (std::is_void_v<Obj>) {
            target = nullptr;
            return true;
        } else {
            target = m_target.resolve ? m_target.resolve() : nullptr;
            return target != nullptr;
        }
    }

    // Value of argument I (0-based) for this call: what execute pointed at, or
    // the slot when nothing was.
    template <class T>
    const T& argument(int i, const T& slot) const
    {
        return m_args[i] ? *static_cast<const T*>(m_args[i]) : slot;
    }

    Target<Obj> m_target;
};

// Calls f on the target (as its first argument) or, without a target, alone.
template <class Obj, class F, class... A>
decltype(auto) callOn(Obj* target, F& f, A&&... args)
{
    if constexpr (std::is_void_v<Obj>)
        return std::invoke(f, std::forward<A>(args)...);
    else
        return std::invoke(f, *target, std::forward<A>(args)...);
}

template <class Obj, class P>
decltype(auto) fieldRef(Obj* target, P& p)
{
    if constexpr (std::is_pointer_v<P> && !std::is_function_v<std::remove_pointer_t<P>>)
        return (*p);
    else
        return callOn(target, p);
}

template <class Obj, class P>
decltype(auto) bindingGet(Obj* target, Field<P>& b)
{
    return fieldRef(target, b.p);
}
template <class Obj, class P, class T>
void bindingSet(Obj* target, Field<P>& b, const T& value)
{
    fieldRef(target, b.p) = value;
}

template <class Obj, class G, class S>
decltype(auto) bindingGet(Obj* target, Accessors<G, S>& b)
{
    return callOn(target, b.get);
}
template <class Obj, class G, class S, class T>
void bindingSet(Obj* target, Accessors<G, S>& b, const T& value)
{
    callOn(target, b.set, value);
}

template <class Obj, class G, class S, class B>
bool bindingGet(Obj* target, FlagBit<G, S, B>& b)
{
    return (callOn(target, b.get) & b.bit) != 0;
}
template <class Obj, class G, class S, class B>
void bindingSet(Obj* target, FlagBit<G, S, B>& b, const bool& on)
{
    auto flags = callOn(target, b.get);
    flags = on ? (flags | b.bit) : (flags & ~b.bit);
    callOn(target, b.set, flags);
}

// A read-only row may give a bare getter.
template <class G>
struct Getter {
    G get;
};
template <class Obj, class G>
decltype(auto) bindingGet(Obj* target, Getter<G>& b)
{
    return callOn(target, b.get);
}
template <class Obj, class G, class T>
void bindingSet(Obj*, Getter<G>&, const T&)
{
    // never called: a read-only property handles no write
}

template <class Obj, class B>
using BindingValue = std::decay_t<decltype(bindingGet(std::declval<Obj*>(), std::declval<B&>()))>;

template <class B>
struct IsBinding : std::false_type {};
template <class P>
struct IsBinding<Field<P>> : std::true_type {};
template <class G, class S>
struct IsBinding<Accessors<G, S>> : std::true_type {};
template <class G, class S, class B>
struct IsBinding<FlagBit<G, S, B>> : std::true_type {};

template <class B>
auto asReadBinding(B b)
{
    if constexpr (IsBinding<B>::value)
        return b;
    else
        return Getter<B>{b};
}

// ---- callable signatures --------------------------------------------------------

template <class F>
struct CallSignature : CallSignature<decltype(&F::operator())> {};
template <class R, class... A>
struct CallSignature<R (*)(A...)> {
    using Ret = R;
    using Params = std::tuple<A...>;
};
template <class R, class... A>
struct CallSignature<R (*)(A...) noexcept> : CallSignature<R (*)(A...)> {};
template <class R, class C, class... A>
struct CallSignature<R (C::*)(A...)> : CallSignature<R (*)(A...)> {};
template <class R, class C, class... A>
struct CallSignature<R (C::*)(A...) const> : CallSignature<R (*)(A...)> {};
template <class R, class C, class... A>
struct CallSignature<R (C::*)(A...) noexcept> : CallSignature<R (*)(A...)> {};
template <class R, class C, class... A>
struct CallSignature<R (C::*)(A...) const noexcept> : CallSignature<R (*)(A...)> {};

template <bool drop, class Tuple>
struct DropFirst {
    using Type = Tuple;
};
template <class First, class... Rest>
struct DropFirst<true, std::tuple<First, Rest...>> {
    using Type = std::tuple<Rest...>;
};

template <class Tuple>
struct DecayAll;
template <class... A>
struct DecayAll<std::tuple<A...>> {
    using Type = std::tuple<std::decay_t<A>...>;
};

// The command's own arguments: a member function's parameters, or a
// callable's parameters after the target it is given first.
template <class Obj, class F>
struct BoundSignature {
    using Sig = CallSignature<F>;
    using Ret = typename Sig::Ret;
    static constexpr bool takesTarget = !std::is_void_v<Obj> && !std::is_member_function_pointer_v<F>;
    using Params = typename DropFirst<takesTarget, typename Sig::Params>::Type;
    using Args = typename DecayAll<Params>::Type;
};

// ---- text checks ------------------------------------------------------------------

template <class T, Text text>
constexpr bool textNames()
{
    if constexpr (HasConsoleCodec<T>)
        return consoleCodecAccepts<T>(text.view());
    else
        return false;
}

template <class Args, Text... texts, std::size_t... I>
constexpr bool argTextsName(std::index_sequence<I...>)
{
    return (textNames<std::tuple_element_t<I, Args>, texts>() && ...);
}

template <class Args, Text... texts>
constexpr bool argTextsMatch()
{
    if constexpr (sizeof...(texts) != std::tuple_size_v<Args>)
        return false;
    else
        return argTextsName<Args, texts...>(std::make_index_sequence<sizeof...(texts)>{});
}

// ---- results ------------------------------------------------------------------------

// The result holder. It is written only after the bound operation returns, so a
// nested call of the same command cannot leave its result in the outer one.
template <class Obj, class R>
class ResultDescriptor : public TargetedDescriptor<Obj> {
protected:
    using TargetedDescriptor<Obj>::TargetedDescriptor;

    void* keep(R&& value)
    {
        m_result = std::move(value);
        this->m_hasReturnValue = true;
        return &m_result;
    }

    std::string getReturnValueAsString() override
    {
        return this->m_hasReturnValue ? ConsoleCodec<R>::write(m_result) : std::string();
    }

private:
    R m_result{};
};

// "void": no holder, always the empty text.
template <class Obj>
class ResultDescriptor<Obj, void> : public TargetedDescriptor<Obj> {
protected:
    using TargetedDescriptor<Obj>::TargetedDescriptor;
};

// ---- properties -------------------------------------------------------------------

template <class Obj, class T, class B>
class PropertyCommand final : public ResultDescriptor<Obj, T> {
public:
    PropertyCommand(int kind, const char* name, ObjectName objectName, const Target<Obj>& target,
                    std::string_view text, B binding, bool noResult)
        : ResultDescriptor<Obj, T>(target, kind, name, objectName, target.name, text,
                                   kind == c_COTReadOnlyProperty ? std::initializer_list<std::string_view>{}
                                                                 : std::initializer_list<std::string_view>{text},
                                   0, kind == c_COTReadOnlyProperty ? 0 : 1),
          m_binding(binding), m_noResult(noResult)
    {
    }

    void setArgFromString(int position, const std::string& text) override
    {
        if (position != 1 || this->m_type == c_COTReadOnlyProperty)
            return;
        ConsoleCodec<T>::read(text, m_slot);
        this->m_args[0] = &m_slot;
    }

    void* executeObjectMethod() override
    {
        const int count = this->m_noArgs;
        const bool read = count == 0 && this->m_type != c_COTWriteOnlyProperty;
        const bool write = count == 1 && this->m_type != c_COTReadOnlyProperty;
        Obj* target = nullptr;
        if (!(read || write) || !this->fetch(target))
            return nullptr;
        if (read) {
            T value = bindingGet(target, m_binding);
            if (!m_noResult)
                return this->keep(std::move(value));
        } else {
            const T value = this->argument(0, m_slot);
            bindingSet(target, m_binding, value);
        }
        this->m_hasReturnValue = false;
        return nullptr;
    }

private:
    B m_binding;
    T m_slot{};
    bool m_noResult;
};

// ---- methods ----------------------------------------------------------------------

template <class Obj, class D>
constexpr bool invocableOnTarget()
{
    if constexpr (std::is_void_v<Obj>)
        return false;
    else
        return std::is_invocable_v<D&, Obj&>;
}

template <class Obj, class D, class T>
T defaultValue([[maybe_unused]] Obj* target, D& provider)
{
    if constexpr (std::is_invocable_v<D&>)
        return T(std::invoke(provider));
    else if constexpr (invocableOnTarget<Obj, D>())
        return T(std::invoke(provider, *target));
    else
        return T(provider);
}

// Argument slots, kept for the life of the command and shared by its calls;
// each call works on a copy, so a nested call of the same command cannot
// change the arguments of the one that runs it.
template <class Obj, class R, class Args>
class ArgumentDescriptor : public ResultDescriptor<Obj, R> {
protected:
    using ResultDescriptor<Obj, R>::ResultDescriptor;
    static constexpr int c_count = static_cast<int>(std::tuple_size_v<Args>);
    static_assert(c_count <= c_maxConsoleArgs, "a command takes at most 10 arguments");

    void setArgFromString(int position, const std::string& text) override
    {
        readArg(position - 1, text, std::make_index_sequence<c_count>{});
    }

    // The arguments of this call: those given copied out, the rest value initialised.
    Args givenArguments(int count) const
    {
        Args args{};
        copyGiven(args, count, std::make_index_sequence<c_count>{});
        return args;
    }

    // Runs the operation and keeps what it answers: its result, or for an
    // optional result the value when there is one.
    template <class Call>
    void* runAndKeep(Call&& call, bool keepResult)
    {
        if constexpr (std::is_void_v<R>) {
            call();
        } else {
            auto result = call();
            if constexpr (std::is_same_v<decltype(result), std::optional<R>>) {
                if (result && keepResult)
                    return this->keep(std::move(*result));
            } else if (keepResult) {
                return this->keep(std::move(result));
            }
        }
        this->m_hasReturnValue = false;
        return nullptr;
    }

private:
    template <std::size_t... I>
    void readArg([[maybe_unused]] int index, [[maybe_unused]] const std::string& text, std::index_sequence<I...>)
    {
        ((index == static_cast<int>(I) ? readOne<I>(text) : void()), ...);
    }

    template <std::size_t I>
    void readOne(const std::string& text)
    {
        auto& slot = std::get<I>(m_slots);
        ConsoleCodec<std::tuple_element_t<I, Args>>::read(text, slot);
        this->m_args[I] = &slot;
    }

    template <std::size_t... I>
    void copyGiven([[maybe_unused]] Args& args, [[maybe_unused]] int count, std::index_sequence<I...>) const
    {
        ((static_cast<int>(I) < count ? void(std::get<I>(args) = this->argument(I, std::get<I>(m_slots))) : void()),
         ...);
    }

    Args m_slots{};
};

// R is void where the row's result text is "void": what the callable answers is dropped.
template <class Obj, class F, class R, class Args, class D>
class MethodCommand final : public ArgumentDescriptor<Obj, R, Args> {
    using Base = ArgumentDescriptor<Obj, R, Args>;
    static constexpr int c_defaults = static_cast<int>(std::tuple_size_v<decltype(D::values)>);
    static_assert(c_defaults <= Base::c_count, "more defaults than arguments");

public:
    template <class... A>
    MethodCommand(F fn, D defaultValues, bool noResult, const Target<Obj>& target, A&&... base)
        : Base(target, std::forward<A>(base)...), m_fn(fn), m_defaults(std::move(defaultValues)),
          m_noResult(noResult)
    {
    }

    void* executeObjectMethod() override
    {
        const int count = this->m_noArgs;
        Obj* target = nullptr;
        if (count < Base::c_count - c_defaults || count > Base::c_count || !this->fetch(target))
            return nullptr;
        Args args = this->givenArguments(count);
        fillDefaults(args, target, count, std::make_index_sequence<c_defaults>{});
        return this->runAndKeep(
            [&]() -> decltype(auto) {
                return std::apply([&](auto&... a) -> decltype(auto) { return callOn(target, m_fn, a...); }, args);
            },
            !m_noResult);
    }

private:
    template <std::size_t... I>
    void fillDefaults(Args& args, [[maybe_unused]] Obj* target, [[maybe_unused]] int count, std::index_sequence<I...>)
    {
        constexpr int first = Base::c_count - c_defaults;
        ((first + static_cast<int>(I) >= count
              ? void(std::get<first + I>(args) = defaultValue<Obj, std::tuple_element_t<I, decltype(D::values)>,
                                                              std::tuple_element_t<first + I, Args>>(
                         target, std::get<I>(m_defaults.values)))
              : void()),
         ...);
    }

    F m_fn;
    D m_defaults;
    bool m_noResult;
};

// ---- custom handlers ----------------------------------------------------------------

template <class T>
struct OptionalValue {
    using Type = void;
};
template <class T>
struct OptionalValue<std::optional<T>> {
    using Type = T;
};

// A handler sees the count and every argument (those not given value
// initialised) and answers std::optional of its result (none leaves
// has-result clear), or nothing for "void".
template <class Obj, class H, class R, class Args>
class CustomCommand final : public ArgumentDescriptor<Obj, R, Args> {
    using Base = ArgumentDescriptor<Obj, R, Args>;

public:
    template <class... A>
    CustomCommand(H handler, const Target<Obj>& target, A&&... base)
        : Base(target, std::forward<A>(base)...), m_handler(handler)
    {
    }

    void* executeObjectMethod() override
    {
        const int count = this->m_noArgs;
        Obj* target = nullptr;
        if (count < this->m_minNoArgs || count > this->m_maxNoArgs || !this->fetch(target))
            return nullptr;
        Args args = this->givenArguments(count);
        return this->runAndKeep(
            [&]() -> decltype(auto) {
                return std::apply([&](auto&... a) -> decltype(auto) { return callOn(target, m_handler, count, a...); },
                                  args);
            },
            true);
    }

private:
    H m_handler;
};

} // namespace detail

// One line of a module's command table: a group run's opening, or a command.
class CommandRow {
public:
    using Make = std::function<ConsoleObject*()>;

    CommandRow(const char* group, unsigned int access) : m_group(group), m_access(access) {}
    explicit CommandRow(Make make) : m_make(std::move(make)) {}

    bool isGroup() const { return !m_make; }
    const char* group() const { return m_group; }
    unsigned int access() const { return m_access; }
    // Builds the descriptor; the group defaults in force decide its names and access.
    ConsoleObject* make() const { return m_make(); }

private:
    const char* m_group = nullptr;
    unsigned int m_access = 0;
    Make m_make;
};

// Opens a run: the rows after it take this group's names and access.
inline CommandRow group(const char* name, unsigned int access)
{
    return CommandRow(name, access);
}

namespace detail {

template <class T>
struct IsDefaults : std::false_type {};
template <class... D>
struct IsDefaults<Defaults<D...>> : std::true_type {};

inline Defaults<> pickDefaults()
{
    return {};
}
template <class First, class... Rest>
auto pickDefaults(const First& first, const Rest&... rest)
{
    if constexpr (IsDefaults<First>::value)
        return first;
    else
        return pickDefaults(rest...);
}

template <class... Opt>
constexpr bool hasNoResult()
{
    return (std::is_same_v<Opt, NoResult> || ...);
}

template <int kind, Text text, class Obj, class B, class... Opt>
CommandRow propertyRow(const char* name, ObjectName objectName, const Target<Obj>& target, B binding)
{
    using Value = BindingValue<Obj, B>;
    static_assert(textNames<Value, text>(), "the type text does not name the bound C++ type");
    constexpr bool noRes = hasNoResult<Opt...>();
    return CommandRow([=] {
        return new PropertyCommand<Obj, Value, B>(kind, name, objectName, target, text.view(), binding, noRes);
    });
}

} // namespace detail

// Kind 1: read with no argument, written with one; its text is both the
// result and the argument type.
template <Text text, class Obj, class B, class... Opt>
CommandRow property(const char* name, ObjectName objectName, const Target<Obj>& target, B binding, Opt...)
{
    static_assert(detail::IsBinding<B>::value, "a property binds field(), accessors() or flagBit()");
    return detail::propertyRow<c_COTProperty, text, Obj, B, Opt...>(name, objectName, target, binding);
}

// Kind 2: read only; a bare getter will do.
template <Text text, class Obj, class B, class... Opt>
CommandRow readOnly(const char* name, ObjectName objectName, const Target<Obj>& target, B binding, Opt...)
{
    auto read = detail::asReadBinding(binding);
    return detail::propertyRow<c_COTReadOnlyProperty, text, Obj, decltype(read), Opt...>(name, objectName,
                                                                                           target, read);
}

// Kind 0: the callable takes the command's arguments in order (after the
// target, for a callable other than a member function). A "void" result text
// drops whatever the callable answers.
template <Text ret, Text... args, class Obj, class F, class... Opt>
CommandRow method(const char* name, ObjectName objectName, const Target<Obj>& target, F fn, Opt... options)
{
    using Sig = detail::BoundSignature<Obj, F>;
    using Args = typename Sig::Args;
    constexpr bool discard = ret.view() == "void";
    using R = std::conditional_t<discard, void, std::decay_t<typename Sig::Ret>>;
    static_assert(discard || detail::textNames<R, ret>(), "the result text does not name the bound C++ type");
    static_assert(detail::argTextsMatch<Args, args...>(), "the argument texts do not name the bound C++ types");
    using D = decltype(detail::pickDefaults(options...));
    D given = detail::pickDefaults(options...);
    constexpr int count = static_cast<int>(std::tuple_size_v<Args>);
    constexpr int minArgs = count - static_cast<int>(std::tuple_size_v<decltype(D::values)>);
    constexpr bool noRes = detail::hasNoResult<Opt...>();
    return CommandRow([=] {
        return new detail::MethodCommand<Obj, F, R, Args, D>(fn, given, noRes, target, c_COTMethod, name,
                                                             objectName, target.name, ret.view(),
                                                             std::initializer_list<std::string_view>{args.view()...},
                                                             minArgs, count);
    });
}

// Kind 0 where the count picks the operation: the handler takes the target
// (unless there is none), the count and every argument, and answers
// std::optional of the result (none leaves has-result clear), or nothing for "void".
template <Text ret, Text... args, class Obj, class H>
CommandRow custom(const char* name, ObjectName objectName, const Target<Obj>& target, int minArgs, H handler)
{
    using Sig = detail::BoundSignature<Obj, H>;
    using Args = typename detail::DropFirst<true, typename Sig::Args>::Type;
    using Ret = typename Sig::Ret;
    using R = typename detail::OptionalValue<Ret>::Type;
    static_assert(std::is_void_v<Ret> ? ret.view() == "void" : detail::textNames<R, ret>(),
                  "the result text does not name the handler's optional result");
    static_assert(detail::argTextsMatch<Args, args...>(), "the argument texts do not name the bound C++ types");
    constexpr int count = static_cast<int>(std::tuple_size_v<Args>);
    return CommandRow([=] {
        return new detail::CustomCommand<Obj, H, R, Args>(handler, target, c_COTMethod, name, objectName,
                                                          target.name, ret.view(),
                                                          std::initializer_list<std::string_view>{args.view()...},
                                                          minArgs, count);
    });
}

} // namespace kelv::sarn::cmd
