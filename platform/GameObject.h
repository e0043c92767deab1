// GameObject: a node of the scene graph. It has a name, a tag, a layer, an active flag, a
// parent and ordered children, a transform (local position, rotation, scale; the world pose is
// derived through the parents) and components. The scene owns its root objects, each object
// owns its children and components; everything else refers to objects through Handle.
// Templates ("prefabs") are objects outside the scene graph: never updated, never drawn, their
// components never awoken; Instantiate copies them into the scene. Whatever changes how the
// scene looks (pose, activity, parent, layer, creation, destruction) asks the engine for a new
// frame; changes to templates do not.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Component.h"
#include "Handle.h"
#include "Quaternion.h"
#include "Vector3.h"

class Scene;

class GameObject final : public Trackable {
public:
    /// Creates an active object at the root of the loaded scene.
    static GameObject& Create(std::string name);
    /// Copies `original` and its whole hierarchy, with every component, to the root of the
    /// loaded scene at the given world pose; the copy is named "<name>(Clone)". Its components
    /// are awoken once the whole copy exists.
    static GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation);
    static GameObject& Instantiate(const GameObject& original);
    /// Destroys the object, its children and their components at the end of the frame.
    static void Destroy(GameObject& object);
    /// Destroys one component at the end of the frame.
    static void Destroy(Component& component);

    GameObject(std::string name, Scene* scene, bool isTemplate);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    // ---- identity
    const std::string& name() const { return name_; }
    /// A name given as a string already made is copied into the object's own (a card object
    /// renamed at every card keeps its buffer, with no string made and dropped in between).
    void SetName(const std::string& name) { name_ = name; }
    void SetName(std::string&& name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer == layer_) return;
        layer_ = layer;
        MarkChanged();
    }
    bool isTemplate() const { return isTemplate_; }
    /// True from Destroy until the object is gone at the end of the frame.
    bool destroyPending() const { return destroyPending_; }
    Scene* scene() const { return scene_; }

    // ---- activity
    bool activeSelf() const { return active_; }
    /// Active itself and every object above it (never for a template). Kept as objects are
    /// activated, deactivated and moved, so asking costs nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates the object; components below it get OnEnable or OnDisable, and
    /// deactivation ends the bodies running on them.
    void SetActive(bool active);

    // ---- hierarchy
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject& child(std::size_t index) const { return *children_.at(index); }
    /// The first child, or null when there is none.
    GameObject* firstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
    /// Moves the object under `parent` (null: the scene root), as its last child. With
    /// `keepWorldPose` its world position, rotation and scale stay as they were.
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    /// The first object named `name` among the children, depth first; null when none.
    GameObject* FindChild(std::string_view name) const;

    // ---- transform
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        MarkChanged();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion r) {
        r = r.normalized();
        if (r == localRotation_) return;
        localRotation_ = r;
        MarkChanged();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        MarkChanged();
    }
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    /// The world scale (the product of the scales up the chain; no shear).
    Vector3 lossyScale() const;
    /// Local point to world point.
    Vector3 TransformPoint(Vector3 local) const;
    /// World point to local point.
    Vector3 InverseTransformPoint(Vector3 world) const;

    // ---- components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    /// Every component of type T on this object, in the order they were added.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending_) found.push_back(t);
        return found;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

private:
    friend class Scene;
    friend class Engine;

    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> DetachFromOwner();
    void AdoptChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> CopyHierarchy(Scene* scene, bool isTemplate) const;
    void CollectComponents(std::vector<Component*>& out) const;
    // Works activeInHierarchy_ out again for this object and everything below it.
    void RefreshActive();
    // Asks the engine for a new frame, unless this is a template (templates are never drawn).
    void MarkChanged() const {
        if (!isTemplate_) MarkSceneChanged();
    }
    static void MarkSceneChanged();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool destroyPending_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
};
