/*
 * Keeps the ordered list of child entries that a bundle is built from, edits it by index and
 * writes it back as script lines. createObject first checks that the list neither loops nor nests
 * too deep, then constructs a Bundle, whose constructor calls addBundleChilds to create the
 * children by name. Nested bundle templates come through createObject again, and a shared counter
 * tells them that the outermost call has already checked the tree. The index of an entry becomes
 * the child id, which links a live child to its entry.
 */
#include "world/BundleTemplate.h"

#include <cmath>
#include <map>
#include <sstream>

#include "base/Debug.h"
#include "base/math/MatrixFunctions.h"
#include "base/math/VectorText.h"
#include "world/Bundle.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::tool {

// The second parameter is ignored: callers pass 0.01 and still get thousandths. For example,
// 1.23456 becomes 1.235 and -0.0004 becomes 0.
Vec3 roundVec3(const Vec3& v, float)
{
    // To the nearest thousandth on both sides of zero, so a value read back
    // is written again as it was (truncating moved negative ones each time).
    // Adding 0 turns -0 into 0.
    const auto round = [](float c) {
        return static_cast<float>(std::round(static_cast<double>(c) * 1000.0) / 1000.0) + 0.0f;
    };
    return Vec3(round(v.x), round(v.y), round(v.z));
}

} // namespace kelv::sarn::tool

namespace kelv::sarn::world {

namespace {

// Bundles under construction: the outermost one checks the whole child tree.
int g_bundlesBuilding = 0;

// A component equal to the limit still counts as inside.
bool outside(const Vec3& v, float limit)
{
    return v.x < -limit || v.x > limit || v.y < -limit || v.y > limit || v.z < -limit || v.z > limit;
}

// Gives null for a null template and for one that is not a bundle, which lets the nesting check
// skip leaves.
const BundleTemplate* asBundleTemplate(const IObjectTemplate* t)
{
    const IObjectTemplate* impl = t ? t->queryImplementation(CID_BundleTemplate) : nullptr;
    return static_cast<const BundleTemplate*>(impl);
}

// Walks the child lists once per template: the nesting height below each
// template, or -1 when a list leads back to a template still being walked.
class NestingCheck {
public:
    int height(const BundleTemplate* t)
    {
        // The marker is stored before the children are walked. If A lists B and B lists A, the
        // walk from B finds A still at -1, so both end at -1. A finished template returns its
        // stored height instead: 0 without bundle children, 1 above such a template.
        auto [it, fresh] = m_heights.try_emplace(t, c_walking);
        if (!fresh)
            return it->second;
        int deepest = 0;
        for (int i = 0; i < t->getNoTemplates() && deepest >= 0; ++i)
            for (const std::string& name : variantNames(*t->entry(i))) {
                const BundleTemplate* child = asBundleTemplate(objectTemplateManager->getTemplate(name));
                if (child == nullptr)
                    continue;
                const int below = height(child);
                // Stops the recursion's result from being read as sound: a child already at the
                // limit gives below + 1, which is over it. Only the inner loop ends here, so a
                // later entry can still turn the result into -1 when it leads back.
                if (below < 0 || below >= BundleTemplate::c_maxNesting) {
                    deepest = below < 0 ? -1 : below + 1;
                    break;
                }
                deepest = std::max(deepest, below + 1);
            }
        m_heights[t] = deepest;
        return deepest;
    }

private:
    static constexpr int c_walking = -1;

    // With a count of 3 the name "tree" yields tree1, tree2 and tree3. Every variant is checked
    // because childTemplateName may pick any of them; the numbering in both must match.
    static std::vector<std::string> variantNames(const BundleTemplate::TemplateInfo& info)
    {
        if (info.randomGeometries < 1)
            return {info.name};
        std::vector<std::string> names;
        for (int n = 1; n <= info.randomGeometries; ++n)
            names.push_back(info.name + std::to_string(n));
        return names;
    }

    std::map<const BundleTemplate*, int> m_heights;
};

} // namespace

IBase* BundleTemplate::queryInterface(u32 iid)
{
    // Callers cast the returned IBase back to IBundleTemplate, so the pointer has to come from
    // that base of the object.
    if (iid == IID_IBundleTemplate)
        return static_cast<IBundleTemplate*>(this);
    return SimpleObjectTemplate::queryInterface(iid);
}

const IObjectTemplate* BundleTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_BundleTemplate ? this : SimpleObjectTemplate::queryImplementation(classId);
}

bool BundleTemplate::childListIsSound() const
{
    // While a bundle is being built, the outermost call has already covered this template. Without
    // a template manager no child name can be looked up, so there is nothing to walk.
    if (g_bundlesBuilding > 0 || objectTemplateManager == nullptr)
        return true;
    const int height = NestingCheck().height(this);
    // A height equal to c_maxNesting is still accepted; one more is refused.
    if (height >= 0 && height <= c_maxNesting)
        return true;
    Debug(contentProblem()) << getName()
                            << (height < 0 ? " createObject() child templates lead back to a template of their own"
                                           : " createObject() child templates nest too deep");
    return false;
}

DebugType BundleTemplate::contentProblem()
{
    // Content loaded with the level must be whole; later, a line typed or sent
    // by the remote console only has its one operation refused.
    return s_levelLoading ? c_DTError : c_DTWarning;
}

IObject* BundleTemplate::createObject()
{
    if (!childListIsSound())
        return nullptr;
    // The counter must stay raised for the whole construction, because the children are created
    // inside the Bundle constructor and come back through createObject.
    ++g_bundlesBuilding;
    IObject* object = constructObject();
    --g_bundlesBuilding;
    return object;
}

IObject* BundleTemplate::constructObject()
{
    return new Bundle(this);
}

std::unique_ptr<BundleTemplate::TemplateInfo> BundleTemplate::makeEntry(std::string name) const
{
    return std::make_unique<TemplateInfo>(std::move(name));
}

std::string BundleTemplate::childTemplateName(const TemplateInfo& info)
{
    const int n = info.randomGeometries;
    if (n < 1)
        return info.name;
    // Variants are taken in turn, not drawn at random. One counter serves all entries: with a
    // count of 3, a counter at 2 gives 3, and a counter at 3 or more wraps to 1.
    if (++randomCounter > n)
        randomCounter = 1;
    return info.name + std::to_string(randomCounter);
}

void BundleTemplate::addBundleChilds(IPlayerObject* parent) const
{
    for (std::size_t i = 0; i < m_childs.size(); ++i) {
        const TemplateInfo& info = *m_childs[i];
        const std::string name = childTemplateName(info);
        IObjectTemplate* t = objectTemplateManager ? objectTemplateManager->getTemplate(name) : nullptr;
        IObject* child = t ? t->createObject() : nullptr;
        if (child == nullptr) {
            Debug(contentProblem())
                << getName() << " addBundleChilds() template not found:" << info.name;
            // A child that cannot be made is skipped but its index stays used: if entry 1 of three
            // fails, the children have ids 0 and 2 and still match their entries.
            continue;
        }
        // The id is set before the child joins the parent, and the relative placement after it,
        // when there is a parent to be relative to. init runs last, on a child that has all three.
        // A signed char holds indices up to 127.
        child->setChildId(static_cast<signed char>(i));
        parent->addChild(child);
        child->setRelativeTransformation(info.transformation);
        child->init();
    }
}

// The one bounds check for the index-based calls: a bad index gives null, so setters do nothing
// and getters return a default. The pointer stays valid while entries are added, since each entry
// has its own allocation, and ends with the entry's removal.
BundleTemplate::TemplateInfo* BundleTemplate::entry(int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < m_childs.size()
               ? m_childs[static_cast<std::size_t>(index)].get()
               : nullptr;
}

const BundleTemplate::TemplateInfo* BundleTemplate::entry(int index) const
{
    // The cast is harmless because the non-const overload only looks the entry up.
    return const_cast<BundleTemplate*>(this)->entry(index);
}

void BundleTemplate::addTemplate(const std::string& name)
{
    // A template name: it reaches script lines.
    m_childs.push_back(makeEntry(cleanName(name)));
    // The new entry becomes the active one, so script lines that follow can refer to it without an
    // index.
    mActiveMemberId = getNoTemplates() - 1;
}

void BundleTemplate::removeTemplate(int index)
{
    // Later entries move down by one: after entry 1 of 0, 1, 2 is removed, the former entry 2
    // answers to index 1.
    if (entry(index))
        m_childs.erase(m_childs.begin() + index);
}

void BundleTemplate::setActiveTemplate(int index)
{
    if (entry(index))
        mActiveMemberId = index;
}

void BundleTemplate::setInputId(int id, int index)
{
    if (TemplateInfo* e = entry(index))
        e->inputId = id;
}

void BundleTemplate::setRandomGeometries(int count, int index)
{
    // A count below 1 means the plain name is used; from 1 up, a number is appended to it.
    if (TemplateInfo* e = entry(index))
        e->randomGeometries = count;
}

void BundleTemplate::setTransformation(const Mat4& m, int index)
{
    if (TemplateInfo* e = entry(index))
        e->transformation = m;
}

void BundleTemplate::setPosition(const Vec3& v, int index)
{
    if (TemplateInfo* e = entry(index))
        e->transformation.setTranslation(v);
}

void BundleTemplate::setRotation(const Vec3& angles, int index)
{
    // Qualified because the member of the same name hides the free function.
    if (TemplateInfo* e = entry(index))
        kelv::sarn::setRotation(e->transformation, angles);
}

std::string BundleTemplate::getTemplate(int index) const
{
    const TemplateInfo* e = entry(index);
    return e ? e->name : std::string();
}

Mat4 BundleTemplate::getTransformation(int index) const
{
    const TemplateInfo* e = entry(index);
    return e ? e->transformation : Mat4();
}

Vec3 BundleTemplate::getPosition(int index) const
{
    const TemplateInfo* e = entry(index);
    return e ? e->transformation.getTranslation() : Vec3(0.0f, 0.0f, 0.0f);
}

Vec3 BundleTemplate::getRotation(int index) const
{
    const TemplateInfo* e = entry(index);
    // The angles are worked out from the matrix on each call; none are stored beside it.
    return e ? kelv::sarn::getRotation(e->transformation) : Vec3(0.0f, 0.0f, 0.0f);
}

std::string BundleTemplate::listTemplates() const
{
    std::ostringstream out;
    for (std::size_t i = 0; i < m_childs.size(); ++i)
        out << i << ' ' << m_childs[i]->name << '\n';
    return out.str();
}

bool BundleTemplate::makeScript(io::IStream* stream)
{
    if (!SimpleObjectTemplate::makeScript(stream))
        return false;
    static const std::string separator = "rem -------------------------------------\n";
    // The separators frame the child lines, so a template without children writes neither of them.
    if (m_childs.empty())
        return true;
    if (!writeAll(stream, separator))
        return false;
    for (const auto& info : m_childs)
        if (!makeMemberScript(info.get(), stream))
            return false;
    return writeAll(stream, separator);
}

bool BundleTemplate::makeMemberScript(const TemplateInfo* info, io::IStream* stream)
{
    std::ostringstream out;
    // This line must come first: the ones after it carry no index and rely on addTemplate having
    // made its entry active. An input id of -1 and a position or rotation within 0.0001 of zero
    // are left out as defaults.
    out << "ObjectTemplate.addTemplate " << scriptName(info->name) << '\n';
    if (info->inputId != -1)
        out << "ObjectTemplate.setInputId " << info->inputId << '\n';
    const Vec3 position = info->transformation.getTranslation();
    if (outside(position, 0.0001f))
        out << "ObjectTemplate.setPosition " << tool::roundVec3(position, 0.01f) << '\n';
    const Vec3 rotation = kelv::sarn::getRotation(info->transformation);
    if (outside(rotation, 0.0001f))
        out << "ObjectTemplate.setRotation " << tool::roundVec3(rotation, 0.01f) << '\n';
    return writeAll(stream, out.str());
}

} // namespace kelv::sarn::world
