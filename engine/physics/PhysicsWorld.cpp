#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Between two samples of a sweep no point of a collider moves more than half its thinnest
// width (but at least this far), so nothing it passes over slips between samples.
constexpr float kMinSampleStep = 0.01f;
// Bounds the cost of one sweep: a longer move is still cut into 64 samples, set wider apart.
constexpr int kMaxSamples = 64;
constexpr std::size_t kContactsReserved = 8;
}  // namespace

PhysicsWorld* PhysicsWorld::Find() {
    World* world = World::CurrentOrNull();
    return world != nullptr ? world->FindSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::OnPhase(FramePhase phase) {
    if (phase == FramePhase::FixedStep)
        DetectTriggers();
}

void PhysicsWorld::Add(Collider* c) {
    if (c->registryIndex_ >= 0)
        return;
    c->registryIndex_ = static_cast<int>(colliders_.size());
    c->placement_ = c->transform();
    c->physics_ = this;
    colliders_.push_back(c);
    c->placement_->AddObserver(c);
    Changed(c);
    // Room for the few contacts a collider usually has, taken now rather than at its first
    // meeting in play (a trigger's contacts keep their room once it has grown).
    c->contacts_.reserve(kContactsReserved);
    c->changedSinceStep_ = true;
    c->hasStepPose_ = false;
}

void PhysicsWorld::Remove(Collider* c) {
    if (c->registryIndex_ < 0)
        return;
    Collider* last = colliders_.back();
    colliders_[static_cast<std::size_t>(c->registryIndex_)] = last;
    last->registryIndex_ = c->registryIndex_;
    colliders_.pop_back();
    c->registryIndex_ = -1;
    c->placement_->RemoveObserver(c);
    if (c->pendingIndex_ >= 0) {
        pending_[static_cast<std::size_t>(c->pendingIndex_)] = nullptr;
        c->pendingIndex_ = -1;
    }
    c->physics_ = nullptr;
    grid_.Remove(c, c->proxy_);
    for (const Collider::Contact& contact : c->contacts_) {
        std::erase_if(contact.other->contacts_,
                      [c](const Collider::Contact& k) { return k.other == c; });
    }
    c->contacts_.clear();
    c->hasStepPose_ = false;
    c->changedSinceStep_ = true;
}

void PhysicsWorld::Changed(Collider* c) {
    if (c->registryIndex_ < 0 || c->pendingIndex_ >= 0)
        return;
    c->pendingIndex_ = static_cast<int>(pending_.size());
    pending_.push_back(c);
}

void PhysicsWorld::AddContact(Collider* a, Collider* b, long long stamp) {
    a->contacts_.push_back({b, stamp});
    b->contacts_.push_back({a, stamp});
}

void PhysicsWorld::DropContact(Collider* a, Collider* b) {
    std::erase_if(a->contacts_, [b](const Collider::Contact& k) { return k.other == b; });
    std::erase_if(b->contacts_, [a](const Collider::Contact& k) { return k.other == a; });
}

void PhysicsWorld::Sample(Collider* c) {
    const Transform* t = c->transform();
    const WorldShape& now = c->worldShape();
    Vector3 position = t->position();
    Quaternion rotation = t->rotation();
    Vector3 scale = t->lossyScale();

    Moved m{};
    m.collider = c;
    m.firstSample = static_cast<int>(samples_.size());
    m.hadPose = c->hasStepPose_;
    m.position = c->stepPosition_;
    m.rotation = c->stepRotation_;
    m.scale = c->stepScale_;
    m.swept = now.bounds;
    int n = 1;
    if (m.hadPose) {
        WorldShape before = c->ShapeAt(m.position, m.rotation, m.scale);
        Vector3 from[8], to[8];
        int count = std::min(geometry::ProbePoints(before, from), geometry::ProbePoints(now, to));
        float travel = std::fabs(now.radius - before.radius);
        for (int i = 0; i < count; ++i)
            travel = std::max(travel, (to[i] - from[i]).magnitude());
        float step = std::max(0.5f * geometry::Thickness(now), kMinSampleStep);
        n = static_cast<int>(std::ceil(travel / step));
        n = n < 1 ? 1 : (n > kMaxSamples ? kMaxSamples : n);
        m.swept.Encapsulate(before.bounds);
        for (int k = 1; k < n; ++k) {
            float f = static_cast<float>(k) / static_cast<float>(n);
            samples_.push_back(c->ShapeAt(Vector3::LerpUnclamped(m.position, position, f),
                                          Quaternion::Slerp(m.rotation, rotation, f),
                                          Vector3::LerpUnclamped(m.scale, scale, f)));
            sampleBounds_.push_back(samples_.back().bounds);
            m.swept.Encapsulate(samples_.back().bounds);
        }
    }
    samples_.push_back(now);
    sampleBounds_.push_back(now.bounds);
    m.sampleCount = n;
    c->moveIndex_ = static_cast<int>(moved_.size());
    moved_.push_back(m);
    grid_.Place(c, m.swept, c->isTrigger_, c->proxy_);

    c->stepPosition_ = position;
    c->stepRotation_ = rotation;
    c->stepScale_ = scale;
    c->hasStepPose_ = true;
    c->changedSinceStep_ = false;
}

// Sample k of n along a collider's sweep this step (k = n is where it is now).
const WorldShape& PhysicsWorld::SampleOf(const Moved& m, int k, int n, WorldShape& scratch) const {
    // Stored samples fit only when the pair is stepped at this collider's own count; k starts at
    // 1.
    if (n == m.sampleCount)
        return samples_[m.firstSample + k - 1];
    if (!m.hadPose || k >= n)
        return samples_[m.firstSample + m.sampleCount - 1];
    const Collider* c = m.collider;
    // The partner took more samples, so the shape is rebuilt at the shared moment: k = 2 of n = 8
    // gives a quarter of the way. The result lives in scratch, so two colliders compared together
    // need separate ones.
    float f = static_cast<float>(k) / static_cast<float>(n);
    scratch = c->ShapeAt(Vector3::LerpUnclamped(m.position, c->stepPosition_, f),
                         Quaternion::Slerp(m.rotation, c->stepRotation_, f),
                         Vector3::LerpUnclamped(m.scale, c->stepScale_, f));
    return scratch;
}

void PhysicsWorld::Evaluate(int movedIndex, Collider* b) {
    const Moved& ma = moved_[movedIndex];
    Collider* a = ma.collider;
    if (b == a || b->queryStamp_ == queryStamp_)
        return;
    b->queryStamp_ = queryStamp_;
    // A pair of two moving colliders is looked at once, from the one that moved first.
    if (b->moveIndex_ >= 0 && b->moveIndex_ < movedIndex)
        return;
    if (a->gameObject() == b->gameObject())
        return;
    if (!a->isTrigger_ && !b->isTrigger_)
        return;
    if ((a->meetsOnlyTriggers_ && !b->isTrigger_) || (b->meetsOnlyTriggers_ && !a->isTrigger_))
        return;

    const Moved* mb = b->moveIndex_ >= 0 ? &moved_[b->moveIndex_] : nullptr;
    // A collider that did not move this step still holds the shape it was sampled with.
    const WorldShape& bNow = mb ? samples_[mb->firstSample + mb->sampleCount - 1] : b->shape_;
    if (!ma.swept.Intersects(mb ? mb->swept : bNow.bounds))
        return;

    const WorldShape& aNow = samples_[ma.firstSample + ma.sampleCount - 1];
    bool overlapsNow = geometry::Overlap(aNow, bNow);
    auto it = std::find_if(a->contacts_.begin(), a->contacts_.end(),
                           [b](const Collider::Contact& k) { return k.other == b; });
    if (it != a->contacts_.end()) {  // already met: only whether they are still together counts
        if (!overlapsNow) {
            DropContact(a, b);
            return;
        }
        it->stamp = step_;
        // The other's side is read only in a step it moves in (a trigger volume standing still
        // may hold thousands of contacts).
        if (mb != nullptr) {
            for (Collider::Contact& k : b->contacts_) {
                if (k.other == a)
                    k.stamp = step_;
            }
        }
        return;
    }
    bool met = overlapsNow;
    int n = mb ? std::max(ma.sampleCount, mb->sampleCount) : ma.sampleCount;
    if (mb == nullptr) {
        // Against one that stands still, only the samples whose box meets its box are looked
        // at closely (the others cannot overlap it); the boxes lie side by side.
        const Bounds& bBox = bNow.bounds;
        for (int k = 1; k < n && !met; ++k) {
            const auto s = static_cast<std::size_t>(ma.firstSample + k - 1);
            if (sampleBounds_[s].Intersects(bBox))
                met = geometry::Overlap(samples_[s], bNow);
        }
    }
    for (int k = 1; mb != nullptr && k < n && !met; ++k) {
        const WorldShape& sa = SampleOf(ma, k, n, scratchA_);
        const WorldShape& sb = SampleOf(*mb, k, n, scratchB_);
        met = geometry::Overlap(sa, sb);
    }
    if (met)
        meetings_.push_back({Ref<Collider>(a), Ref<Collider>(b)});
    if (overlapsNow)
        AddContact(a, b, step_);
}

void PhysicsWorld::DetectTriggers() {
    ++step_;
    moved_.clear();
    samples_.clear();
    sampleBounds_.clear();
    meetings_.clear();

    // Sampled in the order they were enabled (a pair of movers is looked at from the first).
    sampling_.clear();
    for (Collider* c : pending_) {
        if (c == nullptr)
            continue;
        c->pendingIndex_ = -1;
        sampling_.push_back(c);
    }
    pending_.clear();
    std::sort(sampling_.begin(), sampling_.end(), [](const Collider* a, const Collider* b) {
        return a->registryIndex_ < b->registryIndex_;
    });
    for (Collider* c : sampling_)
        Sample(c);
    if (moved_.empty())
        return;

    for (int i = 0; i < static_cast<int>(moved_.size()); ++i) {
        ++queryStamp_;
        const Collider* mover = moved_[i].collider;
        // A solid, or a trigger meeting only triggers, has nothing to do with a solid: such
        // entries are passed over unread (Evaluate would turn them away). Whether a collider is a
        // trigger is up to date in its entries, as every changed collider was placed again above.
        const bool onlyTriggers = !mover->isTrigger_ || mover->meetsOnlyTriggers_;
        // An entry's box holds the other's box this step (it was placed with it, or with one
        // around it when it last moved), so one the sweep misses is passed over unread too.
        const Bounds& swept = moved_[i].swept;
        grid_.Query(swept, [this, i, onlyTriggers, &swept](const BroadPhaseEntry& other) {
            if ((onlyTriggers && !other.trigger) || !swept.Intersects(other.bounds))
                return;
            Evaluate(i, other.collider);
        });
    }
    // Contacts of a moved collider that were not looked at have come apart.
    for (const Moved& m : moved_) {
        Collider* c = m.collider;
        for (std::size_t k = 0; k < c->contacts_.size();) {
            if (c->contacts_[k].stamp == step_) {
                ++k;
                continue;
            }
            DropContact(c, c->contacts_[k].other);
        }
        c->moveIndex_ = -1;
    }

    for (std::size_t i = 0; i < meetings_.size(); ++i) {
        Collider* a = meetings_[i].a.get();
        Collider* b = meetings_[i].b.get();
        if (a == nullptr || b == nullptr)
            continue;
        Deliver(a, b);
        a = meetings_[i].a.get();
        b = meetings_[i].b.get();
        if (a == nullptr || b == nullptr)
            continue;
        Deliver(b, a);
    }
    meetings_.clear();
}

void PhysicsWorld::Deliver(Collider* self, Collider* other) {
    recipients_.clear();
    // Behaviours that keep the base OnTriggerEnter would do nothing with the meeting.
    auto listen = [this](const GameObject* object) {
        for (const auto& component : object->components()) {
            if (!component->isBehaviour())
                continue;
            auto* b = static_cast<Behaviour*>(component.get());
            if (b->hearsTriggers())
                recipients_.emplace_back(b);
        }
    };
    GameObject* go = self->gameObject();
    listen(go);
    if (Rigidbody* body = self->attachedRigidbody(); body != nullptr && body->gameObject() != go)
        listen(body->gameObject());
    Ref<Collider> otherRef(other);
    for (std::size_t i = 0; i < recipients_.size(); ++i) {
        Behaviour* b = recipients_[i].get();
        if (b == nullptr || !b->isActiveAndEnabled())
            continue;
        Collider* o = otherRef.get();
        if (o == nullptr)
            break;
        b->OnTriggerEnter(*o);
    }
}

}  // namespace engine
