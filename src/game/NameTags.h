#pragma once
// Which players the local viewer sees a name tag for: the player under the
// viewer's aim within the scope distance has its scope value raised, and
// every player's name-tag values fade over time. Drawing is a client's job;
// a dedicated server has no local viewer, so its passes end at once.
namespace kelv::vh {

class Nametags {
public:
    static constexpr unsigned c_soldierTemplateClass = 38035;

    Nametags(float distance, float scope);

    // Non-finite or non-positive values are refused with a Warning; the old ones stay.
    void setNameTagDistance(float distance, float scope);
    float getDistance() const { return m_distance; }
    float getInverseDistance() const { return m_inverseDistance; }
    float getScope() const { return m_scope; }
    float getInverseScope() const { return m_inverseScope; }
    int getTaggedPlayer() const { return m_taggedPlayer; }
    bool getPassDue() const { return m_passDue; }
    float getElapsed() const { return m_elapsed; }

    // Gathers the time; while a pass is due (only up to the first update),
    // runs the fade and the scope test.
    void Update(float dt);
    // Raises the scope value of the players under the local viewer's aim.
    void getPlayerInScoop();

private:
    bool m_unused = false;
    float m_inverseDistance = 1.0f / 50.0f;
    float m_distance = 50.0f;
    float m_inverseScope = 1.0f / 300.0f;
    float m_scope = 300.0f;
    int m_taggedPlayer = -1;
    bool m_passDue = true;
    float m_elapsed = 0.0f;
};

} // namespace kelv::vh
