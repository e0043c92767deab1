/*
 * Assembles scene objects from engine components: Child creates and places an object, AddSprite
 * and AddText dress it, and MakePressable builds on AddSprite. Each returns a reference to what it
 * made, for the caller to configure further.
 */
#include "SceneKit.h"

#include <utility>

#include "platform/BoxCollider.h"
#include "platform/Button.h"

namespace SceneKit {

GameObject& Child(Scene& scene, GameObject* parent, const std::string& name, Vector3 local) {
    const bool underTemplate = parent && parent->isTemplate();
    GameObject& o = underTemplate ? scene.CreateTemplate(name) : scene.CreateObject(name);
    if (parent) o.SetParent(parent, false);
    // Set after parenting, so that it is the offset from the parent.
    o.SetLocalPosition(local);
    return o;
}

SpriteRenderer& AddSprite(GameObject& o, std::shared_ptr<const SpriteCollection> art, float width, float height,
                          int index) {
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.SetCollection(std::move(art));
    sprite.SetSpriteIndex(index);
    sprite.SetSize(width, height);
    return sprite;
}

TextMesh& AddText(GameObject& o, const std::string& text, float size, Color color, bool bold) {
    auto& mesh = o.AddComponent<TextMesh>();
    mesh.fontSize = size;
    mesh.color = color;
    mesh.bold = bold;
    mesh.SetText(text);
    // The mesh draws committed text only, so the commit comes last, once size, colour and text are
    // in place.
    mesh.Commit();
    return mesh;
}

GameObject& MakePressable(GameObject& o, std::shared_ptr<const SpriteCollection> art, float width, float height,
                          int index) {
    AddSprite(o, std::move(art), width, height, index);
    o.AddComponent<BoxCollider>().size = {width, height, 4};
    o.AddComponent<Button>();
    return o;
}

}  // namespace SceneKit
