#pragma once
// Building one plan tree from pooled parts: a part that cannot be made is
// remembered, so the builder drops the whole tree instead of running a part
// of it. Every helper frees what it was handed when it cannot use it.
#include <initializer_list>
#include <utility>

#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPContext.h"
#include "ai/plan/BAPFlow.h"
#include "ai/plangen/PlanFrame.h"

namespace kelv::vh::ai::planframe {

// Builds one tree: remembers whether any part could not be made, so the
// caller drops the whole tree instead of running a part of it.
struct Builder {
    int id;
    bool failed = false;

    template <class T, class... A>
    T* make(A&&... arguments)
    {
        T* made = planframe::make<T>(std::forward<A>(arguments)...);
        if (made == nullptr)
            failed = true;
        return made;
    }
    BAPConSharedCondition* copy(BAPConSharedCondition* shared)
    {
        BAPConSharedCondition* c = shared ? shared->getNewSharedCondition() : nullptr;
        if (c == nullptr)
            failed = true;
        return c;
    }
    // Absent members are left out.
    template <class Op>
    Op* conditions(std::initializer_list<BAPCondition*> members)
    {
        auto* op = make<Op>();
        for (BAPCondition* c : members)
            if (c == nullptr)
                continue;
            else if (op)
                op->addCondition(c);
            else
                delete c;
        return op;
    }
    BAPCondition* negate(BAPCondition* c)
    {
        if (c == nullptr) {
            failed = true;
            return nullptr;
        }
        auto* n = make<BAPConNot>(c);
        if (n == nullptr)
            delete c;
        return n;
    }
    template <class Combiner, class... A>
    Combiner* group(std::initializer_list<BAPStatement*> children, A... arguments)
    {
        auto* c = make<Combiner>(id, arguments...);
        for (BAPStatement* s : children)
            if (s == nullptr)
                continue;
            else if (c)
                c->addStatement(s);
            else
                delete s;
        return c;
    }
    BAPStatement* iff(BAPCondition* c, BAPStatement* then, BAPStatement* otherwise, bool reevaluate)
    {
        if (c == nullptr) {
            failed = true;
            delete then;
            delete otherwise;
            return nullptr;
        }
        auto* s = make<BAPFlowCIf>(c, then, otherwise, id, reevaluate);
        if (s == nullptr) {
            delete c;
            delete then;
            delete otherwise;
        }
        return s;
    }
};

} // namespace kelv::vh::ai::planframe
