/*
 * Flattens a plan tree into a vector by walking it depth first, parents before their children, and
 * filters that vector by dynamic type. One recursive function knows the shapes of the nodes and
 * the others build on its result, so a new kind of node with children is added there.
 */
#pragma once
// Every statement of a plan tree, root first, through the members that hold
// children (combiners, if, while, the wrappers).
#include <vector>

#include "ai/plan/BAPFlow.h"
#include "ai/plan/BAPWrappers.h"

namespace vhtest {

inline void collectStatements(kelv::vh::ai::BAPStatement* s, std::vector<kelv::vh::ai::BAPStatement*>& out)
{
    using namespace kelv::vh::ai;
    if (s == nullptr)
        return;
    out.push_back(s);
    // Null children are passed on too, as the call returns at once for them.
    if (auto* c = dynamic_cast<BAPCombiner*>(s))
        for (BAPStatement* child : c->m_children)
            collectStatements(child, out);
    if (auto* i = dynamic_cast<BAPFlowCIf*>(s)) {
        collectStatements(i->m_trueStatement, out);
        collectStatements(i->m_falseStatement, out);
    }
    if (auto* w = dynamic_cast<BAPFlowCWhile*>(s))
        collectStatements(w->getLoopStatement(), out);
    if (auto* w = dynamic_cast<BAPInfoWrapper*>(s))
        collectStatements(w->m_statement, out);
    if (auto* w = dynamic_cast<BAPWrapperFinished*>(s))
        collectStatements(w->m_statement, out);
}

inline std::vector<kelv::vh::ai::BAPStatement*> statementsOf(kelv::vh::ai::BotScript* root)
{
    std::vector<kelv::vh::ai::BAPStatement*> out;
    // A null root, or one that is not a BAPStatement, casts to null and leaves the list empty.
    collectStatements(dynamic_cast<kelv::vh::ai::BAPStatement*>(root), out);
    return out;
}

// The statements of one class, root first.
template <class T>
std::vector<T*> statementsOfClass(kelv::vh::ai::BotScript* root)
{
    std::vector<T*> out;
    for (kelv::vh::ai::BAPStatement* s : statementsOf(root))
        if (auto* t = dynamic_cast<T*>(s))
            out.push_back(t);
    return out;
}

} // namespace vhtest
