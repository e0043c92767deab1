#include "TextMesh.h"

#include "Engine.h"

void TextMesh::Commit() {
    // Always a change: a caption whose size or colour was changed is committed with the same text.
    committed_ = text_;
    Engine::current().MarkChanged();
}

void TextMesh::OnEnable() { Engine::current().MarkChanged(); }

void TextMesh::OnDisable() { Engine::current().MarkChanged(); }
