/*
 * Adds objects to the scene and searches them by name or tag. The scene owns roots and templates
 * in separate lists, and the searches walk only the roots, so they cannot return a template.
 */
#include "Scene.h"

#include "Engine.h"

Scene::~Scene() {
    // Left to member destruction, templates_ would go first, being declared last; clearing here
    // destroys the live objects before them.
    roots_.clear();
    templates_.clear();
}

GameObject& Scene::CreateObject(std::string name) {
    roots_.push_back(std::make_unique<GameObject>(std::move(name), this, false));
    if (Engine* engine = Engine::currentOrNull()) engine->MarkChanged();
    return *roots_.back();
}

GameObject& Scene::CreateTemplate(std::string name) {
    templates_.push_back(std::make_unique<GameObject>(std::move(name), this, true));
    return *templates_.back();
}

GameObject* Scene::Find(std::string_view name) const {
    GameObject* found = nullptr;
    Walk([&](GameObject& o) {
        // The walk cannot stop early, so !found keeps the first match.
        if (!found && o.activeInHierarchy() && !o.destroyPending() && o.name() == name) found = &o;
    });
    return found;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    Walk([&](GameObject& o) {
        if (!found && o.activeInHierarchy() && !o.destroyPending() && o.tag() == tag) found = &o;
    });
    return found;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    Walk([&](GameObject& o) {
        if (o.activeInHierarchy() && !o.destroyPending() && o.tag() == tag) found.push_back(&o);
    });
    return found;
}
