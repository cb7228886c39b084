#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/WorldSystem.h"

namespace engine {

struct TimeState {
    double time = 0.0;
    double deltaTime = 0.0;
    double unscaledTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double realtime = 0.0;
    double fixedTime = 0.0;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    float timeScale = 1.0f;
    long long frameCount = 0;
    bool inFixedStep = false;
};

struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 420.0f;
};

// Everything one run of the engine owns: scene objects, time, scenes, templates, data assets and
// the engine modules (input, physics, random stream, preferences, layer names, ...). Several
// worlds may exist side by side; one is current at a time, and the static accessors (Time,
// Screen, Random, Preferences, SceneManager, ...) read the current one. A new world becomes
// current, a world is current while it steps, and when the current world goes the newest
// remaining one takes its place. Tests make a fresh world each.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();
    void MakeCurrent() { current_ = this; }

    // Makes a world current for the lifetime of the scope, then restores the one before.
    class Scope {
    public:
        explicit Scope(World& world) : previous_(current_) { current_ = &world; }
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* previous_;
    };

    // One frame of `deltaSeconds` of unscaled (and real) time.
    void Step(float deltaSeconds);
    // Runs frames of `frameSeconds` until `seconds` of unscaled time have passed.
    void Advance(float seconds, float frameSeconds = 1.0f / 60.0f);

    // --- objects
    GameObject* CreateGameObject(std::string name, Transform* parent);
    void Destroy(Object* object, float delaySeconds);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);
    // Root objects in creation order (hidden ones too).
    std::vector<GameObject*> RootObjects() const;
    GameObject* Find(const std::string& name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // While one is held, FindObject(s)OfType answer from an index of the components by their
    // type instead of walking every object: for code that asks many times in a row (the state
    // dump). The index is made again whenever a component has come or gone since, so the answers
    // are the same as without it, in the same order.
    class FindIndexScope {
    public:
        explicit FindIndexScope(const World& world) : world_(world) { ++world_.findIndexDepth_; }
        ~FindIndexScope() { --world_.findIndexDepth_; }
        FindIndexScope(const FindIndexScope&) = delete;
        FindIndexScope& operator=(const FindIndexScope&) = delete;

    private:
        const World& world_;
    };

    // Awake/OnEnable of components added between Begin and End wait for End, so that a
    // scene or template is fully built with its authored values before its hooks run.
    void BeginBuild();
    void EndBuild();

    // --- scenes
    using SceneBuilder = std::function<void()>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // The registered scenes' names, in alphabetical order.
    std::vector<std::string> SceneNames() const;
    // Loads at the end of the current frame.
    void LoadScene(const std::string& name);
    // Loads right away (start-up, tests): builds, wakes and starts everything.
    void LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    long long sceneLoadCount() const { return sceneLoads_; }

    // --- templates
    using TemplateBuilder = std::function<GameObject*()>;
    void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    bool HasTemplate(const std::string& name) const;
    // Builds the template's object tree under `parent` (local placement as authored).
    GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);

    // --- data assets, alive for the whole run; LoadAllAssets keeps registration order
    void RegisterAsset(const std::string& folder, const std::string& name,
                       std::unique_ptr<Object> asset);
    Object* LoadAsset(const std::string& folder, const std::string& name) const;
    std::vector<Object*> LoadAllAssets(const std::string& folder) const;
    // The first asset of `folder`, in registration order, that is a T; nullptr when none is.
    template <class T>
    T* FindAsset(std::string_view folder) const;

    // --- engine modules, created on first use
    // Tells every module the program went to the background (WorldSystem::OnApplicationPause).
    void ApplicationPaused();

    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;

    TimeState time;
    ScreenState screen;

private:
    friend class GameObject;
    friend class Behaviour;
    // The components of the types `matches` accepts, in object order, from the index.
    const std::vector<Component*>& IndexedMatches(std::type_index type,
                                                  bool (*matches)(Component*)) const;
    void OnComponentAttached(Component* component);
    void Awaken(Behaviour* b);
    void SetLive(Behaviour* b, bool live);
    void Enlist(Behaviour* b);
    void Delist(Behaviour* b);
    void QueueStart(Behaviour* b);
    void RunStarts();
    void ActivationChanged(GameObject* go, bool nowActive);
    void DestroyTree(GameObject* go);
    void DestroyComponent(Component* c);
    // A behaviour's teardown, in two steps so that a whole tree is disabled before any of it is
    // destroyed: Retire (OnDisable, its routines and module work stop), then Bury (OnDestroy,
    // nothing left queued for it).
    void Retire(Behaviour* b);
    void Bury(Behaviour* b);
    void ForgetBuilt(Component* c);
    void Halt(Behaviour* b);
    void RunPhase(FramePhase phase);
    void RunUpdateList(UpdateKind kind);
    void CompactLists();
    void EndOfFrame();
    void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
    void InsertSystem(std::unique_ptr<WorldSystem> system);
    void RemoveRoot(GameObject* go);

    static World* current_;
    static std::vector<World*> worlds_;                 // every live world, oldest first
    std::vector<std::unique_ptr<GameObject>> objects_;  // every object, in creation order
    std::unordered_map<const GameObject*, std::size_t> objectIndex_;
    std::vector<Behaviour*> lists_[kUpdateKindCount];  // by UpdateKind
    bool listsDirty_ = false;                          // an update list has holes
    bool objectsDirty_ = false;                        // the object store has holes
    std::vector<Behaviour*> startQueue_;
    bool runningStarts_ = false;  // RunStarts walks startQueue_ by index: it is not shortened
    int buildDepth_ = 0;
    std::vector<Component*> builtComponents_;

    struct PendingDestroy {
        Object* object;
        std::shared_ptr<const ObjectLife> life;
        double dueTime;
    };
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<PendingDestroy> delayedDestroys_;

    std::map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    long long sceneLoads_ = 0;
    std::map<std::string, TemplateBuilder> templates_;
    // folder -> assets in registration order
    std::map<std::string, std::vector<std::pair<std::string, std::unique_ptr<Object>>>, std::less<>>
        assets_;

    std::unordered_map<std::type_index, WorldSystem*> systemsByType_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;  // sorted by Order()
    std::vector<std::unique_ptr<WorldSystem>> addedDuringPhase_;
    int phaseDepth_ = 0;
    // The children being walked by ActivationChanged, one list per depth, kept so that showing
    // and hiding objects allocates nothing once the lists have grown.
    std::vector<std::vector<Transform*>> activationChildren_;
    std::size_t activationDepth_ = 0;
    // The find index: every component in object order, grouped by its own type, and the answers
    // asked for so far; `structureVersion_` counts components coming and going.
    struct FindIndex {
        long long version = -1;
        std::vector<Component*> components;
        std::unordered_map<std::type_index, std::vector<std::uint32_t>> byType;
        std::unordered_map<std::type_index, std::vector<Component*>> answers;
    };
    long long structureVersion_ = 0;
    mutable int findIndexDepth_ = 0;
    mutable FindIndex findIndex_;
};

template <class T>
T& World::System() {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    if (it != systemsByType_.end())
        return *static_cast<T*>(it->second);
    auto system = std::make_unique<T>();
    T* raw = system.get();
    AddSystem(std::type_index(typeid(T)), std::move(system));
    return *raw;
}

template <class T>
T* World::FindSystem() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
T* World::FindAsset(std::string_view folder) const {
    auto it = assets_.find(folder);
    if (it == assets_.end())
        return nullptr;
    for (const auto& entry : it->second) {
        if (T* asset = dynamic_cast<T*>(entry.second.get()))
            return asset;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    if (findIndexDepth_ > 0) {
        for (Component* c : IndexedMatches(
                 typeid(T), [](Component* c) { return ComponentCast<T>(c) != nullptr; })) {
            const GameObject* go = c->gameObject();
            if (!go->IsAlive() || go->destroying_ || (!includeInactive && !go->activeInHierarchy()))
                continue;
            out.push_back(ComponentCast<T>(c));
        }
        return out;
    }
    for (const auto& go : objects_) {
        if (!go || !go->IsAlive() || go->destroying_)
            continue;
        if (!includeInactive && !go->activeInHierarchy())
            continue;
        for (T* c : go->GetComponents<T>())
            out.push_back(c);
    }
    return out;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    if (findIndexDepth_ > 0) {
        for (Component* c : IndexedMatches(
                 typeid(T), [](Component* c) { return ComponentCast<T>(c) != nullptr; })) {
            const GameObject* go = c->gameObject();
            if (!go->IsAlive() || go->destroying_ || (!includeInactive && !go->activeInHierarchy()))
                continue;
            return ComponentCast<T>(c);
        }
        return nullptr;
    }
    for (const auto& go : objects_) {
        if (!go || !go->IsAlive() || go->destroying_)
            continue;
        if (!includeInactive && !go->activeInHierarchy())
            continue;
        if (T* c = go->GetComponent<T>())
            return c;
    }
    return nullptr;
}

// Scene switching, as the game sees it.
struct SceneManager {
    static void LoadScene(const std::string& name) { World::Current().LoadScene(name); }
    static const std::string& activeSceneName() { return World::Current().activeSceneName(); }
};

// Shorthands for the current world.
inline GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr) {
    return World::Current().Instantiate(templateName, parent);
}
inline void DontDestroyOnLoad(GameObject* object) {
    World::Current().DontDestroyOnLoad(object);
}

// Data assets by folder and name.
struct Resources {
    template <class T>
    static T* Load(const std::string& folder, const std::string& name) {
        return dynamic_cast<T*>(World::Current().LoadAsset(folder, name));
    }
    template <class T>
    static std::vector<T*> LoadAll(const std::string& folder) {
        std::vector<T*> out;
        for (Object* o : World::Current().LoadAllAssets(folder)) {
            if (T* t = dynamic_cast<T*>(o))
                out.push_back(t);
        }
        return out;
    }
};

}  // namespace engine
