/*
 * Keeps the object tree and its cached activity consistent while objects are created, copied,
 * moved and switched on or off. Ownership travels as a unique_ptr: DetachFromOwner takes an object
 * out of the list that holds it, and AdoptChild or a push onto a scene list gives it a new owner,
 * with RefreshActive bringing the activity flags up to date. World poses are not cached but worked
 * out through the parents on demand. SetActive and SetParent compare activity before and after,
 * and pass the components below to the engine when it flipped.
 */
#include "GameObject.h"

#include <algorithm>

#include "Debug.h"
#include "Engine.h"
#include "Scene.h"

namespace {
// A zero divisor gives 0, so an axis flattened by a zero scale yields 0 instead of infinity or
// NaN.
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

GameObject& GameObject::Create(std::string name) {
    return Engine::current().scene().CreateObject(std::move(name));
}

GameObject& GameObject::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation) {
    Engine& engine = Engine::current();
    Scene& scene = engine.scene();
    // Raised while the copy is built and announced. The count nests: an Instantiate made while it
    // is 1 takes it to 2 and back to 1, and leaves the flush to the outer call.
    ++engine.deferActivation_;
    std::unique_ptr<GameObject> copy = original.CopyHierarchy(&scene, false);
    copy->name_ += "(Clone)";
    // The copy becomes a root, so its local position and rotation are its world pose. The scale
    // stays the original's local scale.
    copy->localPosition_ = position;
    copy->localRotation_ = rotation.normalized();
    GameObject& ref = *copy;
    scene.roots_.push_back(std::move(copy));
    std::vector<Component*> created;
    ref.CollectComponents(created);
    for (Component* c : created) engine.ComponentCreated(*c);
    if (--engine.deferActivation_ == 0) engine.FlushDeferredActivation();
    engine.MarkChanged();
    return ref;
}

GameObject& GameObject::Instantiate(const GameObject& original) {
    return Instantiate(original, original.position(), original.rotation());
}

void GameObject::Destroy(GameObject& object) { Engine::current().RequestDestroy(object); }
void GameObject::Destroy(Component& component) { Engine::current().RequestDestroy(component); }

GameObject::GameObject(std::string name, Scene* scene, bool isTemplate)
    : name_(std::move(name)), activeInHierarchy_(!isTemplate), isTemplate_(isTemplate), scene_(scene) {}

GameObject::~GameObject() {
    // Components go first so that nothing of theirs outlives the object they point to.
    components_.clear();
    // Handles to this object still resolve during both clears, because the Trackable base nulls
    // them only after this body has run.
    children_.clear();
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    const bool was = activeInHierarchy();
    active_ = active;
    RefreshActive();
    const bool now = activeInHierarchy();
    // Under an inactive parent only the object's own flag changes; it takes effect once the parent
    // becomes active.
    if (was == now) return;
    MarkChanged();
    if (!isTemplate_) Engine::current().MarkUpdatesChanged();
    std::vector<Component*> affected;
    CollectComponents(affected);
    Engine& engine = Engine::current();
    for (Component* c : affected) {
        // Deactivation has no such filter: components under a child that was already off are
        // passed on too.
        if (!c->gameObject().activeInHierarchy() && now) continue;  // still under an inactive child
        if (now) {
            if (engine.deferActivation_ > 0)
                engine.deferredActivation_.emplace_back(c);
            else
                engine.Activate(*c);
        } else {
            engine.Deactivate(*c);
        }
    }
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so it catches both parent == this and a parent
    // further down. A null parent skips it.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Debug::LogError("SetParent: an object cannot become a child of itself or of its own child: " + name_);
            return;
        }
    }
    // The world pose has to be read before the move, since it is derived through the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool was = activeInHierarchy();

    // Needs parent_ still unchanged, as that tells which list holds the object. Until it is handed
    // on, this local pointer is the sole owner.
    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (parent) {
        parent->AdoptChild(std::move(self));
    } else {
        // Cleared before RefreshActive, which would otherwise take the activity from the old
        // parent.
        parent_ = nullptr;
        (isTemplate_ ? scene_->templates_ : scene_->roots_).push_back(std::move(self));
        RefreshActive();
    }
    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 2 under a parent scaled by 4 becomes a local scale of 0.5.
        const Vector3 ps = parent ? parent->lossyScale() : Vector3{1, 1, 1};
        localScale_ = {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y),
                       SafeDivide(worldScale.z, ps.z)};
    }
    MarkChanged();
    // The object now updates after its new siblings (and maybe not at all).
    if (!isTemplate_) Engine::current().MarkUpdatesChanged();
    const bool now = activeInHierarchy();
    if (was != now) {
        // Moving under an inactive parent (or out from under one) switches activity like SetActive.
        std::vector<Component*> affected;
        CollectComponents(affected);
        Engine& engine = Engine::current();
        for (Component* c : affected) {
            if (now && c->gameObject().activeInHierarchy())
                engine.Activate(*c);
            else if (!now)
                engine.Deactivate(*c);
        }
    }
}

// Each child's whole subtree is searched before its next sibling: with children A and X, where A
// also has a child X, the one below A is returned. The object itself is not tested.
GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (GameObject* deeper = c->FindChild(name)) return deeper;
    }
    return nullptr;
}

Vector3 GameObject::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void GameObject::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion GameObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void GameObject::SetRotation(Quaternion world) {
    SetLocalRotation(parent_ ? parent_->rotation().inverse() * world : world);
}

Vector3 GameObject::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Scales first, then rotates, then moves; InverseTransformPoint undoes these steps in reverse
// order. position() of a child calls this on its parent, so each call climbs to the root.
Vector3 GameObject::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

// With position (10,0,0), scale 2 and no rotation, world (14,0,0) gives local (2,0,0).
Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
    const Vector3 v = rotation().inverse() * (world - position());
    const Vector3 s = lossyScale();
    return {SafeDivide(v.x, s.x), SafeDivide(v.y, s.y), SafeDivide(v.z, s.z)};
}

void GameObject::MarkSceneChanged() { Engine::current().MarkChanged(); }

// The owner is set and the component stored before the engine hears of it. Components of templates
// are not announced.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    if (!isTemplate_) Engine::current().ComponentCreated(c);
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto take = [this](std::vector<std::unique_ptr<GameObject>>& list) -> std::unique_ptr<GameObject> {
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
        if (it == list.end()) return nullptr;
        // Moved out before the erase, which then removes just an empty slot. The remaining
        // siblings keep their order.
        std::unique_ptr<GameObject> self = std::move(*it);
        list.erase(it);
        return self;
    };
    if (parent_) return take(parent_->children_);
    if (auto self = take(scene_->roots_)) return self;
    return take(scene_->templates_);
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    child->scene_ = scene_;
    // Reads the parent's flag, so parent_ must be set first.
    child->RefreshActive();
    children_.push_back(std::move(child));
}

// Builds a detached copy without telling the engine; Instantiate announces the components once the
// whole tree is in the scene. Components waiting to be destroyed, or whose Clone returns null, are
// left out.
std::unique_ptr<GameObject> GameObject::CopyHierarchy(Scene* scene, bool isTemplate) const {
    auto copy = std::make_unique<GameObject>(name_, scene, isTemplate);
    copy->tag_ = tag_;
    copy->layer_ = layer_;
    copy->active_ = active_;
    copy->RefreshActive();
    copy->localPosition_ = localPosition_;
    copy->localRotation_ = localRotation_;
    copy->localScale_ = localScale_;
    for (const auto& c : components_) {
        if (c->destroyPending_) continue;
        std::unique_ptr<Component> clone = c->Clone();
        if (!clone) continue;
        clone->object_ = copy.get();
        copy->components_.push_back(std::move(clone));
    }
    for (const auto& ch : children_) copy->AdoptChild(ch->CopyHierarchy(scene, isTemplate));
    return copy;
}

// Goes from the top down, because each child reads the flag its parent has just received. The
// parent's own flag must already be right.
void GameObject::RefreshActive() {
    activeInHierarchy_ = !isTemplate_ && active_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    for (const auto& ch : children_) ch->RefreshActive();
}

// An object's own components come before those of its children, which is also the order in which
// Instantiate announces them.
void GameObject::CollectComponents(std::vector<Component*>& out) const {
    for (const auto& c : components_) out.push_back(c.get());
    for (const auto& ch : children_) ch->CollectComponents(out);
}
