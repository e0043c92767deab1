#include "SetArabic3dTextHindu.h"

#include "platform/ArabicShaper.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"

void SetArabic3dTextHindu::Start() {
    ArabicShaper::SetDigits(ArabicShaper::Digits::Hindu);
    TextMesh* mesh = gameObject().GetComponent<TextMesh>();
    if (!mesh) return;
    // This caption only sets its text, it has no commit step of its own; our text mesh draws
    // committed text only, so setting is followed by the commit here.
    mesh->SetText(ArabicShaper::Shape(text));
    mesh->Commit();
}
