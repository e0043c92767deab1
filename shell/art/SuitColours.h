// SuitColours: the ink of each suit wherever a suit is painted (the card faces, the trump signs,
// the suit buttons): hearts and diamonds red, spades and clubs black; with the four-colour suits
// on, diamonds blue and clubs green, so that no two suits share a colour. The settings set it
// (GameStore, from the file and from the settings screen); a change makes the art that painted
// pictures in the suits' colours forget them, so each is painted again, in the new colours, the
// next time it is shown.
#pragma once

#include <cstdint>
#include <functional>

class SuitColours {
public:
    /// The ink of `suit` (CardSigns order: hearts, diamonds, spades, clubs), 0xRRGGBBAA.
    static std::uint32_t InkOf(int suit);
    static bool fourColour() { return fourColour_; }
    /// Four colours or two; on a change, every forget hook is called.
    static void SetFourColour(bool on);
    /// `forget` is called on every change of the colours (TableArt::Get registers its own: the
    /// pictures of diamonds and clubs it has painted).
    static void OnChange(std::function<void()> forget);

private:
    static inline bool fourColour_ = false;
};
