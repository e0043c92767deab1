/*
 * Works out from the header's constants where the four index boxes and a rank's suit symbols go.
 * Pips builds its list from two helpers, one placing a single pip and one spreading a column
 * evenly, and a rank outside its cases yields an empty list.
 */
#include "CardLayout.h"

namespace CardLayout {

std::vector<CardBox> IndexBoxes() { return {kRank, kSuit, Turned(kRank), Turned(kSuit)}; }

std::vector<CardPip> Pips(int rank) {
    const float half = kPipSize / 2;
    // Insetting by half a pip keeps whole symbols inside the field: the columns stand at x 59, 74
    // and 89, the rows run from y 23 to 185.
    const float left = kField.x0 + half, right = kField.x1 - half, middle = (kField.x0 + kField.x1) / 2;
    const float top = kField.y0 + half, bottom = kField.y1 - half, centre = (kField.y0 + kField.y1) / 2;
    std::vector<CardPip> pips;
    // A pip below the middle stands turned round; one on the middle line stands upright.
    const auto at = [&](float x, float y) { pips.push_back({x, y, kPipSize, y > centre + 0.5f}); };
    // A single pip goes to the centre, which also avoids dividing by n - 1 = 0; four land at y 23,
    // 77, 131 and 185.
    const auto column = [&](float x, int n) {
        for (int i = 0; i < n; ++i) at(x, n == 1 ? centre : top + (bottom - top) * float(i) / float(n - 1));
    };
    const float row4 = (bottom - top) / 3;  // between the rows of a column of four
    switch (rank) {
        case 2: column(middle, 2); break;
        case 3: column(middle, 3); break;
        case 4: column(left, 2), column(right, 2); break;
        case 5: column(left, 2), column(right, 2), column(middle, 1); break;
        case 6: column(left, 3), column(right, 3); break;
        case 7: column(left, 3), column(right, 3), at(middle, (top + centre) / 2); break;
        case 8: column(left, 3), column(right, 3), at(middle, (top + centre) / 2), at(middle, (centre + bottom) / 2); break;
        case 9: column(left, 4), column(right, 4), column(middle, 1); break;
        case 10:
            column(left, 4), column(right, 4), at(middle, top + row4 / 2), at(middle, bottom - row4 / 2);
            break;
        case 14: pips.push_back({middle, centre, kAceSize, false}); break;
        default: break;  // the courts carry a figure instead
    }
    return pips;
}

}  // namespace CardLayout
