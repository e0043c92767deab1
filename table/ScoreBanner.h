// ScoreBanner: writes the game totals onto the score banner at the end of each round. Each
// score text has two lines, the previous total with the change, then the new total; the text is
// the banner's only memory of the previous total (it starts as a line break and 0).
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/TextMesh.h"

class ScoreBanner : public Behaviour<ScoreBanner> {
public:
    /// Rewrites both texts from StatsCenter's totals and commits them.
    void UpdateScore();

    /// The new text of a score that read `text` and now totals `total`: "p (+d)\ntotal".
    static std::string ScoreText(const std::string& text, int total);

    TextMesh* usScore = nullptr;
    TextMesh* themScore = nullptr;
};
