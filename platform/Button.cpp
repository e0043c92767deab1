#include "Button.h"

#include <algorithm>
#include <vector>

#include "Camera.h"
#include "Debug.h"
#include "Engine.h"
#include "Physics.h"

namespace {

struct PointerEvent {
    float x = 0, y = 0;
    bool down = false;
};

// The pointer's goings down and comings up in this frame, in the order they happened.
std::vector<PointerEvent> PointerEvents(const InputState& in) {
    std::vector<PointerEvent> events;
    const PointerEvent down{in.mouseX, in.mouseY, true}, up{in.mouseX, in.mouseY, false};
    if (in.mousePressed && in.mouseReleased) {
        // Both in one frame: a quick click when the button is up now, else a release and a new press.
        if (in.mouseHeld) {
            events.push_back(up);
            events.push_back(down);
        } else {
            events.push_back(down);
            events.push_back(up);
        }
    } else if (in.mousePressed) {
        events.push_back(down);
    } else if (in.mouseReleased) {
        events.push_back(up);
    }
    for (const Touch& t : in.touches) {
        if (t.phase == Touch::Phase::Began) events.push_back({t.x, t.y, true});
        if (t.phase == Touch::Phase::Ended) events.push_back({t.x, t.y, false});
    }
    return events;
}

// The child indices that lead from `top` down to `o` (empty when `o` is `top`); false when `o`
// is not below `top`.
bool PathFrom(const GameObject& top, const GameObject& o, std::vector<std::size_t>& path) {
    path.clear();
    const GameObject* at = &o;
    while (at != &top) {
        const GameObject* up = at->parent();
        if (!up) return false;
        const auto& siblings = up->children();
        const auto it = std::find_if(siblings.begin(), siblings.end(), [at](const auto& c) { return c.get() == at; });
        path.push_back(static_cast<std::size_t>(it - siblings.begin()));
        at = up;
    }
    std::reverse(path.begin(), path.end());
    return true;
}

GameObject* Follow(GameObject& top, const std::vector<std::size_t>& path) {
    GameObject* at = &top;
    for (const std::size_t i : path) {
        if (i >= at->childCount()) return nullptr;
        at = &at->child(i);
    }
    return at;
}

}  // namespace

void Button::Press() {
    GameObject* to = target.get();
    if (!to) {
        Debug::LogError("Button " + gameObject().name() + ": no target for the operation \"" + operation + "\"");
        return;
    }
    std::vector<Handle<Component>> offering;
    for (const auto& c : to->components())
        if (c->HasOperation(operation)) offering.emplace_back(c.get());
    if (offering.empty()) {
        Debug::LogError("Button " + gameObject().name() + ": " + to->name() + " offers no operation \"" + operation +
                        "\"");
        return;
    }
    const std::string name = operation;  // an operation may rebind this button
    for (auto& h : offering)
        if (Component* c = h.get()) c->InvokeOperation(name);
}

bool Button::UnderPointer(float screenX, float screenY) const {
    return Camera::PointerIsOver(gameObject(), screenX, screenY);
}

void Button::Awake() {
    // A button copied with a template's hierarchy still names the template's object as its
    // target; it takes the object at the same place in its own copy instead. The template's
    // object that was copied is found by structure (names may change after the copy): the
    // ancestor of the target from which the path to this button leads to a button with this
    // target.
    GameObject* original = target.get();
    if (!original || !original->isTemplate()) return;
    GameObject* copyTop = &gameObject();
    while (copyTop->parent()) copyTop = copyTop->parent();
    std::vector<std::size_t> toButton, toTarget;
    if (!PathFrom(*copyTop, gameObject(), toButton)) return;
    for (GameObject* copied = original; copied; copied = copied->parent()) {
        const GameObject* button = Follow(*copied, toButton);
        if (!button) continue;
        bool same = false;
        for (const Button* b : button->GetComponents<Button>()) same = same || b->target.get() == original;
        if (!same || !PathFrom(*copied, *original, toTarget)) continue;
        if (GameObject* counterpart = Follow(*copyTop, toTarget)) {
            target = counterpart;
            return;
        }
    }
}

void Button::Update() {
    for (const PointerEvent& e : PointerEvents(Engine::current().input())) {
        if (e.down) {
            if (UnderPointer(e.x, e.y)) pressed_ = true;
            continue;
        }
        const bool press = pressed_ && UnderPointer(e.x, e.y);
        pressed_ = false;
        if (press) {
            Press();
            return;  // the operation may have hidden, moved or replaced the button
        }
    }
}

void Button::OnDisable() { pressed_ = false; }
