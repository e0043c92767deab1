/*
 * Holds what a sprite shows and asks the engine for a new frame when that changes. Each setter
 * returns early on an equal value, so repeating a setting costs no redraw.
 */
#include "SpriteRenderer.h"

#include <utility>

#include "Engine.h"

const Texture* SpriteRenderer::sprite() const {
    // A collection that paints on first need paints the picture here, as the frame that first
    // shows it is planned.
    return collection_ ? collection_->at(spriteIndex_).get() : nullptr;
}

void SpriteRenderer::SetCollection(std::shared_ptr<const SpriteCollection> collection) {
    // Compares the pointers, not the pictures: handing in the same collection again asks for no
    // frame.
    if (collection == collection_) return;
    collection_ = std::move(collection);
    Engine::current().MarkChanged();
}

void SpriteRenderer::SetSpriteIndex(int index) {
    if (index == spriteIndex_) return;
    // Stored unchecked; an index outside the collection makes sprite() return null.
    spriteIndex_ = index;
    Engine::current().MarkChanged();
}

void SpriteRenderer::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    Engine::current().MarkChanged();
}

void SpriteRenderer::SetSize(float width, float height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    Engine::current().MarkChanged();
}

void SpriteRenderer::OnEnable() { Engine::current().MarkChanged(); }

void SpriteRenderer::OnDisable() { Engine::current().MarkChanged(); }
