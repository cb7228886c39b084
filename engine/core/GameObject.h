/*
 * Ties components to a scene object and finds them again by type: on the object itself, down its
 * subtree or up its chain of parents. AddComponent builds the component, works out from its static
 * type which hooks it overrides, and hands both to AttachComponent, which stores it and informs
 * the World. Lookups go through components_ in order of attachment using ComponentCast, so T may
 * also be an interface that does not derive from Component. Subtree and parent searches follow the
 * Transform links.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// A scene object: a name, tag, layer, active flag, a Transform and its components.
class GameObject : public Object {
public:
    // Creates an object in the current world, active, at the parent's origin.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Sets the layer of this object and all its descendants.
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Hidden objects are left out of hierarchy listings and name searches.
    bool hidden() const { return hidden_; }
    void SetHidden(bool hidden) { hidden_ = hidden; }
    bool keptAcrossLoads() const { return keptAcrossLoads_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // The object owns what is listed here. Adding a component can reallocate the vector and
    // invalidate iterators over it, while pointers to the components themselves stay valid.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    explicit GameObject(std::string name);
    Component* AttachComponent(std::unique_ptr<Component> component, std::uint8_t updateKinds);
    void RemoveComponent(Component* component);
    void OnParentChanged(Transform* oldParent, bool wasActiveInHierarchy);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    // Not owned through this pointer. SetActive and SetLayerRecursively follow it without a null
    // check, so it must be set before they run.
    Transform* transform_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // This object's own switch; activeInHierarchy() combines it with the switches of the
    // ancestors.
    bool activeSelf_ = true;
    bool hidden_ = false;
    bool keptAcrossLoads_ = false;
    // While set, SetActive and reparenting still change the state but no longer report it to the
    // World.
    bool destroying_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

// Which per-frame hooks a behaviour type overrides, found at compile time so the frame loop
// only visits behaviours that do something.
template <class T>
constexpr std::uint8_t UpdateKindsOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        std::uint8_t kinds = 0;
        // &T::Update keeps the type void (Behaviour::*)() until T or a class between it and
        // Behaviour declares Update; the class named in the type then differs and the bit is set.
        // So an override inherited from an intermediate base counts too. The hook must be
        // accessible from here and not overloaded, or this does not compile.
        if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>)
            kinds |= UpdateKindBit(UpdateKind::Update);
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
            kinds |= UpdateKindBit(UpdateKind::FixedUpdate);
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
            kinds |= UpdateKindBit(UpdateKind::LateUpdate);
        if (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Behaviour::*)(Collider&)>)
            kinds |= kHearsTriggersBit;
        return kinds;
    }
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    // gameObject_ is still null while T's constructor runs, so that constructor cannot use
    // transform(), tag() or the lookups; AttachComponent sets it afterwards.
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move empties the unique_ptr, and kept as T* because AttachComponent returns
    // only a Component*.
    T* raw = component.get();
    AttachComponent(std::move(component), UpdateKindsOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* p = ComponentCast<T>(c.get()))
            return p;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* p = ComponentCast<T>(c.get()))
            out.push_back(p);
    }
    return out;
}

// Searches depth first, each object before its children: if R has children A and B, and A has a
// child C, the order is R, A, C, B.
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
    // An inactive object makes its whole subtree inactive, so returning here rightly leaves out
    // the children as well.
    if (!includeInactive && !activeInHierarchy())
        return;
    for (const auto& c : components_) {
        if (auto* p = ComponentCast<T>(c.get())) {
            out.push_back(p);
            if (firstOnly)
                return;
        }
    }
    for (Transform* child : transform_->children()) {
        child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
        // The find is noticed through out, so a firstOnly caller must pass an empty vector; an
        // entry already in it would end the search after the first child.
        if (firstOnly && !out.empty())
            return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    // Starts at the object itself, so its own component wins over one on an ancestor.
    for (Transform* t = transform_; t != nullptr; t = t->parent()) {
        GameObject* go = t->gameObject();
        // Skips instead of stopping: an inactive object under an active parent is passed over, and
        // the parent's component is still found.
        if (!includeInactive && !go->activeInHierarchy())
            continue;
        if (T* p = go->GetComponent<T>())
            return p;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    // Results come nearest object first, and in order of attachment within one object.
    for (Transform* t = transform_; t != nullptr; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy())
            continue;
        for (T* p : go->GetComponents<T>())
            out.push_back(p);
    }
    return out;
}

// Component forwards.
template <class T>
T* Component::GetComponent() const {
    // Component.h only forward-declares GameObject, so these bodies sit here, where the class is
    // complete; code that calls the lookups on a component needs this header. The component must
    // already be attached, as gameObject_ is not checked.
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
