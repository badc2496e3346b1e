#pragma once
// Remote administration of the game object: a password of at most 8
// characters that a client gives to administer the server. Attempts are
// compared in constant time over the 8 bytes, logged without the password,
// and a connection that fails three times is to be disconnected.
#include <array>
#include <map>
#include <string>

namespace kelv::vh {

class RemoteAdmin {
public:
    static constexpr std::size_t c_maxPasswordLength = 8;
    static constexpr int c_maxFailedAttempts = 3;

    enum class Login { Accepted, Refused, Disconnect };

    // False, and nothing changes, for an empty password or one longer than 8.
    bool enable(const std::string& password);
    void disable();
    bool isActive() const { return m_active; }
    // The stored password, for the admin settings script only.
    std::string getPassword() const { return std::string(m_password.data(), m_length); }

    // One attempt of a connection; its third failure answers Disconnect.
    Login login(int connectionId, const std::string& attempt);
    // A connection that went takes its count with it.
    void forget(int connectionId) { m_failures.erase(connectionId); }

private:
    std::array<char, c_maxPasswordLength> m_password{};
    std::size_t m_length = 0;
    bool m_active = false;
    std::map<int, int> m_failures;
};

} // namespace kelv::vh
