// The world's objects: creation, lookup, the lifecycle hooks of their behaviours, destruction.
#include <algorithm>
#include <cassert>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// The behaviour a component is, known from its attachment without a cast.
Behaviour* AsBehaviour(Component* c) {
    // Null is accepted because ForgetBuilt leaves empty places in the build list that EndBuild
    // still walks.
    return c != nullptr && c->isBehaviour() ? static_cast<Behaviour*>(c) : nullptr;
}
}  // namespace

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    // The index is taken before the push, so it is the place the object is about to fill in
    // objects_.
    objectIndex_[raw] = objects_.size();
    objects_.push_back(std::move(go));
    auto transform = std::make_unique<Transform>();
    // transform_ is set before the attachment, so code run by AttachComponent already finds the
    // object's transform.
    raw->transform_ = transform.get();
    raw->AttachComponent(std::move(transform), 0);
    if (parent != nullptr)
        raw->transform_->SetParent(parent, false);
    return raw;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : objects_) {
        // DestroyTree leaves a null place behind, and an object in the middle of its destroy hooks
        // is still listed but no longer counts.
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

// Answers a type query from an index rebuilt only when structureVersion_ has moved. Each answer is
// kept, an empty one included, so a repeated query costs one lookup. The rebuild clears the
// answers, so a caller must not hold the returned reference across a structure change.
const std::vector<Component*>& World::IndexedMatches(std::type_index type,
                                                     bool (*matches)(Component*)) const {
    FindIndex& index = findIndex_;
    if (index.version != structureVersion_) {
        index.components.clear();
        index.byType.clear();
        index.answers.clear();
        for (const auto& go : objects_) {
            if (!go)
                continue;
            for (const auto& c : go->components_) {
                const Component& component = *c;  // typeid of a plain reference: no side effect
                index.byType[std::type_index(typeid(component))].push_back(
                    static_cast<std::uint32_t>(index.components.size()));
                index.components.push_back(c.get());
            }
        }
        index.version = structureVersion_;
    }
    auto known = index.answers.find(type);
    if (known != index.answers.end())
        return known->second;
    // Components of one type all match or none does: one cast per type decides for all of them.
    std::vector<std::uint32_t> positions;
    for (const auto& [ownType, members] : index.byType) {
        if (matches(index.components[members.front()]))
            positions.insert(positions.end(), members.begin(), members.end());
    }
    // Matches were gathered type by type; sorting the positions restores the order of objects_
    // and, within an object, of its components. Types holding positions {0, 3} and {1} give 0, 1,
    // 3.
    std::sort(positions.begin(), positions.end());
    std::vector<Component*>& answer = index.answers[type];
    answer.reserve(positions.size());
    for (std::uint32_t position : positions)
        answer.push_back(index.components[position]);
    return answer;
}

void World::OnComponentAttached(Component* component) {
    ++structureVersion_;
    // While a build is open the component is only noted, and EndBuild runs its hooks once the
    // whole build is in place.
    if (buildDepth_ > 0) {
        builtComponents_.push_back(component);
        return;
    }
    auto* b = AsBehaviour(component);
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
    // Builds nest, and only the outermost end runs the hooks: with two begins, the first end
    // brings the depth to 1 and returns.
    if (--buildDepth_ > 0)
        return;
    // Hooks may destroy components later in the list, so each is held by a Ref that reads empty
    // once its target is dead. The shared list is emptied before the first hook, which lets a hook
    // open a build of its own.
    std::vector<Ref<Component>> built;
    built.reserve(builtComponents_.size());
    for (Component* c : builtComponents_)
        built.emplace_back(c);
    builtComponents_.clear();
    for (const Ref<Component>& ref : built) {
        auto* b = AsBehaviour(ref.get());
        if (b == nullptr || !b->gameObject()->activeInHierarchy())
            continue;
        Awaken(b);
        // Everything is tested again because Awake may have destroyed, disabled or already enabled
        // the behaviour.
        if (ref && b->enabled_ && !b->live_ && b->gameObject()->activeInHierarchy())
            SetLive(b, true);
    }
}

void World::Awaken(Behaviour* b) {
    if (b->awakened_)
        return;
    // Set before the hook, so an Awake that leads back here does not run a second time.
    b->awakened_ = true;
    b->Awake();
}

void World::SetLive(Behaviour* b, bool live) {
    if (b->live_ == live)
        return;
    // The flag and the lists are settled before OnEnable or OnDisable runs, so a hook that
    // switches the behaviour again starts from a consistent state.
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
    for (int k = 0; k < kUpdateKindCount; ++k) {
        // A listIndex_ of -1 means "not in this list"; a behaviour already listed keeps its place
        // and is not entered twice.
        if ((b->updateKinds_ & UpdateKindBit(static_cast<UpdateKind>(k))) == 0 ||
            b->listIndex_[k] >= 0)
            continue;
        b->listIndex_[k] = static_cast<int>(lists_[k].size());
        lists_[k].push_back(b);
    }
}

void World::Delist(Behaviour* b) {
    for (int k = 0; k < kUpdateKindCount; ++k) {
        if (b->listIndex_[k] < 0)
            continue;
        // The place is emptied rather than erased, since erasing would shift later entries and
        // make their listIndex_ wrong. listsDirty_ records that there are gaps.
        lists_[k][static_cast<std::size_t>(b->listIndex_[k])] = nullptr;
        b->listIndex_[k] = -1;
        listsDirty_ = true;
    }
}

void World::QueueStart(Behaviour* b) {
    if (b->startQueued_)
        return;
    b->startQueued_ = true;
    // The place is remembered so that Bury can clear it without a search.
    b->startIndex_ = static_cast<int>(startQueue_.size());
    startQueue_.push_back(b);
}

void World::RunStarts() {
    // Start hooks may queue further starts; run until none are left.
    runningStarts_ = true;
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        if (b == nullptr)
            continue;
        // The entry is cleared before Start runs, so a behaviour destroyed by its own hook is no
        // longer queued and Bury leaves the queue alone.
        b->startQueued_ = false;
        b->startIndex_ = -1;
        startQueue_[i] = nullptr;
        // A behaviour switched off since it was queued is dropped here without being started;
        // SetLive queues it again when it next goes live.
        if (b->live_ && !b->started_) {
            b->started_ = true;
            b->Start();
        }
    }
    runningStarts_ = false;
    startQueue_.clear();
}

void World::ActivationChanged(GameObject* go, bool nowActive) {
    Ref<GameObject> self(go);
    for (std::size_t i = 0; i < go->components_.size() && self; ++i) {
        auto* b = AsBehaviour(go->components_[i].get());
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
            // Reached for a disabled behaviour too: it was not live, but it may still have work to
            // stop.
            Halt(b);
        }
    }
    if (!self)
        return;
    // A copy: a hook may re-parent the children while they are walked.
    std::size_t depth = activationDepth_;
    // Each level of the recursion has its own list, reused by later calls: the first object's
    // children go to list 0, a child's children to list 1. The lists are reached by index because
    // a deeper level may grow activationChildren_.
    if (activationChildren_.size() <= depth)
        activationChildren_.emplace_back();
    const std::vector<Transform*>& now = go->transform_->children();
    activationChildren_[depth].assign(now.begin(), now.end());
    ++activationDepth_;
    for (std::size_t i = 0; i < activationChildren_[depth].size(); ++i) {
        GameObject* c = activationChildren_[depth][i]->gameObject();
        // A child switched off by itself was inactive before and stays so, which means nothing
        // changes for its subtree.
        if (c->activeSelf_ && !c->destroying_)
            ActivationChanged(c, nowActive);
    }
    --activationDepth_;
}

void World::Destroy(Object* object, float delaySeconds) {
    // Nothing is destroyed here; the request is queued with its due time, so a delay of 0.5 at
    // time 12 is due at 12.5. A delay of zero or less goes to destroyQueue_. The object must not
    // be null, as its life is read at once.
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

void World::Retire(Behaviour* b) {
    if (b->live_)
        SetLive(b, false);
    Halt(b);
}

void World::Bury(Behaviour* b) {
    // A behaviour that was never awakened gets no OnDestroy, so the two hooks stay paired.
    if (b->awakened_)
        b->OnDestroy();
    if (b->startQueued_) {
        // Its own place is cleared; a queue that ends in cleared places is shortened, so objects
        // made and destroyed between frames leave nothing behind.
        startQueue_[static_cast<std::size_t>(b->startIndex_)] = nullptr;
        b->startQueued_ = false;
        b->startIndex_ = -1;
        // The queue is not shortened while RunStarts walks it. If the walk stood at place 2 of 4
        // and place 3 were destroyed, all places would be empty and popped; a start queued next
        // would land at place 0, behind the walk, and be lost.
        while (!startQueue_.empty() && startQueue_.back() == nullptr && !runningStarts_)
            startQueue_.pop_back();
    }
}

void World::ForgetBuilt(Component* c) {
    // Only a build in progress lists its components (and then only a few).
    if (builtComponents_.empty())
        return;
    std::replace(builtComponents_.begin(), builtComponents_.end(), c,
                 static_cast<Component*>(nullptr));
}

void World::DestroyComponent(Component* c) {
    ++structureVersion_;
    if (auto* b = AsBehaviour(c)) {
        Retire(b);
        Bury(b);
    }
    ForgetBuilt(c);
    c->MarkDead();
    c->gameObject()->RemoveComponent(c);
}

// Hooks run from the parent down, while memory is freed from the children up. The destroying_ flag
// stops a hook that destroys the same object again from entering twice.
void World::DestroyTree(GameObject* go) {
    if (go->destroying_)
        return;
    go->destroying_ = true;
    // Own hooks first (disable, then destroy), then the children, then free the memory.
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        if (auto* b = AsBehaviour(go->components_[i].get()))
            Retire(b);
    }
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        if (auto* b = AsBehaviour(go->components_[i].get()))
            Bury(b);
    }
    // A copy, because each child detaches itself from this object's list as it is destroyed.
    std::vector<Transform*> children = go->transform_->children();
    for (Transform* child : children)
        DestroyTree(child->gameObject());
    for (auto& c : go->components_) {
        ForgetBuilt(c.get());
        c->MarkDead();
    }
    go->MarkDead();
    if (Transform* parent = go->transform_->parent())
        parent->DetachChild(go->transform_);
    auto it = objectIndex_.find(go);
    if (it != objectIndex_.end()) {
        ++structureVersion_;
        // The place in objects_ is left null so that the indices held in objectIndex_ for later
        // objects stay right. The object is moved out first and freed last, when the world's own
        // records no longer mention it.
        std::unique_ptr<GameObject> owned = std::move(objects_[it->second]);
        objectIndex_.erase(it);
        objectsDirty_ = true;
        owned.reset();
    }
}

}  // namespace engine
