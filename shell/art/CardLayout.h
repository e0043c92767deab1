// CardLayout: where everything on a card face lies, in the face picture's pixels (origin top
// left, y down): the two corner indices, the field that holds the pips, the court figure or the
// ace, and the pips of every rank in their classic places. TableArt paints the faces from these
// numbers alone, and the art's tests check them, so a pip never runs into an index.
#pragma once

#include <vector>

/// A box of the face, from (x0, y0) to (x1, y1).
struct CardBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    /// Whether the two boxes share any area (touching edges do not count).
    bool Intersects(const CardBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Contains(const CardBox& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
};

/// One suit symbol of the face: its middle, its height, and whether it stands turned round
/// (the pips of the lower half, as on a printed card).
struct CardPip {
    float x = 0, y = 0, size = 0;
    bool turned = false;

    /// The square the symbol is painted in.
    CardBox Box() const { return {x - size / 2, y - size / 2, x + size / 2, y + size / 2}; }
};

namespace CardLayout {

/// The picture; the face is 2 pixels smaller, a shadow fills the rest.
inline constexpr int kWidth = 150, kHeight = 210;
inline constexpr float kFaceWidth = 148, kFaceHeight = 208;
inline constexpr float kCornerRadius = 14;

/// The top left index: the rank, and the small suit under it. Big and bold, so that a card
/// still reads when the table is drawn at a third of its size (a phone's screen).
inline constexpr CardBox kRank{5, 7, 43, 53};
inline constexpr CardBox kSuit{12, 57, 36, 81};
/// Ranks wider than tall ("10") may be narrowed to this share of their natural width.
inline constexpr float kRankMinCondense = 0.62f;

/// Pips, the court figure and the ace's symbol all lie in this field, clear of both indices.
inline constexpr CardBox kField{46, 10, 102, 198};
inline constexpr float kPipSize = 26;
inline constexpr float kAceSize = 56;

/// A box turned round with the face (about its middle): the bottom right index.
constexpr CardBox Turned(CardBox b) {
    return {kFaceWidth - b.x1, kFaceHeight - b.y1, kFaceWidth - b.x0, kFaceHeight - b.y0};
}

/// The four boxes of the two indices: rank and suit at the top left, then at the bottom right.
std::vector<CardBox> IndexBoxes();

/// The suit symbols of a rank from 2 to 10, in the classic places (two columns and a middle one,
/// the lower half turned round), or the ace's single large symbol for 14; none for the courts.
std::vector<CardPip> Pips(int rank);

}  // namespace CardLayout
