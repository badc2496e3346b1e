/*
 * Turns a plan into a tree of printable nodes and flattens that tree into lists of texts, depths
 * and running marks. The constructor and update build the nodes by walking the statements; the
 * getters read only the nodes, so they show the plan as it was at the last update. All three
 * getters use the same walk, so entry i of each list describes the same line. The printer deletes
 * its nodes but not the statements.
 */
#include "ai/plan/PrettyPrinter.h"

#include <sstream>

#include "ai/core/AIStreamOperators.h"
#include "ai/plan/BAPActions.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPFlow.h"
#include "ai/plan/BAPWrappers.h"

namespace kelv::vh::ai {

namespace {

// Without the cast, the int from getId would print as a bare number.
std::string nameOf(BAPStatement* statement)
{
    std::ostringstream out;
    out << static_cast<BAPStatementType>(statement->getId());
    return out.str();
}

template <class Visit>
void preOrder(const PrettyPrinter::Node* node, Visit&& visit)
{
    if (!node)
        return;
    visit(*node);
    for (const PrettyPrinter::Node* c : node->m_children)
        preOrder(c, visit);
}

// Evaluates the condition while the tree is built, so the text holds the result of that moment. A
// null condition reads as "StrtF".
std::string triggerLine(const std::string& name, bool pressed, BAPCondition* start, Bot* bot)
{
    return name + " " + (pressed ? "Trig " : "NoTr ") + (start && start->evaluate(bot) ? "StrtT " : "StrtF ");
}

} // namespace

PrettyPrinter::PrettyPrinter(BAPStatement* root, Bot* bot) : m_root(root), m_bot(bot) { update(); }

PrettyPrinter::~PrettyPrinter() { destroyPrettyTree(m_tree); }

void PrettyPrinter::destroyPrettyTree(Node* node)
{
    if (!node)
        return;
    // Children go first, because their list lives in the node about to be deleted.
    for (Node* c : node->m_children)
        destroyPrettyTree(c);
    delete node;
}

void PrettyPrinter::update()
{
    destroyPrettyTree(m_tree);
    m_tree = new Node;
    m_tree->m_statement = m_root;
    // The root counts as running, and the mark passes down from here: a node can only be running
    // if its parent is.
    m_tree->m_specialInfo = PSIRunning;
    prettyPrintScriptNode(m_tree);
}

// A null statement still gets a node, so an empty slot in the plan shows as a line without text.
PrettyPrinter::Node* PrettyPrinter::child(Node* parent, BAPStatement* statement, int depth, bool running)
{
    auto* node = new Node;
    node->m_statement = statement;
    node->m_depth = depth;
    node->m_specialInfo = running ? PSIRunning : PSIPlain;
    prettyPrintScriptNode(node);
    parent->m_children.push_back(node);
    return node;
}

void PrettyPrinter::prettyPrintScriptNode(Node* n)
{
    // Info wrappers stand aside for what they wrap; a chain of them is walked
    // without growing the stack.
    while (n && n->m_statement && n->m_statement->getId() == BAPSTInfoWrapper) {
        // This name survives only if the wrapper is empty; otherwise the wrapped statement's name
        // replaces it, at the same depth.
        n->m_text = nameOf(n->m_statement);
        BAPStatement* wrapped = static_cast<BAPInfoWrapper*>(n->m_statement)->m_statement;
        if (!wrapped)
            return;
        n->m_statement = wrapped;
    }
    if (!n || !n->m_statement)
        return;
    BAPStatement* s = n->m_statement;
    const std::string name = nameOf(s);
    const bool running = n->m_specialInfo == PSIRunning;
    const int depth = n->m_depth + 1;
    n->m_text = name;
    switch (s->getId()) {
    case BAPSTParallel: {
        auto* parallel = static_cast<BAPCombinerParallel*>(s);
        std::size_t i = 0;
        for (BAPStatement* c : parallel->m_children) {
            // A child beyond the end of the flags counts as unfinished: with three children and
            // flags holding just one true, the second and third show as running.
            const bool finished = i < parallel->getIsFinished().size() && parallel->getIsFinished()[i];
            child(n, c, depth, running && !finished);
            ++i;
        }
        break;
    }
    case BAPSTSerial: {
        auto* serial = static_cast<BAPCombinerSerial*>(s);
        // The null test keeps an empty slot from matching when there is no current child.
        for (BAPStatement* c : serial->m_children)
            child(n, c, depth, running && c && c == serial->getCurrent());
        break;
    }
    case BAPSTIf: {
        auto* branch = static_cast<BAPFlowCIf*>(s);
        n->m_text = name + "(If)";
        BAPStatement* active = branch->getActiveStatement();
        const bool trueRuns = running && active && active == branch->getTrueStatement();
        child(n, branch->getTrueStatement(), depth, trueRuns);
        // The else marker sits among the children but carries the If's own depth. An If at depth 2
        // prints as 2, its true branch 3, the marker 2, its false branch 3.
        auto* marker = new Node;
        marker->m_text = name + "(Else)";
        marker->m_depth = n->m_depth;
        n->m_children.push_back(marker);
        // If both branches were the same statement, only the true one would be marked.
        child(n, branch->getFalseStatement(), depth,
              running && !trueRuns && active && active == branch->getFalseStatement());
        break;
    }
    case BAPSTWhile:
        child(n, static_cast<BAPFlowCWhile*>(s)->getLoopStatement(), depth, running);
        break;
    case BAPSTTrigger: {
        auto* trigger = static_cast<BAPATrigger*>(s);
        n->m_text = triggerLine(name, trigger->m_pressed, trigger->m_startCondition, m_bot);
        break;
    }
    case BAPSTTriggerContinously: {
        auto* trigger = static_cast<BAPATriggerContinously*>(s);
        n->m_text = triggerLine(name, trigger->m_pressed, trigger->m_pressCondition, m_bot);
        break;
    }
    // Other kinds print as a single line with their name, even one that holds a statement, such as
    // BAPWrapperFinished.
    default:
        break;
    }
}

void PrettyPrinter::getLineStrings(std::list<std::string>& out) const
{
    preOrder(m_tree, [&](const Node& node) { out.push_back(node.m_text); });
}

void PrettyPrinter::getLineDepths(std::list<int>& out) const
{
    preOrder(m_tree, [&](const Node& node) { out.push_back(node.m_depth); });
}

void PrettyPrinter::getLineSpecialInfos(std::list<PrettySpecialInfo>& out) const
{
    preOrder(m_tree, [&](const Node& node) { out.push_back(node.m_specialInfo); });
}

} // namespace kelv::vh::ai
