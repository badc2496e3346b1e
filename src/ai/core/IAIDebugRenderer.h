#pragma once
// The AI's debug drawing: it keeps its lists, and the server draws nothing.
namespace kelv::vh::ai {

class IAIDebugRenderer {
public:
    virtual void setEnable(bool on) = 0;
    virtual void update() = 0;
    virtual void reset() = 0;

    static inline IAIDebugRenderer* instance = nullptr;

    virtual ~IAIDebugRenderer()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    IAIDebugRenderer() { instance = this; }
};

} // namespace kelv::vh::ai
