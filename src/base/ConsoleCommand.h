#pragma once
// Declarative console commands: a module writes one row per command and these
// templates build the descriptor. See ConsoleCommandList.h for the table form.
//
// A row's callable is stored with its type forgotten: a captureless lambda
// becomes a plain function pointer, and the descriptor class is made per
// signature (result and argument types), never per row, so a table of
// hundreds of lambda rows compiles about as fast as one of member functions.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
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

namespace detail {

// A captureless lambda as its function pointer, so that rows of one signature
// share every template made from it; anything else as it is.
template <class F>
auto plain(F f)
{
    if constexpr (std::is_class_v<F> && requires { +f; })
        return +f;
    else
        return f;
}

template <class F>
using Plain = decltype(plain(std::declval<F>()));

} // namespace detail

// ---- bindings --------------------------------------------------------------

// A field: a member pointer, a pointer to a global or class static, or a
// callable giving a reference (for a nested field or one component).
template <class P>
struct Field {
    P p;
};
template <class P>
Field<detail::Plain<P>> field(P p)
{
    return {detail::plain(p)};
}

// Any two callables; the getter's result type is the property's type.
template <class G, class S>
struct Accessors {
    G get;
    S set;
};
template <class G, class S>
Accessors<detail::Plain<G>, detail::Plain<S>> accessors(G get, S set)
{
    return {detail::plain(get), detail::plain(set)};
}

// One bit of a flag word, written back through the owner's own setter.
template <class G, class S, class B>
struct FlagBit {
    G get;
    S set;
    B bit;
};
template <class G, class S, class B>
FlagBit<detail::Plain<G>, detail::Plain<S>, B> flagBit(G get, S set, B bit)
{
    return {detail::plain(get), detail::plain(set), bit};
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
Defaults<detail::Plain<std::decay_t<D>>...> defaults(D&&... values)
{
    return {{detail::plain<std::decay_t<D>>(std::forward<D>(values))...}};
}

namespace detail {

// ---- type-erased pieces of a row --------------------------------------------------

// A callable, binding or set of defaults with its type forgotten: small
// trivially copyable ones (function and member pointers) in place, the rest
// on the heap. Only code that knows the type reads it back.
class Stored {
public:
    Stored() = default;
    template <class F>
    explicit Stored(F f)
    {
        if constexpr (inPlace<F>) {
            ::new (static_cast<void*>(m_local)) F(f);
        } else {
            m_heap = new F(std::move(f));
            m_destroy = [](void* p) { delete static_cast<F*>(p); };
        }
    }
    Stored(Stored&& other) noexcept : m_heap(other.m_heap), m_destroy(other.m_destroy)
    {
        std::memcpy(m_local, other.m_local, sizeof m_local);
        other.m_heap = nullptr;
        other.m_destroy = nullptr;
    }
    Stored& operator=(Stored&& other) noexcept
    {
        if (this != &other) {
            if (m_destroy)
                m_destroy(m_heap);
            std::memcpy(m_local, other.m_local, sizeof m_local);
            m_heap = other.m_heap;
            m_destroy = other.m_destroy;
            other.m_heap = nullptr;
            other.m_destroy = nullptr;
        }
        return *this;
    }
    Stored(const Stored&) = delete;
    Stored& operator=(const Stored&) = delete;
    ~Stored()
    {
        if (m_destroy)
            m_destroy(m_heap);
    }

    template <class F>
    const F& as() const
    {
        if constexpr (inPlace<F>)
            return *std::launder(reinterpret_cast<const F*>(m_local));
        else
            return *static_cast<const F*>(m_heap);
    }

private:
    static constexpr std::size_t c_local = 2 * sizeof(void*);
    template <class F>
    static constexpr bool inPlace = sizeof(F) <= c_local && alignof(F) <= alignof(std::max_align_t) &&
                                    std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>;

    alignas(std::max_align_t) unsigned char m_local[c_local] = {};
    void* m_heap = nullptr;
    void (*m_destroy)(void*) = nullptr;
};

// A target with its type forgotten: the resolver kept as a plain function
// pointer and called back as the type it was.
struct AnyTarget {
    const char* name = "";
    bool (*active)() = nullptr;
    void (*resolver)() = nullptr;
    void* (*resolve)(void (*)()) = nullptr; // null: the command has no target
};

template <class Obj>
void* resolveAs(void (*resolver)())
{
    return resolver ? static_cast<void*>(reinterpret_cast<Obj* (*)()>(resolver)()) : nullptr;
}

template <class Obj>
AnyTarget anyTarget(const Target<Obj>& target)
{
    if constexpr (std::is_void_v<Obj>)
        return {target.name, target.active, nullptr, nullptr};
    else
        return {target.name, target.active, reinterpret_cast<void (*)()>(target.resolve), &resolveAs<Obj>};
}

// ---- the non-template part of every generated descriptor ----------------------

class CommandDescriptorBase : public ConsoleObjectBaseImpl {
public:
    const std::string& getTargetName() const { return m_targetName; }

    // True the first time only: the one list that may own the descriptor.
    bool claim() { return !std::exchange(m_claimed, true); }

    // A module whose "bool" arguments take any integer, non-zero as true,
    // where the common rule reads only 0 and 1.
    void setAnyIntegerIsTrue(bool on) { m_anyIntegerIsTrue = on; }

protected:
    CommandDescriptorBase(int kind, const char* name, ObjectName objectName, const AnyTarget& target,
                          std::string_view returnType, std::initializer_list<std::string_view> argTypes,
                          int minArgs, int maxArgs);

    bool isObjectActive() override;

    // The target fetched again for this call (null for a command without
    // one); false when it is gone.
    bool fetch(void*& target) const
    {
        target = m_target.resolve ? m_target.resolve(m_target.resolver) : nullptr;
        return target || !m_target.resolve;
    }

    // Value of argument I (0-based) for this call: what execute pointed at, or
    // the slot when nothing was.
    template <class T>
    const T& argument(int i, const T& slot) const
    {
        return m_args[i] ? *static_cast<const T*>(m_args[i]) : slot;
    }

    // The text argument POSITION (1-based) is read from: "1" for a non-zero
    // integer given to a "bool" of a module that wants it so.
    const std::string& flagText(int position, const std::string& text, std::string& scratch) const;

    std::string m_targetName;
    AnyTarget m_target;
    bool m_claimed = false;
    bool m_anyIntegerIsTrue = false;
};

// Calls f on the target (as its first argument, or as the object of a member
// pointer) or, without a target, alone. Plain calls rather than std::invoke:
// every row compiles this, and the library's machinery costs compile time.
template <class Obj, class F, class... A>
decltype(auto) callOn([[maybe_unused]] Obj* target, const F& f, A&&... args)
{
    if constexpr (std::is_void_v<Obj>)
        return f(std::forward<A>(args)...);
    else if constexpr (std::is_member_function_pointer_v<F>)
        return (target->*f)(std::forward<A>(args)...);
    else if constexpr (std::is_member_object_pointer_v<F>)
        return (target->*f);
    else
        return f(*target, std::forward<A>(args)...);
}

template <class Obj, class P>
decltype(auto) fieldRef(Obj* target, const P& p)
{
    if constexpr (std::is_pointer_v<P> && !std::is_function_v<std::remove_pointer_t<P>>)
        return (*p);
    else
        return callOn(target, p);
}

template <class Obj, class P>
decltype(auto) bindingGet(Obj* target, const Field<P>& b)
{
    return fieldRef(target, b.p);
}
template <class Obj, class P, class T>
void bindingSet(Obj* target, const Field<P>& b, const T& value)
{
    fieldRef(target, b.p) = value;
}

template <class Obj, class G, class S>
decltype(auto) bindingGet(Obj* target, const Accessors<G, S>& b)
{
    return callOn(target, b.get);
}
template <class Obj, class G, class S, class T>
void bindingSet(Obj* target, const Accessors<G, S>& b, const T& value)
{
    callOn(target, b.set, value);
}

template <class Obj, class G, class S, class B>
bool bindingGet(Obj* target, const FlagBit<G, S, B>& b)
{
    return (callOn(target, b.get) & b.bit) != 0;
}
template <class Obj, class G, class S, class B>
void bindingSet(Obj* target, const FlagBit<G, S, B>& b, const bool& on)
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
decltype(auto) bindingGet(Obj* target, const Getter<G>& b)
{
    return callOn(target, b.get);
}

template <class Obj, class B>
using BindingValue = std::decay_t<decltype(bindingGet(std::declval<Obj*>(), std::declval<const B&>()))>;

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
        return Getter<Plain<B>>{plain(b)};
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

// ---- value types ----------------------------------------------------------------------

// What a command does with one argument or result type, made once per type
// and shared by every signature that uses it. Arguments read, results write:
// a type whose codec only reads can still be an argument.
struct ValueType {
    std::size_t size;
    std::size_t align;
    void (*create)(void* at); // value-initialised
    void (*destroy)(void* at);
    bool (*read)(const std::string& text, void* slot); // false: the text does not convert
    std::string (*write)(const void* value);
};

// Each call converts into a slot set afresh, so nothing of an earlier call,
// on this target or another, stands in for what this text does not give.
template <class T>
bool readFresh(const std::string& text, T& slot)
{
    slot = T{};
    return consoleCodecRead(text, slot);
}

template <class T>
struct ValueOps {
    static_assert(alignof(T) <= alignof(std::max_align_t), "an over-aligned command value");
    static void create(void* at) { ::new (at) T{}; }
    static void destroy(void* at) { static_cast<T*>(at)->~T(); }
    static bool read(const std::string& text, void* slot) { return readFresh(text, *static_cast<T*>(slot)); }
    static std::string write(const void* value) { return ConsoleCodec<T>::write(*static_cast<const T*>(value)); }
};

template <class T>
inline constexpr ValueType argumentType{sizeof(T), alignof(T), &ValueOps<T>::create, &ValueOps<T>::destroy,
                                        &ValueOps<T>::read, nullptr};
template <class T>
inline constexpr ValueType resultType{sizeof(T), alignof(T), &ValueOps<T>::create, &ValueOps<T>::destroy, nullptr,
                                      &ValueOps<T>::write};

// ---- properties -------------------------------------------------------------------

template <class T>
class PropertyCommand final : public CommandDescriptorBase {
public:
    using Read = T (*)(const Stored& binding, void* target);
    using Write = void (*)(const Stored& binding, void* target, const T& value);

    // A null write makes the property read-only.
    PropertyCommand(const char* name, ObjectName objectName, const AnyTarget& target, std::string_view text,
                    Stored binding, Read read, Write write, bool noResult)
        : CommandDescriptorBase(write ? c_COTProperty : c_COTReadOnlyProperty, name, objectName, target, text,
                                write ? std::initializer_list<std::string_view>{text}
                                      : std::initializer_list<std::string_view>{},
                                0, write ? 1 : 0),
          m_binding(std::move(binding)), m_read(read), m_write(write), m_noResult(noResult)
    {
    }

    bool setArgFromString(int position, const std::string& text) override
    {
        if (position != 1 || m_type == c_COTReadOnlyProperty)
            return true;
        std::string scratch;
        if (!readFresh(flagText(position, text, scratch), m_slot))
            return false;
        m_args[0] = &m_slot;
        return true;
    }

    void* executeObjectMethod() override
    {
        const int count = m_noArgs;
        const bool read = count == 0 && m_type != c_COTWriteOnlyProperty;
        const bool write = count == 1 && m_type != c_COTReadOnlyProperty;
        void* target = nullptr;
        if (!(read || write) || !fetch(target))
            return nullptr;
        if (read) {
            // The holder is written after the getter returns.
            T value = m_read(m_binding, target);
            if (!m_noResult) {
                m_result = std::move(value);
                m_hasReturnValue = true;
                return &m_result;
            }
        } else {
            const T value = argument(0, m_slot);
            m_write(m_binding, target, value);
        }
        m_hasReturnValue = false;
        return nullptr;
    }

    std::string getReturnValueAsString() override
    {
        return m_hasReturnValue ? ConsoleCodec<T>::write(m_result) : std::string();
    }

private:
    Stored m_binding;
    Read m_read;
    Write m_write;
    T m_slot{};
    T m_result{};
    bool m_noResult;
};

template <class Obj, class B, class T>
T readBinding(const Stored& binding, void* target)
{
    return T(bindingGet(static_cast<Obj*>(target), binding.as<B>()));
}

template <class Obj, class B, class T>
void writeBinding(const Stored& binding, void* target, const T& value)
{
    bindingSet(static_cast<Obj*>(target), binding.as<B>(), value);
}

// ---- methods ----------------------------------------------------------------------

// One class for every method and custom handler: the argument slots and the
// result holder are laid out from the value types, and the bound callable is
// reached through one small function made per signature. Argument slots are
// kept for the life of the command and shared by its calls; each call works on
// copies, so a nested call of the same command cannot change the arguments of
// the one that runs it, and the holder is written only after the call returns.
class MethodCommand final : public CommandDescriptorBase {
public:
    struct Binding;
    // Copies the call's arguments (each from its source, value-initialised
    // where it has none), fills the defaults, runs the callable and answers
    // whether it gave a result, written to *result.
    using Invoke = bool (*)(const Binding& binding, void* target, int count, void* result, const void* const* from);
    // Fills the optional trailing arguments that a call did not give.
    using Fill = void (*)(const Stored& defaults, void* target, int count, void* const* args);

    struct Binding {
        const ValueType* result; // null for "void"
        const ValueType* const* args;
        int count;
        Stored fn;
        Invoke invoke;
        Stored defaults;
        Fill fill; // null without defaults
        bool noResult;
    };

    MethodCommand(const char* name, ObjectName objectName, const AnyTarget& target, std::string_view returnType,
                  std::initializer_list<std::string_view> argTypes, int minArgs, Binding binding);
    ~MethodCommand() override;
    MethodCommand(const MethodCommand&) = delete;
    MethodCommand& operator=(const MethodCommand&) = delete;

    bool setArgFromString(int position, const std::string& text) override;
    void* executeObjectMethod() override;
    std::string getReturnValueAsString() override;

private:
    void* slot(int i) const { return m_storage.get() + m_offsets[i]; }
    void* result() const { return m_storage.get() + m_resultOffset; }

    Binding m_binding;
    std::size_t m_offsets[c_maxConsoleArgs] = {};
    std::size_t m_resultOffset = 0;
    std::unique_ptr<unsigned char[]> m_storage; // the slots, then the holder
};

template <class T>
struct OptionalValue {
    using Type = void;
};
template <class T>
struct OptionalValue<std::optional<T>> {
    using Type = T;
};

template <class T>
inline constexpr bool isOptional = false;
template <class T>
inline constexpr bool isOptional<std::optional<T>> = true;

template <class Obj, class D>
constexpr bool invocableOnTarget()
{
    if constexpr (std::is_void_v<Obj>)
        return false;
    else
        return std::is_invocable_v<const D&, Obj&>;
}

template <class Obj, class D, class T>
T defaultValue([[maybe_unused]] Obj* target, const D& provider)
{
    if constexpr (std::is_invocable_v<const D&>)
        return T(provider());
    else if constexpr (invocableOnTarget<Obj, D>())
        return T(provider(*target));
    else
        return T(provider);
}

// A call's copy of one argument, lighter to compile than a std::tuple.
template <std::size_t I, class T>
struct Slot {
    T value;
};
template <class Seq, class... A>
struct SlotsOf;
template <std::size_t... I, class... A>
struct SlotsOf<std::index_sequence<I...>, A...> : Slot<I, A>... {};

template <std::size_t I, class T>
T& slot(Slot<I, T>& s)
{
    return s.value;
}

template <class T>
T copyOf(const void* from)
{
    return from ? *static_cast<const T*>(from) : T{};
}

// The per-signature part of a method: the call of the bound callable on
// copies of the arguments as their types, and the filling of defaults.
template <class Args, class Seq = std::make_index_sequence<std::tuple_size_v<Args>>>
struct Signature;
template <class... A, std::size_t... I>
struct Signature<std::tuple<A...>, std::index_sequence<I...>> {
    static constexpr const ValueType* types[] = {&argumentType<A>..., nullptr};

    // R is void where the row's result text is "void": what the callable
    // answers is dropped. A handler that answers std::optional gives a result
    // only when it holds one.
    template <class Obj, class F, bool withCount, class R>
    static bool invoke(const MethodCommand::Binding& binding, void* target, [[maybe_unused]] int count,
                       [[maybe_unused]] void* result, [[maybe_unused]] const void* const* from)
    {
        SlotsOf<std::index_sequence<I...>, A...> args{{copyOf<A>(from[I])}...};
        if (binding.fill) {
            void* at[] = {&slot<I>(args)..., nullptr};
            binding.fill(binding.defaults, target, count, at);
        }
        const F& fn = binding.fn.as<F>();
        Obj* on = static_cast<Obj*>(target);
        auto call = [&]() -> decltype(auto) {
            if constexpr (withCount)
                return callOn(on, fn, count, slot<I>(args)...);
            else
                return callOn(on, fn, slot<I>(args)...);
        };
        if constexpr (std::is_void_v<R>) {
            call();
            return false;
        } else if constexpr (isOptional<std::decay_t<decltype(call())>>) {
            auto answer = call();
            if (!answer)
                return false;
            *static_cast<R*>(result) = std::move(*answer);
            return true;
        } else {
            *static_cast<R*>(result) = call();
            return true;
        }
    }

    template <class Obj, class D>
    static void fill(const Stored& stored, void* target, int count, void* const* args)
    {
        const auto& values = stored.as<D>().values;
        using Values = std::decay_t<decltype(values)>;
        using Types = std::tuple<A...>;
        constexpr std::size_t first = sizeof...(A) - std::tuple_size_v<Values>;
        Obj* on = static_cast<Obj*>(target);
        [&]<std::size_t... J>(std::index_sequence<J...>) {
            ((static_cast<int>(first + J) >= count
                  ? void(*static_cast<std::tuple_element_t<first + J, Types>*>(args[first + J]) =
                             defaultValue<Obj, std::tuple_element_t<J, Values>, std::tuple_element_t<first + J, Types>>(
                                 on, std::get<J>(values)))
                  : void()),
             ...);
        }(std::make_index_sequence<std::tuple_size_v<Values>>{});
    }
};

template <class R>
constexpr const ValueType* resultTypeOf()
{
    if constexpr (std::is_void_v<R>)
        return nullptr;
    else
        return &resultType<R>;
}

} // namespace detail

// One line of a module's command table: a group run's opening, or a command.
// The command's descriptor goes to the list that the row is written in.
class CommandRow {
public:
    CommandRow(const char* group, unsigned int access) : m_group(group), m_access(access) {}
    explicit CommandRow(detail::CommandDescriptorBase* command) : m_command(command) {}

    bool isGroup() const { return !m_command; }
    const char* group() const { return m_group; }
    unsigned int access() const { return m_access; }
    // The descriptor; the list that takes it gives its names and access.
    detail::CommandDescriptorBase* command() const { return m_command; }

private:
    const char* m_group = nullptr;
    unsigned int m_access = 0;
    // A plain pointer keeps rows trivial to destroy, which saves the compiler
    // a clean-up path per row of a table.
    detail::CommandDescriptorBase* m_command = nullptr;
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

template <Text text, bool writable, class Obj, class B>
CommandRow propertyRow(const char* name, ObjectName objectName, const Target<Obj>& target, B binding,
                       bool noResult)
{
    using Value = BindingValue<Obj, B>;
    static_assert(textNames<Value, text>(), "the type text does not name the bound C++ type");
    typename PropertyCommand<Value>::Write write = nullptr;
    if constexpr (writable)
        write = &writeBinding<Obj, B, Value>;
    return CommandRow(new PropertyCommand<Value>(name, objectName, anyTarget(target), text.view(), Stored(binding),
                                                 &readBinding<Obj, B, Value>, write, noResult));
}

// Shared by every row of one target type, callable type and texts: the
// per-row templates below only turn a lambda into its function pointer.
template <Text ret, Text... args, class Obj, class F, class D>
CommandRow methodRow(const char* name, ObjectName objectName, const Target<Obj>& target, F fn, D given,
                     bool noResult)
{
    using Sig = BoundSignature<Obj, F>;
    using Args = typename Sig::Args;
    constexpr bool discard = ret.view() == "void";
    using R = std::conditional_t<discard, void, std::decay_t<typename Sig::Ret>>;
    static_assert(discard || textNames<R, ret>(), "the result text does not name the bound C++ type");
    static_assert(argTextsMatch<Args, args...>(), "the argument texts do not name the bound C++ types");
    constexpr int count = static_cast<int>(std::tuple_size_v<Args>);
    static_assert(count <= c_maxConsoleArgs, "a command takes at most 10 arguments");
    constexpr int optional = static_cast<int>(std::tuple_size_v<decltype(D::values)>);
    static_assert(optional <= count, "more defaults than arguments");
    using S = Signature<Args>;
    MethodCommand::Binding binding{resultTypeOf<R>(), S::types, count, Stored(fn), &S::template invoke<Obj, F, false, R>,
                                   Stored(), nullptr, noResult};
    if constexpr (optional > 0) {
        binding.defaults = Stored(std::move(given));
        binding.fill = &S::template fill<Obj, D>;
    }
    return CommandRow(new MethodCommand(name, objectName, anyTarget(target), ret.view(), {args.view()...},
                                        count - optional, std::move(binding)));
}

template <Text ret, Text... args, class Obj, class H>
CommandRow customRow(const char* name, ObjectName objectName, const Target<Obj>& target, int minArgs, H handler)
{
    using Sig = BoundSignature<Obj, H>;
    using Args = typename DropFirst<true, typename Sig::Args>::Type;
    using Ret = typename Sig::Ret;
    using R = typename OptionalValue<Ret>::Type;
    static_assert(std::is_void_v<Ret> ? ret.view() == "void" : textNames<R, ret>(),
                  "the result text does not name the handler's optional result");
    static_assert(argTextsMatch<Args, args...>(), "the argument texts do not name the bound C++ types");
    constexpr int count = static_cast<int>(std::tuple_size_v<Args>);
    static_assert(count <= c_maxConsoleArgs, "a command takes at most 10 arguments");
    using S = Signature<Args>;
    return CommandRow(new MethodCommand(name, objectName, anyTarget(target), ret.view(), {args.view()...}, minArgs,
                                        {resultTypeOf<R>(), S::types, count, Stored(handler),
                                         &S::template invoke<Obj, H, true, R>, Stored(), nullptr, false}));
}

} // namespace detail

// Kind 1: read with no argument, written with one; its text is both the
// result and the argument type.
template <Text text, class Obj, class B, class... Opt>
CommandRow property(const char* name, ObjectName objectName, const Target<Obj>& target, B binding, Opt...)
{
    static_assert(detail::IsBinding<B>::value, "a property binds field(), accessors() or flagBit()");
    return detail::propertyRow<text, true>(name, objectName, target, binding, detail::hasNoResult<Opt...>());
}

// Kind 2: read only; a bare getter will do.
template <Text text, class Obj, class B, class... Opt>
CommandRow readOnly(const char* name, ObjectName objectName, const Target<Obj>& target, B binding, Opt...)
{
    return detail::propertyRow<text, false>(name, objectName, target, detail::asReadBinding(binding),
                                            detail::hasNoResult<Opt...>());
}

// Kind 0: the callable takes the command's arguments in order (after the
// target, for a callable other than a member function). A "void" result text
// drops whatever the callable answers.
template <Text ret, Text... args, class Obj, class F, class... Opt>
CommandRow method(const char* name, ObjectName objectName, const Target<Obj>& target, F fn, Opt... options)
{
    return detail::methodRow<ret, args...>(name, objectName, target, detail::plain(fn),
                                           detail::pickDefaults(options...), detail::hasNoResult<Opt...>());
}

// Kind 0 where the count picks the operation: the handler takes the target
// (unless there is none), the count and every argument, and answers
// std::optional of the result (none leaves has-result clear), or nothing for "void".
template <Text ret, Text... args, class Obj, class H>
CommandRow custom(const char* name, ObjectName objectName, const Target<Obj>& target, int minArgs, H handler)
{
    return detail::customRow<ret, args...>(name, objectName, target, minArgs, detail::plain(handler));
}

} // namespace kelv::sarn::cmd
