#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// A part of a scene object. Behaviour adds the lifecycle hooks; Transform is the other kind.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // A Behaviour (known without a cast on paths that look at every component often).
    bool isBehaviour() const { return isBehaviour_; }

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool isBehaviour_ = false;
};

}  // namespace engine
