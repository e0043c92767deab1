/*
 * Registers the operation on waking; each press stores the opposite of the current sound setting.
 */
#include "SoundSwitch.h"

#include "GameStore.h"

void SoundSwitch::Awake() { RegisterOperation("ToggleSound", [this] { ToggleSound(); }); }

void SoundSwitch::ToggleSound() { GameStore::Current().SetSound(!GameStore::Current().settings().sound); }
