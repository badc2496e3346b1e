#pragma once
// What every selector template kind shares: one reference count for both of
// its sides, its name and path, the interfaces it answers and the writing of
// its script in one piece.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "effects/ILodSelectorTemplate.h"
#include "io/IConsoleSaveable.h"
#include "io/IStream.h"
#include "io/IoIds.h"

namespace kelv::sarn::world {

template <class Kind, u32 KindId, u32 ClassId>
class LodSelectorTemplateBase : public Kind, public io::IConsoleSaveable {
public:
    u32 addRef() override { return static_cast<u32>(++m_refCount); }
    u32 release() override
    {
        const int count = --m_refCount;
        if (count == 0)
            delete this;
        return static_cast<u32>(count);
    }
    IBase* queryInterface(u32 iid) override
    {
        if (iid == IID_IBase || iid == IID_IPersist || iid == IID_ILodSelectorTemplate ||
            iid == IID_IPathLodSelectorTemplate || iid == KindId)
            return static_cast<Kind*>(this);
        if (iid == io::IID_IConsoleSaveable)
            return static_cast<io::IConsoleSaveable*>(this);
        return nullptr;
    }
    u32 getClassID() const override { return ClassId; }
    void setName(const std::string& name) override { m_name = name; }
    std::string getName() const override { return m_name; }
    void setPath(const std::string& path) override { m_path = path; }
    std::string getPath() const override { return m_path; }

    bool makeScript(io::IStream* stream) override
    {
        std::ostringstream out;
        writeScript(out);
        const std::string text = out.str();
        return stream && stream->write(text.data(), static_cast<u32>(text.size())) == text.size();
    }

protected:
    LodSelectorTemplateBase() = default;
    virtual ~LodSelectorTemplateBase() = default;
    // The lines that rebuild the template; numbers as a stream writes a double.
    virtual void writeScript(std::ostringstream& out) const = 0;

    // The selector of the kind, made in its pool and filled from this template.
    template <class Selector, class Self>
    static ILodSelector* make(Self* self)
    {
        if (!Selector::hasMemory())
            return nullptr;
        auto* selector = new Selector;
        selector->init(self);
        return selector;
    }

private:
    int m_refCount = 1;
    std::string m_name;
    std::string m_path;
};

// Inserts before the first element that is not less, so equal values stay.
inline void insertAscending(std::vector<float>& list, float value)
{
    list.insert(std::lower_bound(list.begin(), list.end(), value), value);
}

// Element i, or 0 past the end.
inline float elementOr0(const std::vector<float>& list, u32 index)
{
    return index < list.size() ? list[index] : 0.0f;
}

} // namespace kelv::sarn::world
