/*
 * Keeps the AI, plug-in, weapon and kit templates that console scripts create by name, one manager
 * for each kind. A manager registers itself as the current instance when built and withdraws when
 * destroyed, which is how the others find it. A script creates a template and a plug-in, then
 * addPlugIn() fetches the plug-in from its manager and puts it into the active template. Creation
 * answers with a text for the console, and a failed one for a repeated name leaves no item active.
 */
#include "ai/framework/AITemplateManager.h"

#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/TemplateFaces.h"
#include "base/Debug.h"
#include "console/Console.h"

namespace kelv::vh::ai {

// Without a console the file name is empty, so templates can be created outside a script run.
std::string consoleWorkingFile()
{
    return sarn::io::mainConsole ? sarn::io::mainConsole->getWorkingFile() : std::string();
}

namespace {

// The newest manager takes over, even if another one is still registered.
template <class Manager>
void claim(Manager*& instance, Manager* self)
{
    instance = self;
}

template <class Manager>
void release(Manager*& instance, Manager* self)
{
    // Withdraws only if still registered. When manager B was built after A, destroying A must
    // leave B in place, or lookups would find nothing while B is alive.
    if (instance == self)
        instance = nullptr;
}

} // namespace

// ---- AI templates ----------------------------------------------------------------------

AITemplateManager::AITemplateManager(WorkingFileSource workingFile) : m_workingFile(workingFile)
{
    claim(m_instance, this);
}

AITemplateManager::~AITemplateManager()
{
    // The items go while the manager is still registered, so anything that looks it up during
    // their destruction still finds it.
    m_items.reset();
    release(m_instance, this);
}

std::string AITemplateManager::create(const std::string& name)
{
    if (m_items.has(name)) {
        // A script line, not a reason to stop the server.
        sarn::Debug(sarn::c_DTWarning) << "Template '" << name << "' already exists";
        // The script's next lines were meant for the new template. With nothing active,
        // addPlugIn() reports an error instead of changing the template that already has the name.
        m_items.clearActive();
        return "Error: Template '" + name + "' already exists";
    }
    // The source of the file name is a function asked at each creation, so it gives the file being
    // run at that moment; a null source gives an empty name.
    m_items.add(name, std::make_shared<AITemplate>(name), m_workingFile ? m_workingFile() : std::string());
    return "AITemplate '" + name + "' successfully created";
}

std::string AITemplateManager::addPlugIn(const std::string& plugInName)
{
    AITemplate* active = m_items.getActive();
    if (active == nullptr)
        return "Error: No active template";
    // A missing plug-in manager is treated like an unknown plug-in. The pointer is shared, so the
    // plug-in can be held by its manager and a template at once.
    std::shared_ptr<AITemplatePlugIn> plugIn =
        AITemplatePlugInManager::m_instance ? AITemplatePlugInManager::m_instance->sharePlugIn(plugInName) : nullptr;
    if (!plugIn)
        return "AITemplatePlugIn '" + plugInName + "' doesn't exist";
    // Once in a template a plug-in is that template's.
    if (plugIn->isInstalled())
        return "Error: TemplatePlugIn '" + plugInName + "' already belongs to a template";
    // The pointer is moved because the template takes over this share; the plug-in manager is not
    // asked to drop the item.
    active->addPlugIn(std::move(plugIn));
    return "Successfully added plugin " + plugInName;
}

bool AITemplateManager::reset()
{
    m_items.reset();
    return true;
}

// ---- template plug-ins -------------------------------------------------------------------

AITemplatePlugInManager::AITemplatePlugInManager(WorkingFileSource workingFile) : m_workingFile(workingFile)
{
    claim(m_instance, this);
}

AITemplatePlugInManager::~AITemplatePlugInManager()
{
    m_items.reset();
    release(m_instance, this);
}

std::string AITemplatePlugInManager::create(const std::string& kind, const std::string& name)
{
    // Names are unique across kinds: a second plug-in with a used name is refused even if its kind
    // differs.
    if (m_items.has(name)) {
        sarn::Debug(sarn::c_DTWarning) << "TemplatePlugIn '" << name << "' already exists";
        m_items.clearActive();
        return "Error: TemplatePlugIn '" + name + "' already exists";
    }
    std::shared_ptr<AITemplatePlugIn> plugIn = createTemplatePlugIn(kind);
    if (!plugIn) {
        // An unknown kind also leaves nothing active, so later script lines cannot land on the
        // plug-in created before it.
        m_items.clearActive();
        return "TemplatePlugIn type '" + kind + "' doesn't exist";
    }
    m_items.add(name, std::move(plugIn), m_workingFile ? m_workingFile() : std::string());
    return "AITemplatePlugIn '" + name + "' successfully created";
}

bool AITemplatePlugInManager::reset()
{
    m_items.reset();
    return true;
}

// ---- weapon templates ----------------------------------------------------------------------

WeaponTemplateManager::WeaponTemplateManager(int strengthValues, WorkingFileSource workingFile)
    : m_strengthValues(strengthValues), m_workingFile(workingFile)
{
    claim(m_instance, this);
}

WeaponTemplateManager::~WeaponTemplateManager()
{
    m_items.reset();
    release(m_instance, this);
}

std::string WeaponTemplateManager::create(const std::string& name)
{
    if (m_items.has(name)) {
        m_items.clearActive();
        return "Error: Template '" + name + "' already exists";
    }
    // Every weapon template gets the same number of strength values, fixed when the manager was
    // built.
    m_items.add(name, std::make_shared<WeaponTemplate>(m_strengthValues),
                m_workingFile ? m_workingFile() : std::string());
    return "WeaponTemplate '" + name + "' successfully created";
}

bool WeaponTemplateManager::reset()
{
    m_items.reset();
    return true;
}

// ---- kit templates -------------------------------------------------------------------------

KitTemplateManager::KitTemplateManager(WorkingFileSource workingFile) : m_workingFile(workingFile)
{
    claim(m_instance, this);
    // The soldiers' unit plug-ins find their kits here.
    ITemplateManager<KitTemplate>* lookup = this;
    // claim() takes one type for both arguments, so this object is first turned into a pointer to
    // the interface; passing it directly would not compile.
    claim(kitTemplateLookup, lookup);
    IKitTemplates* pickups = this;
    claim(kitTemplates, pickups);
}

KitTemplateManager::~KitTemplateManager()
{
    // Resolves to this class's own reset() even in a destructor, and empties the table by type
    // along with the items.
    reset();
    release(m_instance, this);
    ITemplateManager<KitTemplate>* lookup = this;
    release(kitTemplateLookup, lookup);
    IKitTemplates* pickups = this;
    release(kitTemplates, pickups);
}

void KitTemplateManager::kitPickedUp(sarn::world::IObject* soldier, sarn::world::IObject* kit)
{
    // The kit's fire arms are the soldier's now: its AI object reads its
    // armament again, or a bot's fire plans find no weapon in any slot.
    if (soldier != nullptr)
        if (AIObject* root = AIObject::of(sarn::world::getRootParent(soldier)))
            root->update();
    const sarn::world::ISimpleObjectTemplate* kind = simpleTemplateOf(kit);
    KitTemplate* described = kind ? getTemplate(kind->getAITemplate()) : nullptr;
    // A kit template is filled in once, from the first soldier seen picking up such a kit; later
    // pickups skip it. The armament update above has already run by then.
    if (described != nullptr && !described->isInitialised())
        described->initFromObject(AIObject::of(soldier));
}

std::string KitTemplateManager::create(const std::string& name, KitType type)
{
    // Checked before anything is stored, since the type is used as an index into the table below.
    if (type < 0 || type >= c_kitTypes)
        return "Error: Template '" + name + "' is of type 'KTNoKit'";
    if (m_items.has(name)) {
        m_items.clearActive();
        return "Error: Template '" + name + "' already exists";
    }
    KitTemplate* made =
        m_items.add(name, std::make_shared<KitTemplate>(type), m_workingFile ? m_workingFile() : std::string());
    // The table holds a plain pointer and the item list owns the template. A second template of
    // the same type takes the place here, while the earlier one can still be found by name.
    m_byType[static_cast<std::size_t>(type)] = made;
    return "KitTemplate '" + name + "' successfully created";
}

KitTemplate* KitTemplateManager::getTemplate(KitType type) const
{
    // Null means either a type out of range or one for which no template has been created since
    // the last reset.
    return type >= 0 && type < c_kitTypes ? m_byType[static_cast<std::size_t>(type)] : nullptr;
}

bool KitTemplateManager::reset()
{
    // The table by type would point at destroyed templates.
    m_byType.fill(nullptr);
    m_items.reset();
    return true;
}

} // namespace kelv::vh::ai
