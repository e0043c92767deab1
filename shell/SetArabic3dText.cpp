/*
 * Shapes a caption at start; the digit choice precedes the mesh check, so it holds even without a
 * mesh.
 */
#include "SetArabic3dText.h"

#include "platform/ArabicShaper.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"

void SetArabic3dText::Start() {
    ArabicShaper::SetDigits(ArabicShaper::Digits::Western);
    TextMesh* mesh = gameObject().GetComponent<TextMesh>();
    if (!mesh) return;
    mesh->SetText(ArabicShaper::Shape(text));
    mesh->Commit();
}
