/*
 * Polls a setting and rewrites the mesh only when the answer differs from the last one shown;
 * textOf takes precedence over isOn. The remembered value starts empty, so even an off state is
 * drawn the first time.
 */
#include "SettingCaption.h"

#include "platform/ArabicShaper.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"

void SettingCaption::Show() {
    if (textOf) {
        std::string text = textOf();
        if (shownText_ == text) return;
        TextMesh* mesh = gameObject().GetComponent<TextMesh>();
        if (!mesh) return;
        mesh->SetText(ArabicShaper::Shape(text));
        mesh->Commit();
        shownText_ = std::move(text);
        Engine::current().MarkChanged();
        return;
    }
    // A missing isOn counts as off.
    const bool on = isOn && isOn();
    if (shown_ == on) return;
    TextMesh* mesh = gameObject().GetComponent<TextMesh>();
    if (!mesh) return;
    shown_ = on;
    mesh->color.a = on || !hideWhenOff ? 1.f : 0.f;
    mesh->SetText(ArabicShaper::Shape(on || hideWhenOff ? onText : offText));
    mesh->Commit();
    Engine::current().MarkChanged();
}
