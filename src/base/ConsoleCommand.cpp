/*
 * Holds the non-template half of the generated commands: filling in a descriptor's argument and
 * result metadata, and running methods whose types are reached only through function pointers. A
 * method keeps one block of raw bytes for its argument slots and result holder, laid out once at
 * construction. Text conversion fills a slot and records its address in m_args; execution then
 * fetches the target, gathers one source pointer per argument and hands them to the binding's
 * invoke. The result stays in the holder, where it can later be turned into text.
 */
#include "base/ConsoleCommand.h"

namespace kelv::sarn::cmd::detail {

CommandDescriptorBase::CommandDescriptorBase(int kind, const char* name, ObjectName objectName,
                                             const AnyTarget& target, std::string_view returnType,
                                             std::initializer_list<std::string_view> argTypes, int minArgs,
                                             int maxArgs)
    : m_targetName(target.name ? target.name : ""), m_target(target)
{
    m_type = kind;
    m_isDynamic = objectName == Dynamic;
    m_functionName = name ? name : "";
    m_minNoArgs = minArgs;
    m_maxNoArgs = maxArgs;
    m_returnType = std::string(returnType);
    int i = 0;
    for (std::string_view type : argTypes) {
        if (i == c_maxConsoleArgs)
            break;
        m_argTypes[i] = std::string(type);
        // 0 marks text arguments, which are used as given without conversion into a slot.
        m_argFromString[i] = type == "std::string" ? 0 : -1;
        ++i;
    }
}

bool CommandDescriptorBase::isObjectActive()
{
    if (m_target.active)
        return m_target.active();
    return !m_target.resolve || m_target.resolve(m_target.resolver) != nullptr;
}

// The answer refers either to the caller's text or to scratch, so both must outlive its use.
const std::string& CommandDescriptorBase::flagText(int position, const std::string& text,
                                                   std::string& scratch) const
{
    if (!m_anyIntegerIsTrue || position < 1 || position > c_maxConsoleArgs || m_argTypes[position - 1] != "bool")
        return text;
    // Digits after an optional sign, blanks around them; anything else stays
    // for the common rule.
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos)
        return text;
    if (text[at] == '-' || text[at] == '+')
        ++at;
    const std::size_t digits = at;
    bool nonZero = false;
    // Only digits are inspected and no number is built, so length cannot overflow: "-20" becomes
    // "1", while "00" is left as it is.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        nonZero |= text[at++] != '0';
    if (at == digits || !nonZero || text.find_first_not_of(" \t\r\n", at) != std::string::npos)
        return text;
    // One character filled in: a copy from a literal trips a false overlap
    // warning of the optimiser.
    scratch.assign(1, '1');
    return scratch;
}

namespace {

std::size_t alignUp(std::size_t offset, std::size_t align)
{
    // Rounds up to a multiple of align, which must not be zero: offset 5 with align 4 gives (5 +
    // 3) / 4 * 4 = 8.
    return (offset + align - 1) / align * align;
}

} // namespace

MethodCommand::MethodCommand(const char* name, ObjectName objectName, const AnyTarget& target,
                             std::string_view returnType, std::initializer_list<std::string_view> argTypes,
                             int minArgs, Binding binding)
    : CommandDescriptorBase(c_COTMethod, name, objectName, target, returnType, argTypes, minArgs, binding.count),
      m_binding(std::move(binding))
{
    // Each slot starts at its type's alignment after the previous one: sizes 1 and 8, each aligned
    // to its size, get offsets 0 and 8, and end becomes 16.
    std::size_t end = 0;
    for (int i = 0; i < m_binding.count; ++i) {
        const ValueType& type = *m_binding.args[i];
        m_offsets[i] = alignUp(end, type.align);
        end = m_offsets[i] + type.size;
    }
    if (m_binding.result) {
        m_resultOffset = alignUp(end, m_binding.result->align);
        end = m_resultOffset + m_binding.result->size;
    }
    // new[] gives storage aligned for every type of fundamental alignment.
    m_storage.reset(new unsigned char[end > 0 ? end : 1]);
    // Reading assigns to a slot, so each must hold a live object before the first conversion.
    for (int i = 0; i < m_binding.count; ++i)
        m_binding.args[i]->create(slot(i));
    if (m_binding.result)
        m_binding.result->create(result());
}

MethodCommand::~MethodCommand()
{
    // The byte array runs no destructors of its own, so the values are destroyed here, in reverse
    // order, before m_storage frees them.
    if (m_binding.result)
        m_binding.result->destroy(result());
    for (int i = m_binding.count; i-- > 0;)
        m_binding.args[i]->destroy(slot(i));
}

bool MethodCommand::setArgFromString(int position, const std::string& text)
{
    const int i = position - 1;
    // A position without a slot is ignored and does not count as a failed conversion.
    if (i < 0 || i >= m_binding.count)
        return true;
    std::string scratch;
    if (!m_binding.args[i]->read(flagText(position, text, scratch), slot(i)))
        return false;
    m_args[i] = slot(i);
    return true;
}

void* MethodCommand::executeObjectMethod()
{
    const int count = m_noArgs;
    void* target = nullptr;
    if (count < m_minNoArgs || count > m_maxNoArgs || !fetch(target))
        return nullptr;
    // Where each given argument is: the caller's text or the slot it was read
    // into; the arguments not given have none.
    const void* from[c_maxConsoleArgs];
    // With count 1 of 3 arguments, only from[0] is set; invoke value-initialises the other two
    // before defaults are filled.
    for (int i = 0; i < m_binding.count; ++i)
        from[i] = i >= count ? nullptr : m_args[i] ? m_args[i] : slot(i);
    const bool produced = m_binding.invoke(m_binding, target, count, m_binding.result ? result() : nullptr, from);
    // With noResult the callable has still run; only its answer goes unreported.
    if (produced && !m_binding.noResult) {
        m_hasReturnValue = true;
        return result();
    }
    m_hasReturnValue = false;
    return nullptr;
}

std::string MethodCommand::getReturnValueAsString()
{
    // A "void" method has no holder, so its result type is checked before anything is written as
    // text.
    return m_hasReturnValue && m_binding.result ? m_binding.result->write(result()) : std::string();
}

} // namespace kelv::sarn::cmd::detail
