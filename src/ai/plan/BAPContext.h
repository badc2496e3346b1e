#pragma once
// The values statements of one plan pass to each other: typed variables held
// by the bot's plan context, cleared before every new plan, the one
// expression (an integer sum), the less-than condition over variables, and a
// condition shared by several places of a plan.
#include <cstdlib>
#include <list>
#include <type_traits>

#include "ai/plan/BotScript.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class BAPContext;
class Weapon;

// A weapon variable holds a reference for the plan's life: the weapon's fire
// arm may go before the plan does.
void holdWeapon(Weapon* weapon);
void dropWeapon(Weapon* weapon);

class BotScriptVariable {
public:
    virtual ~BotScriptVariable() = default;
    BAPContext* m_context = nullptr;
};

// Holders keep a pointer and use m_value directly; the context owns it.
template <class T>
class BAPVariable final : public BotScriptVariable {
    VH_AI_POOLED
    explicit BAPVariable(T value) : m_value(value)
    {
        if constexpr (std::is_same_v<T, Weapon*>)
            holdWeapon(m_value);
    }
    ~BAPVariable() override
    {
        if constexpr (std::is_same_v<T, Weapon*>)
            dropWeapon(m_value);
        std::free(m_ownedBlock);
    }

    T m_value;
    // Null in every variable the system makes.
    void* m_ownedBlock = nullptr;
};

extern template class BAPVariable<bool>;
extern template class BAPVariable<int>;
extern template class BAPVariable<unsigned int>;
extern template class BAPVariable<float>;
extern template class BAPVariable<sarn::Vec3>;
extern template class BAPVariable<Weapon*>;

class BAPContext {
public:
    // Leaves listed variables alone: clear() deletes them.
    ~BAPContext() = default;

    // A variable of the context's plan with its first value, or null with
    // "AI::Allocation failed".
    template <class T>
    BAPVariable<T>* newVariable(T value)
    {
        auto* variable = new BAPVariable<T>(value);
        if (variable == nullptr) {
            allocationFailed();
            return nullptr;
        }
        variable->m_context = this;
        m_variables.push_back(variable);
        return variable;
    }
    void clear();

    std::list<BotScriptVariable*> m_variables;
};

class BAPExpression {
public:
    virtual ~BAPExpression() = default;
    // Computes the result into the result variable and answers it.
    virtual int evaluate() = 0;
    virtual BotScriptVariable* getResultVariable() const = 0;
};

template <class T>
class BAPOpAdd;

// result = a + b; the result may be an operand too (a counter).
template <>
class BAPOpAdd<int> final : public BAPExpression {
    VH_AI_POOLED
    BAPOpAdd(BAPVariable<int>* result, BAPVariable<int>* a, BAPVariable<int>* b) : m_result(result), m_a(a), m_b(b) {}
    int evaluate() override;
    BotScriptVariable* getResultVariable() const override { return m_result; }

    BAPVariable<int>* m_result;
    BAPVariable<int>* m_a;
    BAPVariable<int>* m_b;
};

// a < b after both expressions have run; not a number is never less. Owns
// its expressions, not its variables.
template <class T>
class BAPConOpLessThan final : public BAPCondition {
    VH_AI_POOLED
    BAPConOpLessThan(BAPVariable<T>* a, BAPVariable<T>* b) : m_varA(a), m_varB(b) {}
    ~BAPConOpLessThan() override
    {
        delete m_exprA;
        delete m_exprB;
    }
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTOpLessThan; }

    BAPExpression* m_exprA = nullptr;
    BAPVariable<T>* m_varA;
    BAPExpression* m_exprB = nullptr;
    BAPVariable<T>* m_varB;
};

extern template class BAPConOpLessThan<float>;
extern template class BAPConOpLessThan<int>;

// One test used in several places: the instance built around the condition
// evaluates it, its copies answer what it found last (false before).
class BAPConSharedCondition final : public BAPCondition {
    VH_AI_POOLED
    explicit BAPConSharedCondition(BAPCondition* condition);
    BAPConSharedCondition(const BAPConSharedCondition& other);
    BAPConSharedCondition& operator=(const BAPConSharedCondition&) = delete;
    ~BAPConSharedCondition() override;

    // A copy from the pool, or null with "AI::Allocation failed".
    BAPConSharedCondition* getNewSharedCondition() const;
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTSharedCondition; }

    struct Shared {
        bool m_value;
        int m_refCount;
    };
    Shared* m_shared;
    BAPCondition* m_condition; // only in the instance built around it
};

} // namespace kelv::vh::ai
