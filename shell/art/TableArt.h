// TableArt: every picture of the table, painted by our own code once per process: the 52 card
// faces (one collection per suit, indexed by rank - 2) and the card back, the four table felts
// (indexed by place - 1), the ten avatars, the four trump signs, banners, buttons, the turn
// glow, the dimmer and the +1 sign. Text inside pictures (card indices, "+1") comes from the
// installed TextRasterizer; without one the pictures carry shapes only.
#pragma once

#include <array>
#include <memory>

#include "CardLayout.h"
#include "platform/Texture.h"

struct TableArt {
    /// Card and picture sizes, world units (the pictures are painted at these sizes).
    static constexpr int kCardWidth = CardLayout::kWidth, kCardHeight = CardLayout::kHeight;
    static constexpr int kAvatarSize = 150;

    /// The process's art, painted on first use.
    static const TableArt& Get();
    /// One picture as a collection of one.
    static std::shared_ptr<const SpriteCollection> Single(std::shared_ptr<const Texture> texture);

    /// Hearts, Diamonds, Spades, Clubs (CardSigns order), 13 faces each from the two up.
    std::array<std::shared_ptr<const SpriteCollection>, 4> faces;
    std::shared_ptr<const SpriteCollection> back;
    std::shared_ptr<const SpriteCollection> tables;   ///< 4 felts
    std::shared_ptr<const SpriteCollection> avatars;  ///< 10, in the menu's order
    std::array<std::shared_ptr<const SpriteCollection>, 4> trumpSigns;
    std::array<std::shared_ptr<const SpriteCollection>, 4> suitButtons;
    std::shared_ptr<const SpriteCollection> bidBanner, tauntBanner, talbehBanner;
    std::shared_ptr<const SpriteCollection> scorePanel, gameOverPanel, scoreBoard;
    std::shared_ptr<const SpriteCollection> button, smallButton, glow, dimmer, plusOne, slot;
    /// The brass plate on the table's rim that carries the place's name.
    static constexpr int kNamePlaqueWidth = 300, kNamePlaqueHeight = 54;
    std::shared_ptr<const SpriteCollection> namePlaque;

    // ---- the state of the game on show (PaintGameStateArt): the turn marker's ring and chevron,
    // the gold frame of the standing highest bid, the partner's plaque, the last set's panel and
    // the winner's frame in it, the pause banner's panel and the game score board.
    std::shared_ptr<const SpriteCollection> turnRing, turnChevron, highestBidFrame, partnerPlaque;
    std::shared_ptr<const SpriteCollection> lastSetPanel, lastSetWinnerFrame, pausePanel, gameScoreBoard;
};
