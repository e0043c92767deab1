// SpriteRenderer: draws one picture of a sprite collection at its object's pose, tinted by a
// colour (alpha included). `size` is the picture's size in the object's local units; the
// picture is centred on the object. Objects draw far to near (larger z first), then by
// `sortingOrder`, then in scene order; only active objects draw. Every setter that changes
// what is shown asks the engine for a new frame (Engine::MarkChanged).
#pragma once

#include <memory>

#include "Color.h"
#include "Component.h"
#include "Texture.h"

class SpriteRenderer final : public Behaviour<SpriteRenderer> {
public:
    const std::shared_ptr<const SpriteCollection>& collection() const { return collection_; }
    int spriteIndex() const { return spriteIndex_; }
    Color color() const { return color_; }
    float width() const { return width_; }
    float height() const { return height_; }
    /// The picture shown now, painted now if the collection paints on first need and this is
    /// its first; null when the index is outside the collection.
    const Texture* sprite() const;

    void SetCollection(std::shared_ptr<const SpriteCollection> collection);
    void SetSpriteIndex(int index);
    void SetColor(Color color);
    void SetSize(float width, float height);

    int sortingOrder = 0;

protected:
    // Appearing and disappearing are changes on screen too.
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const SpriteCollection> collection_;
    int spriteIndex_ = 0;
    Color color_;
    float width_ = 100, height_ = 100;
};
