/*
 * Turns the stored record of each level into the text of a table and writes it into the text
 * meshes of the board's cells. Rows pair a caption with a function that formats one figure, and
 * columns pair a caption with a level. Fill runs from both Start and Update, finds each cell by
 * the name CellName builds, and rewrites the cells only when the store's revision has moved.
 */
#include "StatisticsBoard.h"

#include <cmath>
#include <cstdio>

#include "GameStore.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"

namespace {

constexpr const char* kNone = "-";  // a figure that has no value yet (no game played)

std::string Count(long long n) { return std::to_string(n); }

// Rounds to the nearest whole percent: 2 wins in 3 games give 66.67, shown as "67%". With no games
// the dash keeps an unplayed level apart from one where every game was lost, which shows "0%".
std::string Percent(const LevelStatistics& s) {
    if (s.gamesPlayed == 0) return kNone;
    return std::to_string(static_cast<long long>(std::lround(s.WinRate() * 100))) + "%";
}

// A bid sum of 22 over 3 rounds is 7.33 and shows as "7.3".
std::string OneDecimal(const LevelStatistics& s) {
    if (s.roundsPlayed == 0) return kNone;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s.AverageWinningBid());
    return text;
}

// Tests whether a margin is present, not its value, so a margin of 0 shows "0" and a negative one
// keeps its sign.
std::string Margin(const std::optional<long long>& margin) { return margin ? std::to_string(*margin) : kNone; }

}  // namespace

// A row's index is part of its cells' names, so inserting or moving a row renames the cells of
// those after it.
const std::vector<StatisticsBoard::Row>& StatisticsBoard::Rows() {
    static const std::vector<Row> rows = {
        {"\u0627\u0644\u0623\u0644\u0639\u0627\u0628",  // games
         [](const LevelStatistics& s) { return Count(s.gamesPlayed); }},
        {"\u0641\u0632\u0646\u0627",  // we won
         [](const LevelStatistics& s) { return Count(s.gamesWon); }},
        {"\u0646\u0633\u0628\u0629 \u0627\u0644\u0641\u0648\u0632", Percent},                      // the win rate
        {"\u0627\u0644\u062C\u0648\u0644\u0627\u062A",  // rounds
         [](const LevelStatistics& s) { return Count(s.roundsPlayed); }},
        {"\u0637\u0644\u0628\u0646\u0627",  // we bid (won the bidding)
         [](const LevelStatistics& s) { return Count(s.usContractsBid); }},
        {"\u0646\u062C\u062D \u0637\u0644\u0628\u0646\u0627",  // our bid made
         [](const LevelStatistics& s) { return Count(s.usContractsMade); }},
        {"\u0637\u0644\u0628\u0648\u0627",  // they bid
         [](const LevelStatistics& s) { return Count(s.themContractsBid); }},
        {"\u0646\u062C\u062D \u0637\u0644\u0628\u0647\u0645",  // their bid made
         [](const LevelStatistics& s) { return Count(s.themContractsMade); }},
        // the average winning bid
        {"\u0645\u062A\u0648\u0633\u0637 \u0627\u0644\u0637\u0644\u0628 \u0627\u0644\u0641\u0627\u0626\u0632",
         OneDecimal},
        {"\u0623\u0637\u0648\u0644 \u0633\u0644\u0633\u0644\u0629 \u0641\u0648\u0632",  // the longest winning run
         [](const LevelStatistics& s) { return Count(s.longestRun); }},
        {"\u0623\u0641\u0636\u0644 \u0641\u0627\u0631\u0642",  // the best margin
         [](const LevelStatistics& s) { return Margin(s.bestMargin); }},
        {"\u0623\u0633\u0648\u0623 \u0641\u0627\u0631\u0642",  // the worst margin
         [](const LevelStatistics& s) { return Margin(s.worstMargin); }},
        {"\u0627\u0644\u062A\u0644\u0645\u064A\u062D\u0627\u062A",  // hints used
         [](const LevelStatistics& s) { return Count(s.hintsUsed); }},
        // practice games (undo used): counted here, never as games played or won
        {"\u0645\u0628\u0627\u0631\u064A\u0627\u062A \u062A\u062F\u0631\u064A\u0628\u064A\u0629",
         [](const LevelStatistics& s) { return Count(s.practiceGames); }},
    };
    return rows;
}

// Position and level differ: level 3 has no column, so the fourth column, index 3, shows level 4.
const std::vector<StatisticsBoard::Column>& StatisticsBoard::Columns() {
    static const std::vector<Column> columns = {
        {0, "\u0633\u0647\u0644"},                                // easy
        {1, "\u0635\u0639\u0628"},                                // hard
        {2, "\u0635\u0639\u0628 \u062C\u062F\u0627\u064B"},       // very hard
        {4, "\u062E\u0628\u064A\u0631"},                          // expert
    };
    return columns;
}

// Takes the column's index, not its level: row 0 under the expert column is "Stat0L3".
std::string StatisticsBoard::CellName(std::size_t row, std::size_t column) {
    return "Stat" + std::to_string(row) + "L" + std::to_string(column);
}

void StatisticsBoard::Fill() {
    const GameStore& store = GameStore::Current();
    // filled_ forces the first fill, since shown_ starts at 0 and could already equal the
    // revision.
    if (filled_ && shown_ == store.revision()) return;
    filled_ = true;
    shown_ = store.revision();
    const auto& rows = Rows();
    const auto& columns = Columns();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            GameObject* cell = gameObject().FindChild(CellName(r, c));
            TextMesh* text = cell ? cell->GetComponent<TextMesh>() : nullptr;
            if (!text) continue;
            // The index is not range-checked, so each level in Columns must stay below
            // Statistics::kLevels.
            const auto level = static_cast<std::size_t>(columns[c].level);
            text->SetText(rows[r].value(store.statistics().levels[level]));
            text->Commit();
        }
    }
    // Reached only after a refill; frames with an unchanged revision return earlier and mark
    // nothing.
    Engine::current().MarkChanged();
}
