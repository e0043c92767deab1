// TableArt: every picture of the table, painted by our own code: the 52 card faces (one
// collection per suit, indexed by rank - 2) and the card back, the four table felts (indexed by
// place - 1), the ten avatars, the four trump signs, banners, buttons, the turn glow, the dimmer
// and the +1 sign. Each picture is painted on its first need (the frame that first shows it), so
// the start scene paints only its four aces and a game only the felt in use. Text inside
// pictures (card indices, "+1") comes from the TextRasterizer installed then; without one the
// pictures carry shapes only. The suits are painted in SuitColours' inks.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "CardLayout.h"
#include "platform/Texture.h"

struct TableArt {
    /// Card and picture sizes, world units (the pictures are painted at these sizes).
    static constexpr int kCardWidth = CardLayout::kWidth, kCardHeight = CardLayout::kHeight;
    static constexpr int kAvatarSize = 150;

    /// The process's art; each picture is painted on its first need and then kept.
    static const TableArt& Get();
    /// A set of its own, nothing painted yet (benchmarks and tests; the game uses Get()).
    static TableArt Make();
    /// One picture as a collection of one.
    static std::shared_ptr<const SpriteCollection> Single(std::shared_ptr<const Texture> texture);
    /// `count` pictures painted by paint(i) on first need; or one picture so.
    static std::shared_ptr<const SpriteCollection> Lazy(int count,
                                                        std::function<std::shared_ptr<const Texture>(int)> paint);
    static std::shared_ptr<const SpriteCollection> Lazy(std::function<std::shared_ptr<const Texture>()> paint);
    /// Forgets the painted pictures of `suit` (its faces, trump sign and button), so that they are
    /// painted again on their next need: the suits' colours changed (SuitColours).
    void ForgetSuitPictures(int suit) const;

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

    // ---- the state of the game on show: the turn marker's ring and chevron,
    // the gold frame of the standing highest bid, the partner's plaque, the last set's panel and
    // the winner's frame in it, the pause banner's panel and the game score board.
    std::shared_ptr<const SpriteCollection> turnRing, turnChevron, highestBidFrame, partnerPlaque;
    std::shared_ptr<const SpriteCollection> lastSetPanel, lastSetWinnerFrame, pausePanel, gameScoreBoard;
};
