/*
 * Binds operation names to actions and swaps the banner for the list; open_ guards both
 * directions, so a repeated Open or Back does nothing.
 */
#include "PauseSettings.h"

#include "SettingsList.h"
#include "platform/Engine.h"
#include "table/SceneManager.h"

void PauseSettings::Awake() {
    RegisterOperation("Settings", [this] { Open(); });
    RegisterOperation("BackToPause", [this] { Back(); });
    for (const SettingsList::Row& row : SettingsList::Rows())
        RegisterOperation(row.operation, [operation = row.operation] { SettingsList::Change(operation); });
}

void PauseSettings::Update() {
    if (open_ && Engine::current().input().backReleased) Back();
}

void PauseSettings::Open() {
    if (open_ || !director || !director->gamePause() || !list) return;
    open_ = true;
    if (banner) banner->SetActive(false);
    list->SetActive(true);
    Engine::current().MarkChanged();
}

void PauseSettings::Back() {
    if (!open_) return;
    open_ = false;
    // Closed in frame 120, the list still makes holdsPause() true in 120, and false from 121.
    closedAt_ = Engine::current().frameCount();
    list->SetActive(false);
    // The banner returns only while the game is still paused.
    if (banner && director && director->gamePause()) banner->SetActive(true);
    Engine::current().MarkChanged();
}

bool PauseSettings::holdsPause() const { return open_ || closedAt_ == Engine::current().frameCount(); }
