// MenuArt: the pictures of the start and menu scenes, painted by our own code, each on its first
// need: backdrop, title plate, panels, buttons, frames and the exit dialog. The place previews, the
// avatars and the dimmer are the table's own (TableArt), so the menu shows what the table will.
// The start and menu builders use it.
#pragma once

#include <memory>

#include "platform/Texture.h"

struct MenuArt {
    /// Picture sizes, world units (each is painted at its size, the backdrop at half).
    static constexpr float kButtonWidth = 560, kButtonHeight = 104;
    static constexpr float kSmallButtonWidth = 300, kSmallButtonHeight = 100;
    static constexpr float kBackWidth = 250, kBackHeight = 86;
    static constexpr float kPanelWidth = 1240, kPanelHeight = 700;
    static constexpr float kPlaceWidth = 420, kPlaceHeight = 236;  ///< a table preview, 16:9
    static constexpr float kPlaceFrameWidth = 452, kPlaceFrameHeight = 268;
    static constexpr float kAvatarRing = 178;
    static constexpr float kDialogWidth = 820, kDialogHeight = 420;
    static constexpr float kTitleWidth = 900, kTitleHeight = 210;

    /// The process's menu art; each picture is painted on its first need and then kept.
    static const MenuArt& Get();
    /// A set of its own, nothing painted yet (benchmarks and tests; the game uses Get()).
    static MenuArt Make();

    std::shared_ptr<const SpriteCollection> backdrop;     ///< 1920 x 1080 when shown
    std::shared_ptr<const SpriteCollection> title;        ///< the plate behind the game's name
    std::shared_ptr<const SpriteCollection> panel;        ///< behind each menu
    std::shared_ptr<const SpriteCollection> button;       ///< the main menu's
    std::shared_ptr<const SpriteCollection> smallButton;  ///< the exit dialog's yes and no
    std::shared_ptr<const SpriteCollection> backButton;
    std::shared_ptr<const SpriteCollection> difficulty;  ///< 3: one, two and three stars
    std::shared_ptr<const SpriteCollection> placeFrame;
    std::shared_ptr<const SpriteCollection> avatarRing;
    std::shared_ptr<const SpriteCollection> dialog;
};
