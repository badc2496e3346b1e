/*
 * Drives the object manager's delayed message queue with receivers that append each delivery to
 * one log owned by the fixture. A test posts codes with delays, lets the manager run update
 * passes, and compares the codes in the log with the order it expects. Receivers can also answer,
 * post from their update or destroy another object, so the queue is changed while it is being
 * worked off. The later tests cover purging, destroyed receivers and NaN times.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "world/WorldFixture.h"

namespace vhtest::world {
namespace {

struct Delivery {
    IObject* to;
    int code;
};

// Logs what it is sent; may post, or destroy another object, from inside
// its handler, its update or its own destruction.
class Receiver : public PlayerObject {
public:
    Receiver(const IObjectTemplate* t, std::vector<Delivery>& log) : PlayerObject(t), m_log(log) {}
    void handleMessage(TemplateMessage message, IPlayer*) override
    {
        m_log.push_back({this, message});
        // The answer's code is the received one plus 100, so 7 is answered with 107. Two receivers
        // that named each other here would go on answering without end.
        if (replyTo)
            objectManager->postMessage(replyTo, TemplateMessage(message + 100), 0.0f);
        // The pointer is cleared before destroy() runs, so a second message or this object's own
        // destruction does not destroy the victim again.
        if (victim)
            std::exchange(victim, nullptr)->destroy();
    }
    void handleUpdate(float, u32) override
    {
        if (postOnUpdate)
            objectManager->postMessage(this, TemplateMessage(7), 0.0f);
    }
    void immediateDestroy() override
    {
        // The victim is dealt with first because the base call frees this object, and no member
        // may be read after it.
        if (victim)
            std::exchange(victim, nullptr)->destroy();
        PlayerObject::immediateDestroy();
    }
    IObject* replyTo = nullptr;
    IObject* victim = nullptr;
    bool postOnUpdate = false;

private:
    std::vector<Delivery>& m_log;
};

class MessageTest : public WorldTest {
public:
    Receiver* receiver()
    {
        auto* r = new Receiver(m_template, m_log);
        r->init();
        return r;
    }
    // Runs one update pass; messages that have come due are delivered at its end.
    void step(float seconds = 0.1f) { m_manager->updateObjects(seconds, UFTDefault, 3); }
    void post(IObject* to, int code, float delay) { m_manager->postMessage(to, TemplateMessage(code), delay); }
    std::vector<int> codes() const
    {
        std::vector<int> out;
        for (const Delivery& d : m_log)
            out.push_back(d.code);
        return out;
    }

    std::vector<Delivery> m_log;
};

// After 0.1 s codes 6 (no delay) and 3 are due. At 0.2 s nothing is, as the next one waits for
// 0.25. The third step brings 5 first and then 1, 2 and 4, which share 0.3 and keep their posting
// order across both receivers.
TEST_F(MessageTest, DeliveryFollowsDueTimeThenPostingOrder)
{
    Receiver* a = receiver();
    Receiver* b = receiver();
    post(a, 1, 0.3f);
    post(b, 2, 0.3f);
    post(a, 3, 0.1f); // posted later, due earlier
    post(b, 4, 0.3f);
    post(a, 5, 0.25f);
    post(b, 6, 0.0f);
    step(0.1f);
    EXPECT_EQ(codes(), (std::vector<int>{6, 3}));
    step(0.1f);
    EXPECT_EQ(codes(), (std::vector<int>{6, 3}));
    step(0.1f);
    EXPECT_EQ(codes(), (std::vector<int>{6, 3, 5, 1, 2, 4}));
    EXPECT_EQ(m_log[3].to, a);
    EXPECT_EQ(m_log[4].to, b);
}

TEST_F(MessageTest, ZeroDelayArrivesAtTheEndOfTheSamePassAndRepliesInTheSameDelivery)
{
    Receiver* a = receiver();
    Receiver* b = receiver();
    a->postOnUpdate = true;
    // The first argument sets flags and the second clears them; without OFHasUpdate the pass would
    // not call handleUpdate.
    a->updateFlags(OFHasUpdate, 0);
    a->replyTo = b;
    step();
    // a posted 7 during the pass; its handler answered b with 107, delivered
    // in the same delivery loop.
    ASSERT_EQ(codes(), (std::vector<int>{7, 107}));
    EXPECT_EQ(m_log[1].to, b);
}

TEST_F(MessageTest, CheckForMessageIgnoresTheCode)
{
    Receiver* a = receiver();
    Receiver* b = receiver();
    post(a, 1, 1.0f);
    EXPECT_TRUE(m_manager->checkForMessage(a, TemplateMessage(99)));
    EXPECT_FALSE(m_manager->checkForMessage(b, TemplateMessage(1)));
    step(1.0f);
    EXPECT_FALSE(m_manager->checkForMessage(a, TemplateMessage(1)));
}

// The purge of middle drops codes 3 (itself), 5 (its child) and 4 (the sibling after it). The
// parent's 1 and the earlier sibling's 2 stay.
TEST_F(MessageTest, PurgeOfAChildTakesItsSubtreeAndLaterSiblingsOnly)
{
    Receiver* parent = receiver();
    Receiver* first = receiver();
    Receiver* middle = receiver();
    Receiver* last = receiver();
    Receiver* grandchild = receiver();
    parent->addChild(first);
    parent->addChild(middle);
    parent->addChild(last);
    middle->addChild(grandchild);
    // The result depends on sibling order, so the test first makes sure that addChild appends.
    ASSERT_EQ(parent->getChild(), first);
    ASSERT_EQ(first->m_nextSibling, middle);
    ASSERT_EQ(middle->m_nextSibling, last);
    int code = 0;
    for (Receiver* r : {parent, first, middle, last, grandchild})
        post(r, ++code, 0.5f);
    m_manager->removeAllMessagesToRec(middle);
    step(1.0f);
    EXPECT_EQ(codes(), (std::vector<int>{1, 2}));
}

TEST_F(MessageTest, MarksMadeWhileTheQueueIsEmptyAreForgotten)
{
    Receiver* a = receiver();
    m_manager->removeAllMessagesTo(a);
    m_manager->removeAllMessagesToRec(a);
    // If a purge of the empty queue left a mark behind, it would swallow this message.
    post(a, 1, 0.0f);
    step();
    EXPECT_EQ(codes(), (std::vector<int>{1}));
}

// Each case ends with the receiver's memory freed or about to be; ASan
// reports any delivery that reaches it.
TEST_F(MessageTest, NoMessageReachesADestroyedObject)
{
    struct Case {
        const char* name;
        void (*run)(MessageTest& t, Receiver* target, Receiver* helper);
    };
    const Case cases[] = {
        {"posted before destroy",
         [](MessageTest& t, Receiver* target, Receiver*) {
             t.post(target, 1, 0.0f);
             target->destroy();
         }},
        {"posted after destroy",
         [](MessageTest& t, Receiver* target, Receiver*) {
             target->destroy();
             t.post(target, 1, 0.0f);
             EXPECT_FALSE(objectManager->checkForMessage(target, TemplateMessage(1)));
         }},
        {"destroyed in a cascade after the step's purge",
         [](MessageTest& t, Receiver* target, Receiver* helper) {
             t.post(target, 1, 0.0f);
             helper->victim = target;
             helper->destroy();
         }},
        {"destroyed by a handler earlier in the same delivery",
         [](MessageTest& t, Receiver* target, Receiver* helper) {
             t.post(helper, 2, 0.0f);
             t.post(target, 1, 0.0f);
             // Both messages are due together and the helper's was posted first, so its handler
             // destroys the target just before the target's turn.
             helper->victim = target;
         }},
        {"freed directly while its message waits",
         [](MessageTest& t, Receiver* target, Receiver*) {
             t.post(target, 1, 0.0f);
             target->immediateDestroy();
         }},
        {"child freed with its parent",
         [](MessageTest& t, Receiver* target, Receiver* helper) {
             helper->addChild(target);
             t.post(target, 1, 0.0f);
             helper->destroy();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.clear();
        Receiver* target = receiver();
        Receiver* helper = receiver();
        c.run(*this, target, helper);
        step();
        step();
        // Code 1 goes only to the target; the helper's 2 may well be in the log.
        for (const Delivery& d : m_log)
            EXPECT_NE(d.code, 1);
        m_manager->deleteAllRegisteredObjects();
    }
}

TEST_F(MessageTest, DeletingAllObjectsDropsEveryQueuedMessage)
{
    Receiver* a = receiver();
    post(a, 1, 0.5f);
    m_manager->deleteAllRegisteredObjects();
    // The pool hands the freed block out again: a stale entry would reach
    // the new object.
    Receiver* b = receiver();
    // One step passes both due times, 0.5 and 1.0, so a leftover code 1 would show up ahead of 2.
    post(b, 2, 1.0f);
    step(1.0f);
    EXPECT_EQ(codes(), (std::vector<int>{2}));
}

TEST_F(MessageTest, UnusableRequestsQueueNothing)
{
    Receiver* a = receiver();
    m_manager->postMessage(nullptr, TemplateMessage(1), 0.0f);
    EXPECT_TRUE(m_debug.contains(c_DTError, "trying to postMessage to NULL object"));
    // A NaN due time would block the queue for good.
    post(a, 2, std::nanf(""));
    EXPECT_FALSE(m_manager->checkForMessage(a, TemplateMessage(2)));
    post(a, 3, 0.0f);
    // A step of NaN length must not spoil the clock: message 3 still arrives, and once.
    step(std::nanf(""));
    step();
    EXPECT_EQ(codes(), (std::vector<int>{3}));
}

} // namespace
} // namespace vhtest::world
