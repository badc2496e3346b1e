/*
 * Holds one password in a zero-padded array and judges login attempts against it. enable fills the
 * array, the length and the active flag that login reads, and login keeps a failure count per
 * connection id. Switching administration on or off clears those counts.
 */
#include "game/RemoteAdmin.h"

#include <cctype>

#include "base/Debug.h"

namespace kelv::vh {

bool RemoteAdmin::enable(const std::string& password)
{
    // The password is kept as one word of the admin settings script.
    bool word = !password.empty() && password.size() <= c_maxPasswordLength;
    // isgraph rules out spaces and control characters; the cast matters because a negative char is
    // not a valid argument to it.
    for (char c : password)
        word = word && std::isgraph(static_cast<unsigned char>(c)) && c != '"';
    if (!word) {
        sarn::Debug(sarn::c_DTWarning) << "remote administration: the password must be one word of 1 to "
                                       << c_maxPasswordLength << " characters";
        return false;
    }
    // login compares the whole array, so bytes of a longer earlier password must not remain behind
    // a shorter one.
    m_password.fill('\0');
    password.copy(m_password.data(), password.size());
    m_length = password.size();
    m_active = true;
    m_failures.clear();
    return true;
}

void RemoteAdmin::disable()
{
    m_active = false;
    m_failures.clear();
}

RemoteAdmin::Login RemoteAdmin::login(int connectionId, const std::string& attempt)
{
    // Every byte is looked at whatever the attempt, so the time taken tells
    // nothing of where the first difference lies.
    unsigned difference = attempt.size() == m_length ? 0u : 1u;
    for (std::size_t i = 0; i < c_maxPasswordLength; ++i) {
        const char given = i < attempt.size() ? attempt[i] : '\0';
        difference |= static_cast<unsigned char>(given ^ m_password[i]);
    }
    const bool accepted = m_active && m_length != 0 && difference == 0;
    if (accepted) {
        m_failures.erase(connectionId);
        sarn::Debug(sarn::c_DTLog) << "remote administration: connection " << connectionId << " logged in";
        return Login::Accepted;
    }
    const int failures = ++m_failures[connectionId];
    sarn::Debug(sarn::c_DTWarning) << "remote administration: connection " << connectionId
                                   << " gave a wrong password (attempt " << failures << ")";
    if (failures < c_maxFailedAttempts)
        return Login::Refused;
    // Dropping the count lets a later connection with the same id start from zero.
    m_failures.erase(connectionId);
    return Login::Disconnect;
}

} // namespace kelv::vh
