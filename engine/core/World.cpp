#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Debug.h"

namespace engine {

World* World::current_ = nullptr;
std::vector<World*> World::worlds_;

World::World() {
    worlds_.push_back(this);
    current_ = this;
}

World::Scope::~Scope() {
    bool previousLives = std::find(worlds_.begin(), worlds_.end(), previous_) != worlds_.end();
    current_ = previousLives ? previous_ : (worlds_.empty() ? nullptr : worlds_.back());
}

World::~World() {
    // Teardown hooks see this world as the current one.
    World* before = current_ != this ? current_ : nullptr;
    current_ = this;
    for (GameObject* root : RootObjects())
        DestroyTree(root);
    objects_.clear();
    addedDuringPhase_.clear();
    while (!systems_.empty())
        systems_.pop_back();
    systemsByType_.clear();
    std::erase(worlds_, this);
    current_ = before != nullptr ? before : (worlds_.empty() ? nullptr : worlds_.back());
}

World& World::Current() {
    assert(current_ != nullptr && "no world");
    return *current_;
}

World* World::CurrentOrNull() {
    return current_;
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    objectIndex_[raw] = objects_.size();
    objects_.push_back(std::move(go));
    auto transform = std::make_unique<Transform>();
    raw->transform_ = transform.get();
    raw->AttachComponent(std::move(transform), 0);
    if (parent != nullptr)
        raw->transform_->SetParent(parent, false);
    return raw;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : objects_) {
        if (go && !go->destroying_ && go->transform_->parent() == nullptr)
            roots.push_back(go.get());
    }
    return roots;
}

GameObject* World::Find(const std::string& name) const {
    for (const auto& go : objects_) {
        if (go && !go->destroying_ && !go->hidden_ && go->activeInHierarchy() && go->name() == name)
            return go.get();
    }
    return nullptr;
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr)
        return;
    object->transform_->root()->gameObject()->keptAcrossLoads_ = true;
}

void World::OnComponentAttached(Component* component) {
    if (buildDepth_ > 0) {
        builtComponents_.push_back(component);
        return;
    }
    auto* b = dynamic_cast<Behaviour*>(component);
    if (b == nullptr || !component->gameObject()->activeInHierarchy())
        return;
    Awaken(b);
    if (b->IsAlive() && b->enabled_ && !b->live_ && b->gameObject()->activeInHierarchy())
        SetLive(b, true);
}

void World::BeginBuild() {
    ++buildDepth_;
}

void World::EndBuild() {
    assert(buildDepth_ > 0);
    if (--buildDepth_ > 0)
        return;
    std::vector<Ref<Component>> built;
    built.reserve(builtComponents_.size());
    for (Component* c : builtComponents_)
        built.emplace_back(c);
    builtComponents_.clear();
    for (const Ref<Component>& ref : built) {
        auto* b = dynamic_cast<Behaviour*>(ref.get());
        if (b == nullptr || !b->gameObject()->activeInHierarchy())
            continue;
        Awaken(b);
        if (ref && b->enabled_ && !b->live_ && b->gameObject()->activeInHierarchy())
            SetLive(b, true);
    }
}

void World::Awaken(Behaviour* b) {
    if (b->awakened_)
        return;
    b->awakened_ = true;
    b->Awake();
}

void World::SetLive(Behaviour* b, bool live) {
    if (b->live_ == live)
        return;
    b->live_ = live;
    if (live) {
        Enlist(b);
        if (!b->started_)
            QueueStart(b);
        b->OnEnable();
    } else {
        Delist(b);
        b->OnDisable();
    }
}

void World::Enlist(Behaviour* b) {
    for (int k = 0; k < 3; ++k) {
        if ((b->updateKinds_ & (1 << k)) == 0 || b->listIndex_[k] >= 0)
            continue;
        b->listIndex_[k] = static_cast<int>(lists_[k].size());
        lists_[k].push_back(b);
    }
}

void World::Delist(Behaviour* b) {
    for (int k = 0; k < 3; ++k) {
        if (b->listIndex_[k] < 0)
            continue;
        lists_[k][static_cast<std::size_t>(b->listIndex_[k])] = nullptr;
        b->listIndex_[k] = -1;
        listsDirty_ = true;
    }
}

void World::QueueStart(Behaviour* b) {
    if (b->startQueued_)
        return;
    b->startQueued_ = true;
    startQueue_.push_back(b);
}

void World::RunStarts() {
    // Start hooks may queue further starts; run until none are left.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        if (b == nullptr)
            continue;
        b->startQueued_ = false;
        startQueue_[i] = nullptr;
        if (b->live_ && !b->started_) {
            b->started_ = true;
            b->Start();
        }
    }
    startQueue_.clear();
}

void World::ActivationChanged(GameObject* go, bool nowActive) {
    Ref<GameObject> self(go);
    for (std::size_t i = 0; i < go->components_.size() && self; ++i) {
        auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
        if (b == nullptr)
            continue;
        if (nowActive) {
            if (!b->awakened_) {
                if (buildDepth_ > 0)
                    continue;  // woken when the build ends
                Awaken(b);
            }
            if (self && b->enabled_ && !b->live_ && go->activeInHierarchy())
                SetLive(b, true);
        } else {
            if (b->live_)
                SetLive(b, false);
            Halt(b);
        }
    }
    if (!self)
        return;
    // A copy: a hook may re-parent the children while they are walked.
    std::size_t depth = activationDepth_;
    if (activationChildren_.size() <= depth)
        activationChildren_.emplace_back();
    const std::vector<Transform*>& now = go->transform_->children();
    activationChildren_[depth].assign(now.begin(), now.end());
    ++activationDepth_;
    for (std::size_t i = 0; i < activationChildren_[depth].size(); ++i) {
        GameObject* c = activationChildren_[depth][i]->gameObject();
        if (c->activeSelf_ && !c->destroying_)
            ActivationChanged(c, nowActive);
    }
    --activationDepth_;
}

void World::Destroy(Object* object, float delaySeconds) {
    PendingDestroy d{object, object->life(), time.time + delaySeconds};
    (delaySeconds > 0.0f ? delayedDestroys_ : destroyQueue_).push_back(std::move(d));
}

void World::DestroyImmediate(Object* object) {
    if (object == nullptr || !object->IsAlive())
        return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyTree(go);
    } else if (auto* t = dynamic_cast<Transform*>(object)) {
        DestroyTree(t->gameObject());
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponent(c);
    } else {
        Debug::LogWarning("data assets live for the whole run and are not destroyed");
    }
}

void World::DestroyComponent(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->live_)
            SetLive(b, false);
        Halt(b);
        if (b->awakened_)
            b->OnDestroy();
        if (b->startQueued_) {
            std::replace(startQueue_.begin(), startQueue_.end(), b,
                         static_cast<Behaviour*>(nullptr));
            b->startQueued_ = false;
        }
        std::replace(builtComponents_.begin(), builtComponents_.end(), c,
                     static_cast<Component*>(nullptr));
    }
    c->MarkDead();
    c->gameObject()->RemoveComponent(c);
}

void World::DestroyTree(GameObject* go) {
    if (go->destroying_)
        return;
    go->destroying_ = true;
    // Own hooks first (disable, then destroy), then the children, then free the memory.
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
        if (b == nullptr)
            continue;
        if (b->live_)
            SetLive(b, false);
        Halt(b);
    }
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
        if (b == nullptr)
            continue;
        if (b->awakened_)
            b->OnDestroy();
        if (b->startQueued_) {
            std::replace(startQueue_.begin(), startQueue_.end(), b,
                         static_cast<Behaviour*>(nullptr));
            b->startQueued_ = false;
        }
    }
    std::vector<Transform*> children = go->transform_->children();
    for (Transform* child : children)
        DestroyTree(child->gameObject());
    for (auto& c : go->components_) {
        std::replace(builtComponents_.begin(), builtComponents_.end(), c.get(),
                     static_cast<Component*>(nullptr));
        c->MarkDead();
    }
    go->MarkDead();
    if (Transform* parent = go->transform_->parent())
        parent->DetachChild(go->transform_);
    auto it = objectIndex_.find(go);
    if (it != objectIndex_.end()) {
        std::unique_ptr<GameObject> owned = std::move(objects_[it->second]);
        objectIndex_.erase(it);
        listsDirty_ = true;
        owned.reset();
    }
}

// ---------------------------------------------------------------- frame

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
    systemsByType_[type] = system.get();
    // A module first used in the middle of a phase joins the list once that phase is over, so
    // no module runs twice (or is skipped) in the phase that made it.
    if (phaseDepth_ > 0) {
        addedDuringPhase_.push_back(std::move(system));
        return;
    }
    InsertSystem(std::move(system));
}

void World::InsertSystem(std::unique_ptr<WorldSystem> system) {
    auto pos =
        std::upper_bound(systems_.begin(), systems_.end(), system->Order(),
                         [](SystemOrder order, const auto& s) { return order < s->Order(); });
    systems_.insert(pos, std::move(system));
}

void World::Halt(Behaviour* b) {
    for (auto& system : systems_)
        system->OnBehaviourHalted(*b);
    for (auto& system : addedDuringPhase_)
        system->OnBehaviourHalted(*b);
}

void World::RunPhase(FramePhase phase) {
    ++phaseDepth_;
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->OnPhase(phase);
    if (--phaseDepth_ == 0 && !addedDuringPhase_.empty()) {
        for (auto& system : addedDuringPhase_)
            InsertSystem(std::move(system));
        addedDuringPhase_.clear();
    }
}

void World::RunUpdateList(int kind) {
    std::vector<Behaviour*>& list = lists_[kind];
    for (std::size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (b == nullptr || !b->started_)
            continue;
        switch (kind) {
            case 0:
                b->Update();
                break;
            case 1:
                b->FixedUpdate();
                break;
            default:
                b->LateUpdate();
                break;
        }
    }
}

void World::CompactLists() {
    for (auto& list : lists_) {
        std::size_t kind = static_cast<std::size_t>(&list - lists_);
        std::size_t out = 0;
        for (Behaviour* b : list) {
            if (b == nullptr)
                continue;
            b->listIndex_[kind] = static_cast<int>(out);
            list[out++] = b;
        }
        list.resize(out);
    }
    std::size_t out = 0;
    objectIndex_.clear();
    for (auto& go : objects_) {
        if (!go)
            continue;
        objectIndex_[go.get()] = out;
        objects_[out++] = std::move(go);
    }
    objects_.resize(out);
    listsDirty_ = false;
}

void World::Step(float deltaSeconds) {
    Scope scope(*this);
    double dt = std::max(0.0f, deltaSeconds);
    time.frameCount++;
    time.unscaledDeltaTime = dt;
    time.unscaledTime += dt;
    time.realtime += dt;
    time.deltaTime = std::min(dt, time.maximumDeltaTime) * time.timeScale;
    time.time += time.deltaTime;

    RunPhase(FramePhase::Input);
    RunStarts();
    while (time.fixedTime + time.fixedDeltaTime <= time.time + 1e-9) {
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = true;
        RunUpdateList(1);
        RunPhase(FramePhase::FixedStep);
        time.inFixedStep = false;
        RunStarts();
    }
    RunPhase(FramePhase::Pointer);
    RunStarts();
    RunUpdateList(0);
    RunPhase(FramePhase::Update);
    RunUpdateList(2);
    RunPhase(FramePhase::Late);
    RunPhase(FramePhase::Draw);
    EndOfFrame();
    RunPhase(FramePhase::EndOfFrame);
}

void World::Advance(float seconds, float frameSeconds) {
    double end = time.unscaledTime + seconds - 1e-9;
    while (time.unscaledTime < end)
        Step(frameSeconds);
}

void World::EndOfFrame() {
    if (!delayedDestroys_.empty()) {
        for (std::size_t i = 0; i < delayedDestroys_.size(); ++i) {
            if (delayedDestroys_[i].dueTime <= time.time) {
                destroyQueue_.push_back(delayedDestroys_[i]);
                delayedDestroys_[i].life = nullptr;
            }
        }
        std::erase_if(delayedDestroys_, [](const PendingDestroy& d) { return !d.life; });
    }
    // OnDestroy hooks may destroy more; keep going until the queue is empty.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        PendingDestroy d = destroyQueue_[i];
        if (d.life && d.life->alive)
            DestroyImmediate(d.object);
    }
    destroyQueue_.clear();
    if (listsDirty_)
        CompactLists();
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        LoadSceneNow(name);
    }
}

// ---------------------------------------------------------------- scenes, templates, assets

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

bool World::HasScene(const std::string& name) const {
    return scenes_.count(name) != 0;
}

std::vector<std::string> World::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : scenes_)
        names.push_back(name);
    return names;
}

void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("no scene named " + name);
        return;
    }
    pendingScene_ = name;
}

void World::LoadSceneNow(const std::string& name) {
    Scope scope(*this);
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        Debug::LogError("no scene named " + name);
        return;
    }
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->OnSceneUnload();
    for (GameObject* root : RootObjects()) {
        if (!root->keptAcrossLoads_)
            DestroyTree(root);
    }
    CompactLists();
    activeScene_ = name;
    ++sceneLoads_;
    BeginBuild();
    it->second();
    EndBuild();
    RunStarts();
}

void World::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
    templates_[name] = std::move(builder);
}

bool World::HasTemplate(const std::string& name) const {
    return templates_.count(name) != 0;
}

GameObject* World::Instantiate(const std::string& name, Transform* parent) {
    Scope scope(*this);
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        Debug::LogError("no template named " + name);
        return nullptr;
    }
    BeginBuild();
    GameObject* root = it->second();
    if (root != nullptr && parent != nullptr)
        root->transform()->SetParent(parent, false);
    EndBuild();
    return root;
}

void World::RegisterAsset(const std::string& folder, const std::string& name,
                          std::unique_ptr<Object> asset) {
    asset->SetName(name);
    auto& list = assets_[folder];
    for (auto& entry : list) {
        if (entry.first == name) {
            entry.second = std::move(asset);
            return;
        }
    }
    list.emplace_back(name, std::move(asset));
}

Object* World::LoadAsset(const std::string& folder, const std::string& name) const {
    auto it = assets_.find(folder);
    if (it == assets_.end())
        return nullptr;
    for (const auto& entry : it->second) {
        if (entry.first == name)
            return entry.second.get();
    }
    return nullptr;
}

std::vector<Object*> World::LoadAllAssets(const std::string& folder) const {
    std::vector<Object*> out;
    auto it = assets_.find(folder);
    if (it == assets_.end())
        return out;
    for (const auto& entry : it->second)
        out.push_back(entry.second.get());
    return out;
}

}  // namespace engine
