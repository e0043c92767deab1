/*
 * Joins the raw caption and its shaped form into one text for a single mesh; digits are chosen
 * first because shaping uses them.
 */
#include "SetArabicTextExample.h"

#include "platform/ArabicShaper.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"

void SetArabicTextExample::Start() {
    ArabicShaper::SetDigits(ArabicShaper::Digits::Western);
    TextMesh* mesh = gameObject().GetComponent<TextMesh>();
    if (!mesh) return;
    mesh->SetText("This sentence (wrong display):\n" + text + "\n\nWill appear correctly as:\n" +
                  ArabicShaper::Shape(text));
    mesh->Commit();
}
