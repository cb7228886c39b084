#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared by an object and every handle to it; `alive` turns false when the object is destroyed.
struct ObjectLife {
    bool alive = true;
};

// Base of everything the engine owns and hands out: scene objects, components and data assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole run; the game uses it as the object's identity number.
    int GetInstanceID() const { return instanceId_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<const ObjectLife>& life() const { return lifeView_; }
    bool IsAlive() const { return life_->alive; }
    // How many times an object has been destroyed so far in the run: what was seen alive while
    // it read some number is alive still while it reads the same.
    static std::uint64_t deathCount() { return deaths_.load(std::memory_order_relaxed); }

    // Destroyed at the end of the current frame (or after `delaySeconds` of game time).
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Destroyed now. Prefer Destroy inside callbacks.
    static void DestroyImmediate(Object* object);

protected:
    void MarkDead() {
        life_->alive = false;
        deaths_.fetch_add(1, std::memory_order_relaxed);
    }
    friend class World;

private:
    int instanceId_;
    std::string name_;
    std::shared_ptr<ObjectLife> life_;
    std::shared_ptr<const ObjectLife> lifeView_;
    static inline std::atomic<std::uint64_t> deaths_{0};
};

}  // namespace engine
