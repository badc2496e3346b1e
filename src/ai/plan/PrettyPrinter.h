#pragma once
// A plan as indented lines for a plan debugger view: one line per
// statement, its depth, and a mark on the lines of the running path.
#include <list>
#include <string>

namespace kelv::vh::ai {

class BAPStatement;
class Bot;

enum PrettySpecialInfo : int { PSIPlain = 0, PSIRunning = 1 };

class PrettyPrinter {
public:
    struct Node {
        BAPStatement* m_statement = nullptr; // none for the "(Else)" line
        std::string m_text;
        int m_depth = 0;
        PrettySpecialInfo m_specialInfo = PSIPlain;
        std::list<Node*> m_children;
    };

    // Neither is owned; rendering evaluates trigger start conditions for the bot.
    PrettyPrinter(BAPStatement* root, Bot* bot);
    ~PrettyPrinter();
    PrettyPrinter(const PrettyPrinter&) = delete;
    PrettyPrinter& operator=(const PrettyPrinter&) = delete;

    // Renders the plan again; the lines hold pointers into it.
    void update();
    // Appended in pre-order; the three lists line up entry by entry.
    void getLineStrings(std::list<std::string>& out) const;
    void getLineDepths(std::list<int>& out) const;
    void getLineSpecialInfos(std::list<PrettySpecialInfo>& out) const;

    static void destroyPrettyTree(Node* node);

private:
    void prettyPrintScriptNode(Node* node);
    Node* child(Node* parent, BAPStatement* statement, int depth, bool running);

    BAPStatement* m_root;
    Bot* m_bot;
    Node* m_tree = nullptr;
};

} // namespace kelv::vh::ai
