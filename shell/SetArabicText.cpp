/*
 * Shapes a caption without choosing digits; an object without a text mesh is left alone.
 */
#include "SetArabicText.h"

#include "platform/ArabicShaper.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"

void SetArabicText::Start() {
    TextMesh* mesh = gameObject().GetComponent<TextMesh>();
    if (!mesh) return;
    mesh->SetText(ArabicShaper::Shape(text));
    mesh->Commit();
}
