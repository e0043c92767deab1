// HandArt: the pictures of the play rule shown at the human's hand, painted by our own code,
// each on its first need: the throw line (a dashed line with a small up-arrow in its middle, white, to
// be tinted) and the dark rounded backings of the caption line above the hand.
#pragma once

#include <memory>

#include "platform/Texture.h"

struct HandArt {
    /// Sizes, world units (the pictures are painted at these sizes).
    static constexpr int kLineWidth = 640, kLineHeight = 44;
    static constexpr int kHintWidth = 900, kAnswerWidth = 440, kCaptionHeight = 62;

    /// The process's pictures; each is painted on its first need and then kept.
    static const HandArt& Get();
    /// A set of its own, nothing painted yet (benchmarks and tests; the game uses Get()).
    static HandArt Make();

    std::shared_ptr<const SpriteCollection> throwLine;
    /// 0: the backing of the hint, 1: the backing of a locked card's answer.
    std::shared_ptr<const SpriteCollection> captionBacking;
};
