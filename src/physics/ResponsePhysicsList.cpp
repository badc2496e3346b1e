/*
 * Links responses into a list through pointers held in the elements themselves, so an element fits
 * on one list at a time and nothing is allocated. A false result leaves the list unchanged.
 */
#include "physics/ResponsePhysicsList.h"

namespace kelv::sarn::physics {

// The element must not be on a list yet, as its links are overwritten.
bool IResponsePhysics::pushBackOnList(ResponsePhysicsList& list)
{
    if (list.m_first == nullptr) {
        list.m_first = list.m_last = this;
        m_next = m_previous = nullptr;
        return true;
    }
    if (list.m_last->m_next != nullptr) {
        m_next = m_previous = nullptr;
        return false;
    }
    list.m_last->m_next = this;
    m_next = nullptr;
    m_previous = list.m_last;
    list.m_last = this;
    return true;
}

// The removed element keeps its own links.
bool IResponsePhysics::removeFromList(ResponsePhysicsList& list)
{
    if (list.m_first == this) {
        if (m_previous != nullptr)
            return false;
        if (list.m_last == this) {
            list.m_first = list.m_last = nullptr;
        } else {
            if (m_next == nullptr)
                return false;
            m_next->m_previous = nullptr;
            list.m_first = m_next;
        }
        return true;
    }
    if (list.m_last != this && m_next != nullptr) {
        if (m_previous == nullptr)
            return false;
        // With A, B, C, taking out B joins A and C while B still points to C.
        m_previous->m_next = m_next;
        m_next->m_previous = m_previous;
        return true;
    }
    if (m_previous == nullptr || list.m_first == nullptr)
        return false;
    m_previous->m_next = nullptr;
    list.m_last = m_previous;
    return true;
}

} // namespace kelv::sarn::physics
