/*
 * Keeps a tree of local placements and works out world placement only when it is read. Every
 * change of placement or parent ends in MarkDirty, which flags the subtree and tells the
 * observers; localToWorldMatrix later rebuilds what is flagged, ancestors first. A clean transform
 * therefore has clean ancestors, and both the marking and the rebuilding rely on that to stop
 * early. World setters convert into the parent's space and go through the local setters.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// One counter serves all transforms, so two changes never get the same number, even on different
// transforms.
unsigned long long NextVersion() {
    static unsigned long long counter = 0;
    return ++counter;
}
}  // namespace

void Transform::MarkDirty() {
    worldDirty_ = true;
    version_ = NextVersion();
    // An observer must not remove itself inside PlacementChanged: the walk reads its nextObserver_
    // after the call.
    for (TransformObserver* o = observers_; o != nullptr; o = o->nextObserver_)
        o->PlacementChanged();
    for (Transform* child : children_) {
        // A dirty child was marked together with its own subtree and not read since, so the walk
        // can stop there.
        if (!child->worldDirty_)
            child->MarkDirty();
    }
}

void Transform::AddObserver(TransformObserver* observer) {
    // The link lives in the observer itself, so an observer can watch only one transform at a
    // time; the newest is told first.
    observer->nextObserver_ = observers_;
    observers_ = observer;
}

void Transform::RemoveObserver(TransformObserver* observer) {
    // Walks the links rather than the observers, so the head needs no special case. An observer
    // not in the list changes nothing.
    for (TransformObserver** link = &observers_; *link != nullptr; link = &(*link)->nextObserver_) {
        if (*link == observer) {
            *link = observer->nextObserver_;
            observer->nextObserver_ = nullptr;
            return;
        }
    }
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

Quaternion Transform::rotation() const {
    // Multiplied up the chain instead of being taken from the matrix, where scale is mixed in.
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplies axis by axis and ignores rotations between the levels: 2 under a parent of 3
    // gives 6.
    for (Transform* p = parent_; p != nullptr; p = p->parent_)
        s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetPosition(Vector3 p) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 dir = worldPoint - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays.
    if (dir.sqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::DetachChild(Transform* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end())
        children_.erase(it);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_)
        return;
    if (parent != nullptr && (parent == this || parent->IsChildOf(this)))
        return;  // no cycles
    // Activity and world placement are read before the links change, because all of them depend on
    // the old parent.
    bool wasActive = gameObject()->activeInHierarchy();
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_ != nullptr) {
        parent_->DetachChild(this);
    }
    Transform* oldParent = parent_;
    parent_ = parent;
    if (parent_ != nullptr)
        parent_->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ =
            parent_ ? (Quaternion::Inverse(parent_->rotation()) * worldRot).normalized() : worldRot;
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // A parent scale of 0 cannot be divided out, so the world value is kept as the local one.
        // Otherwise world 6 under a parent of 3 becomes 2.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // Needed even when the local values were left alone, since the new parent moves the whole
    // subtree.
    MarkDirty();
    gameObject()->OnParentChanged(oldParent, wasActive);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_ != nullptr)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr)
        return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, when size() is the last valid slot: SetAsLastSibling on one of
    // three children passes 3, which becomes 2.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as its own child; null gives false.
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == ancestor)
            return true;
    }
    return false;
}

Transform* Transform::Find(const std::string& path) const {
    std::size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject()->name() != head)
            continue;
        if (slash == std::string::npos)
            return child;
        // Names may repeat among siblings: for "a/b", if the first "a" has no "b", the next "a" is
        // tried.
        if (Transform* found = child->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

}  // namespace engine
