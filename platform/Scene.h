// Scene: the objects of one loaded scene ("start", "menu", "game") and its templates. The
// engine builds a scene from its registered builder and destroys all of it when another scene
// is loaded. Objects are kept in creation order; searches walk roots in order, depth first.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameObject.h"

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }

    /// A new active object at the root of this scene.
    GameObject& CreateObject(std::string name);
    /// A new template: lives with the scene, outside its graph.
    GameObject& CreateTemplate(std::string name);

    /// The first active object named `name`; null when none.
    GameObject* Find(std::string_view name) const;
    /// The first active object tagged `tag`; null when none.
    GameObject* FindWithTag(std::string_view tag) const;
    /// Every active object tagged `tag`.
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    /// The first component of type T on an active object not pending destruction.
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        Walk([&](GameObject& o) {
            if (found || !o.activeInHierarchy() || o.destroyPending()) return;
            found = o.GetComponent<T>();
        });
        return found;
    }
    /// Every component of type T on active objects not pending destruction, in scene order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        Walk([&](GameObject& o) {
            if (!o.activeInHierarchy() || o.destroyPending()) return;
            for (T* t : o.GetComponents<T>()) found.push_back(t);
        });
        return found;
    }
    /// Calls `visit` on every object of the graph (not the templates), depth first.
    template <class F>
    void Walk(F&& visit) const {
        for (const auto& r : roots_) WalkFrom(*r, visit);
    }

    /// Calls `visit` on every object that is active in the hierarchy, depth first; inactive
    /// objects and everything under them are passed over without a visit.
    template <class F>
    void WalkActive(F&& visit) const {
        for (const auto& r : roots_)
            if (r->activeSelf()) WalkActiveFrom(*r, visit);
    }

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class GameObject;
    friend class Engine;

    template <class F>
    static void WalkFrom(GameObject& o, F& visit) {
        visit(o);
        for (std::size_t i = 0; i < o.children().size(); ++i) WalkFrom(*o.children()[i], visit);
    }
    template <class F>
    static void WalkActiveFrom(GameObject& o, F& visit) {
        visit(o);
        for (std::size_t i = 0; i < o.children().size(); ++i)
            if (GameObject& child = *o.children()[i]; child.activeSelf()) WalkActiveFrom(child, visit);
    }

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<GameObject>> templates_;
};
