/*
 * Climbs the parent chain to find the button's target.
 */
#include "AssignButtonTarget.h"

#include "platform/Button.h"
#include "platform/GameObject.h"

void AssignButtonTarget::Start() {
    Button* button = gameObject().GetComponent<Button>();
    // A target set beforehand is kept, and its operation stays untouched too.
    if (!button || button->target) return;
    GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    button->target = root;
    button->operation = gameObject().name();
}
