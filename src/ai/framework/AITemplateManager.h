/*
 * Declares four managers that each keep one ScriptRegistry and forward name lookups, the active
 * item and the lists of used items straight to it. Scripts work on whichever item is active, so a
 * call that changes the active item, such as addPlugIn, depends on the selection made before it.
 * AI templates take their plug-ins by shared ownership, while the other lookups give raw pointers.
 * Kits are also indexed by their type.
 */
#pragma once
// The AI's template registries that the AI scripts fill: AI templates and
// their plug-ins, weapon templates and kit templates. A world object finds
// its AI description here by its template's name.
#include <array>
#include <list>
#include <memory>
#include <string>

#include "ai/framework/ScriptRegistry.h"
#include "ai/knowledge/AITemplates.h"

namespace kelv::vh::ai {

class AITemplatePlugInManager;

class AITemplateManager : public ITemplateManager<IAITemplate> {
public:
    // The default source is consoleWorkingFile, so a caller passes its own only when the file
    // names have to come from elsewhere.
    explicit AITemplateManager(WorkingFileSource workingFile = &consoleWorkingFile);
    ~AITemplateManager() override;
    AITemplateManager(const AITemplateManager&) = delete;
    AITemplateManager& operator=(const AITemplateManager&) = delete;

    std::string create(const std::string& name);
    // Installs the plug-in of that name in the active template.
    std::string addPlugIn(const std::string& plugInName);
    void setActive(const std::string& name) { m_items.setActive(name); }
    std::string getActive() const { return m_items.getActiveName(); }
    AITemplate* getActiveTemplate() const { return m_items.getActive(); }
    // Overrides the ITemplateManager lookup, so a caller holding only that interface reaches the
    // same registry as the scripts do.
    AITemplate* getTemplate(const std::string& name) override { return m_items.get(name); }
    void getAllUsedTemplates(std::list<AITemplate*>& out) const { m_items.getAllUsed(out); }
    std::string getWorkingFileAndPath(const AITemplate* t) const { return m_items.getWorkingFileAndPath(t); }
    void getAllUsedTemplateFiles(std::list<std::string>& out) const { m_items.getAllUsedFiles(out); }
    virtual bool reset();

    // Null until a manager is registered here, so users have to test it before the first one is
    // made. Being inline, it is one variable for the whole program.
    static inline AITemplateManager* m_instance = nullptr;

private:
    // Members are built in this order and destroyed in reverse, so the source exists before the
    // registry and outlives it.
    WorkingFileSource m_workingFile;
    ScriptRegistry<AITemplate> m_items;
};

// Has no ITemplateManager base, unlike the AI and weapon template managers: plug-ins are looked up
// through this class directly.
class AITemplatePlugInManager {
public:
    explicit AITemplatePlugInManager(WorkingFileSource workingFile = &consoleWorkingFile);
    virtual ~AITemplatePlugInManager();
    AITemplatePlugInManager(const AITemplatePlugInManager&) = delete;
    AITemplatePlugInManager& operator=(const AITemplatePlugInManager&) = delete;

    // The kind is one of "Cover", "Mobile", "Physical", "Armament", "Unit",
    // "ControlInfo", "ControlInfo3d", exactly.
    std::string create(const std::string& kind, const std::string& name);
    void setActive(const std::string& name) { m_items.setActive(name); }
    std::string getActive() const { return m_items.getActiveName(); }
    AITemplatePlugIn* getActiveTemplatePlugIn() const { return m_items.getActive(); }
    AITemplatePlugIn* getTemplatePlugIn(const std::string& name) const { return m_items.get(name); }
    // Shared with the template it goes into.
    std::shared_ptr<AITemplatePlugIn> sharePlugIn(const std::string& name) const { return m_items.share(name); }
    void getAllUsedTemplates(std::list<AITemplatePlugIn*>& out) const { m_items.getAllUsed(out); }
    std::string getWorkingFileAndPath(const AITemplatePlugIn* p) const { return m_items.getWorkingFileAndPath(p); }
    void getAllUsedTemplateFiles(std::list<std::string>& out) const { m_items.getAllUsedFiles(out); }
    virtual bool reset();

    static inline AITemplatePlugInManager* m_instance = nullptr;

private:
    WorkingFileSource m_workingFile;
    ScriptRegistry<AITemplatePlugIn> m_items;
};

class WeaponTemplateManager : public ITemplateManager<IWeaponTemplate> {
public:
    // strengthValues has no default, so this is the one manager of the four that cannot be built
    // without an argument.
    explicit WeaponTemplateManager(int strengthValues, WorkingFileSource workingFile = &consoleWorkingFile);
    ~WeaponTemplateManager() override;
    WeaponTemplateManager(const WeaponTemplateManager&) = delete;
    WeaponTemplateManager& operator=(const WeaponTemplateManager&) = delete;

    std::string create(const std::string& name);
    void setActive(const std::string& name) { m_items.setActive(name); }
    std::string getActive() const { return m_items.getActiveName(); }
    WeaponTemplate* getActiveTemplate() const { return m_items.getActive(); }
    WeaponTemplate* getTemplate(const std::string& name) override { return m_items.get(name); }
    void getAllUsedTemplates(std::list<WeaponTemplate*>& out) const { m_items.getAllUsed(out); }
    std::string getWorkingFileAndPath(const WeaponTemplate* t) const { return m_items.getWorkingFileAndPath(t); }
    void getAllUsedTemplateFiles(std::list<std::string>& out) const { m_items.getAllUsedFiles(out); }
    virtual bool reset();

    static inline WeaponTemplateManager* m_instance = nullptr;

private:
    int m_strengthValues;
    WorkingFileSource m_workingFile;
    ScriptRegistry<WeaponTemplate> m_items;
};

class KitTemplateManager {
public:
    // Sets the size of m_byType, so a type used as an index there must lie in 0 to 5. A new kit
    // type needs this raised too.
    static constexpr int c_kitTypes = 6;

    explicit KitTemplateManager(WorkingFileSource workingFile = &consoleWorkingFile);
    virtual ~KitTemplateManager();
    KitTemplateManager(const KitTemplateManager&) = delete;
    KitTemplateManager& operator=(const KitTemplateManager&) = delete;

    std::string create(const std::string& name, KitType type);
    void setActive(const std::string& name) { m_items.setActive(name); }
    std::string getActive() const { return m_items.getActiveName(); }
    KitTemplate* getActiveTemplate() const { return m_items.getActive(); }
    KitTemplate* getTemplate(const std::string& name) const { return m_items.get(name); }
    // The one made last for the type; null for no kit and before any.
    KitTemplate* getTemplate(KitType type) const;
    // Gives a reference to the member itself, not a copy: it shows later changes and lasts as long
    // as the manager. Entries may be null.
    const std::array<KitTemplate*, c_kitTypes>& getAllTemplates() const { return m_byType; }
    void getAllUsedTemplates(std::list<KitTemplate*>& out) const { m_items.getAllUsed(out); }
    std::string getWorkingFileAndPath(const KitTemplate* t) const { return m_items.getWorkingFileAndPath(t); }
    void getAllUsedTemplateFiles(std::list<std::string>& out) const { m_items.getAllUsedFiles(out); }
    virtual bool reset();

    static inline KitTemplateManager* m_instance = nullptr;

private:
    WorkingFileSource m_workingFile;
    ScriptRegistry<KitTemplate> m_items;
    // The braces start each entry as null. These raw pointers own nothing, so an entry must not be
    // kept once its kit has been destroyed.
    std::array<KitTemplate*, c_kitTypes> m_byType{};
};

} // namespace kelv::vh::ai
