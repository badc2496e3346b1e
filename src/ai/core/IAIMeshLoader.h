#pragma once
// The AI meshes of geometries, made when search maps are built.
namespace kelv::vh::ai {

class IAIMeshLoader {
public:
    virtual void reset() = 0;

    static inline IAIMeshLoader* instance = nullptr;

    virtual ~IAIMeshLoader()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    IAIMeshLoader() { instance = this; }
};

} // namespace kelv::vh::ai
