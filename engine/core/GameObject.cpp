/*
 * Keeps an object's active state, layer and component list, and tells the current World about
 * attached components and activation changes. An object is active in the hierarchy only if its own
 * flag and those of all its ancestors are set. SetActive and OnParentChanged report to the World
 * only when that combined state flips, and not once destroying_ is set.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateGameObject(std::move(name), parent);
}

GameObject::GameObject(std::string name) {
    SetName(std::move(name));
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
        if (!t->gameObject()->activeSelf_)
            return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_)
        return;
    Transform* parent = transform_->parent();
    bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive ancestor the combined state stays false either way, so only the flag is
    // stored. The flag is written first so that activeInHierarchy() already gives the new answer
    // during the call.
    if (parentActive && !destroying_)
        World::Current().ActivationChanged(this, active);
}

void GameObject::OnParentChanged(Transform* /*oldParent*/, bool wasActiveInHierarchy) {
    // Reads the new chain of parents, so the caller must link the new parent first and take
    // wasActiveInHierarchy before the move.
    bool now = activeInHierarchy();
    if (now != wasActiveInHierarchy && !destroying_)
        World::Current().ActivationChanged(this, now);
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (Transform* child : transform_->children())
        child->gameObject()->SetLayerRecursively(layer);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component,
                                       std::uint8_t updateKinds) {
    Component* raw = component.get();
    // The owner, hook bits and behaviour flag are set before OnComponentAttached, so the World
    // receives a component that is already filled in.
    raw->gameObject_ = this;
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        b->updateKinds_ = updateKinds;
        raw->isBehaviour_ = true;
    }
    components_.push_back(std::move(component));
    World::Current().OnComponentAttached(raw);
    return raw;
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& c) { return c.get() == component; });
    // Erasing destroys the component, since the list owns it; a pointer that is not in the list
    // changes nothing.
    if (it != components_.end())
        components_.erase(it);
}

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return gameObject_->CompareTag(tag);
}

}  // namespace engine
