// SceneKit: the small helpers the scene builders share to make objects, sprites, texts and
// buttons in a few readable lines. Used by the start, menu and game builders; every helper works
// on scene objects and templates alike.
#pragma once

#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Texture.h"
#include "platform/Vector3.h"

namespace SceneKit {

/// A new object named `name` at `local` under `parent` (null: the scene root). Under a template
/// it is a template itself, so that it is copied with its parent.
GameObject& Child(Scene& scene, GameObject* parent, const std::string& name, Vector3 local);

/// Gives `o` a sprite showing picture `index` of `art` at `width` x `height` world units.
SpriteRenderer& AddSprite(GameObject& o, std::shared_ptr<const SpriteCollection> art, float width, float height,
                          int index = 0);

/// Gives `o` a text mesh showing `text` (already in display order) now.
TextMesh& AddText(GameObject& o, const std::string& text, float size, Color color, bool bold = true);

/// Gives `o` an empty text mesh and the caption component `Caption`, which fills it with the
/// shaped `logical` text on the object's first frame.
template <class Caption>
Caption& AddCaption(GameObject& o, const std::string& logical, float size, Color color, bool bold = true) {
    AddText(o, "", size, color, bold);
    auto& caption = o.AddComponent<Caption>();
    caption.text = logical;
    return caption;
}

/// Makes `o` pressable: a sprite of `art`, a box collider of the sprite's size and a button.
/// The button is left without a target: AssignButtonTarget or the caller binds it.
GameObject& MakePressable(GameObject& o, std::shared_ptr<const SpriteCollection> art, float width, float height,
                          int index = 0);

}  // namespace SceneKit
