// PauseSettings: the settings over the paused table. The pause banner's settings button opens
// the settings' list (SettingsList) in place of the banner; every press changes its setting at
// once (the pace of the table, the suits' colours, the sound, one tap, the forced card) and
// writes settings.json; its back button, or the back key, brings the pause banner back. The game
// stays paused throughout: while the list is open (and in the frame it closes, so that the back
// key that closed it is not also the one that goes on) the director holds the pause. The game
// scene's builder puts it on the list's holder, which the list's buttons and the banner's
// settings button call.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

class SceneManager;

class PauseSettings : public Behaviour<PauseSettings> {
public:
    /// Opens the list over the paused table in place of the pause banner; nothing while the game
    /// is not paused.
    void Open();
    /// Closes the list and shows the pause banner again.
    void Back();
    bool open() const { return open_; }
    /// The director holds the pause: the list is open or closed in this very frame.
    bool holdsPause() const;

    SceneManager* director = nullptr;
    GameObject* banner = nullptr;  ///< the pause banner, hidden while the list is open
    GameObject* list = nullptr;    ///< the settings' panel and rows, hidden while closed

protected:
    void Awake() override;
    void Update() override;

private:
    bool open_ = false;
    long long closedAt_ = -1;  ///< the frame the list closed in
};
