// StatisticsBoard: the statistics screen's table of numbers. One row per figure (games played,
// won, the win rate, rounds, the contracts each side bid and made, the average winning bid, the
// longest winning run, the best and worst game margin, the hints used, the practice games), one
// column per level the level menu offers. The menu builder lays the table out from Rows() and
// Columns() and puts the board on the screen's template; each copy fills the cells named
// CellName(row, column) from GameStore, and again whenever the statistics change (a reset).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Statistics.h"
#include "platform/Component.h"

class StatisticsBoard : public Behaviour<StatisticsBoard> {
public:
    struct Row {
        const char* caption;                          ///< logical order, unshaped
        std::string (*value)(const LevelStatistics&);  ///< the cell's text
    };
    struct Column {
        int level;            ///< the difficulty value
        const char* caption;  ///< the level's name, logical order
    };

    static const std::vector<Row>& Rows();
    static const std::vector<Column>& Columns();
    static std::string CellName(std::size_t row, std::size_t column);

protected:
    void Start() override { Fill(); }
    void Update() override { Fill(); }

private:
    void Fill();
    unsigned shown_ = 0;
    bool filled_ = false;
};
