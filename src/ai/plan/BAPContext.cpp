/*
 * Plan values travel between statements through variables that operators read and write in place
 * by raw pointer. An addition stores its sum in its result variable, so a comparison that runs its
 * expressions first reads fresh values. A shared condition keeps its last answer in a
 * reference-counted block, which copies read without evaluating anything.
 */
#include "ai/plan/BAPContext.h"

#include <cmath>

#include "ai/knowledge/Weapon.h"

namespace kelv::vh::ai {

VH_AI_POOL_TEMPLATE(BAPVariable, 64)

void holdWeapon(Weapon* weapon)
{
    if (weapon)
        weapon->addRef();
}

// Releases what the variable holds at its end, so a weapon variable must keep the pointer it was
// made with.
void dropWeapon(Weapon* weapon)
{
    if (weapon)
        weapon->release();
}

template class BAPVariable<bool>;
template class BAPVariable<int>;
template class BAPVariable<unsigned int>;
template class BAPVariable<float>;
template class BAPVariable<sarn::Vec3>;
template class BAPVariable<Weapon*>;

void BAPContext::clear()
{
    // Weapon variables drop their reference here; operators still pointing at a deleted variable
    // must not run again.
    for (BotScriptVariable* variable : m_variables)
        delete variable;
    m_variables.clear();
}

VH_AI_POOL(BAPOpAdd<int>, 64)

int BAPOpAdd<int>::evaluate()
{
    // Wraps like the two's complement sum it stands for.
    const int sum = static_cast<int>(static_cast<unsigned>(m_a->m_value) + static_cast<unsigned>(m_b->m_value));
    m_result->m_value = sum;
    return sum;
}

VH_AI_POOL_TEMPLATE(BAPConOpLessThan, 64)

template <class T>
bool BAPConOpLessThan<T>::evaluate(Bot*)
{
    // Each evaluation runs the expressions again: a counter at 2 that gains 1 is compared as 3.
    if (m_exprA)
        m_exprA->evaluate();
    if (m_exprB)
        m_exprB->evaluate();
    return m_varA->m_value < m_varB->m_value;
}

template class BAPConOpLessThan<float>;
template class BAPConOpLessThan<int>;

VH_AI_POOL(BAPConSharedCondition, 10)

BAPConSharedCondition::BAPConSharedCondition(BAPCondition* condition)
    : m_shared(new Shared{false, 1}), m_condition(condition)
{
    if (m_condition)
        m_condition->m_owner = this;
}

BAPConSharedCondition::BAPConSharedCondition(const BAPConSharedCondition& other)
    : BAPCondition(), m_shared(other.m_shared), m_condition(nullptr)
{
    ++m_shared->m_refCount;
}

BAPConSharedCondition::~BAPConSharedCondition()
{
    delete m_condition;
    // The block goes with its last holder, so copies may outlive the instance built around the
    // condition.
    if (--m_shared->m_refCount == 0)
        delete m_shared;
}

BAPConSharedCondition* BAPConSharedCondition::getNewSharedCondition() const
{
    auto* copy = new BAPConSharedCondition(*this);
    if (copy == nullptr)
        allocationFailed();
    return copy;
}

bool BAPConSharedCondition::evaluate(Bot* bot)
{
    if (m_condition)
        m_shared->m_value = m_condition->evaluate(bot);
    return m_shared->m_value;
}

} // namespace kelv::vh::ai
