#include "GameStore.h"

#include "core/MenuGlobalData.h"
#include "platform/AudioSource.h"
#include "platform/Debug.h"
#include "platform/MessageText.h"
#include "shell/art/SuitColours.h"
#include "table/TablePace.h"

namespace {

// One line of the error log about the data folder. Its path comes from the environment or the
// command line, so it is shown as every outside value is: on one line, no control character
// reaching the terminal.
void Say(const std::string& line) { Debug::LogError(MessageText::Escaped(line, 4096)); }

}  // namespace

GameStore& GameStore::Current() {
    static GameStore store;
    return store;
}

template <class Record>
Record GameStore::Load(const char* name, Kept& kept, const char* instead) {
    kept = Kept::Yes;
    folder_.RemoveLeftovers(name);
    const DataFolder::Contents contents = folder_.Read(name);
    if (contents.state == DataFolder::Contents::State::Missing) return {};
    FileProblem problem;
    std::string why;
    Record record;
    if (contents.state == DataFolder::Contents::State::Unreadable) {
        why = contents.problem;
    } else {
        record = Record::FromJson(contents.text, problem);
        if (problem.kind == FileProblem::Kind::None) return record;
        why = problem.kind == FileProblem::Kind::LaterVersion ? "comes from a later version of the game (" +
                                                                    problem.detail + ")"
                                                              : "cannot be used: " + problem.detail;
    }
    // One line, whatever happens next: the file is kept aside, or (when even that fails) left
    // as it is and not written over in this run.
    const std::string file = folder_.PathOf(name);
    std::string moveProblem;
    const std::string aside = folder_.MoveAside(name, moveProblem);
    if (!aside.empty()) {
        Say(file + " " + why + "; moved aside to " + aside + ", " + instead);
    } else {
        kept = Kept::NotOverwritable;
        Say(file + " " + why + "; it could not be moved aside (" + moveProblem +
            "), so it is left as it is and not written over in this run, " + instead);
    }
    return {};
}

void GameStore::Open(const std::string& path) {
    folder_ = DataFolder(path);
    writeFailing_ = false;
    settings_ = Load<StoredSettings>(kSettingsFile, settingsKept_);
    statistics_ = Load<Statistics>(kStatisticsFile, statisticsKept_);
    // A save always holds a round; the default one (no file, or one moved aside) holds none.
    GameSave game = Load<GameSave>(kGameFile, gameKept_, "so there is no game to continue");
    savedGame_.reset();
    if (!game.game.rounds.empty()) savedGame_ = std::move(game);
    // A game saved at its very end (the app closed as it ended) is over: nothing to continue.
    if (savedGame_ && savedGame_->Over()) RemoveGame();
    ++revision_;
    AudioSource::SetMuted(!settings_.sound);
    TablePace::current = TablePace::For(settings_.speed);
    SuitColours::SetFourColour(settings_.fourColourSuits);
    if (settings_.level) MenuGlobalData::difficaulty = *settings_.level;
    MenuGlobalData::expertPartner = settings_.expertPartner;
}

template <class Record>
void GameStore::Save(const char* name, const Record& record, Kept kept) {
    SaveText(name, [&record] { return record.ToJson(); }, kept);
}

void GameStore::SaveText(const char* name, const std::function<std::string()>& text, Kept kept) {
    ++revision_;
    // Without a folder (the simulator, the tests) nothing is even put into words.
    if (!folder_.kept() || kept == Kept::NotOverwritable) return;
    const std::string error = folder_.Write(name, text());
    if (error.empty()) {
        writeFailing_ = false;
        return;
    }
    if (writeFailing_) return;
    writeFailing_ = true;
    Say(std::string(name) + " could not be kept (" + error +
        "); the game goes on and keeps its settings and statistics for this run only");
}

void GameStore::SaveSettings() { Save(kSettingsFile, settings_, settingsKept_); }
void GameStore::SaveStatistics() { Save(kStatisticsFile, statistics_, statisticsKept_); }

void GameStore::SetSound(bool on) {
    settings_.sound = on;
    AudioSource::SetMuted(!on);
    SaveSettings();
}

void GameStore::SetSpeed(GameSpeed speed) {
    settings_.speed = speed;
    TablePace::current = TablePace::For(speed);
    SaveSettings();
}

void GameStore::SetFourColourSuits(bool on) {
    settings_.fourColourSuits = on;
    SuitColours::SetFourColour(on);
    SaveSettings();
}

// Changes only the stored value; MenuGlobalData receives it from Open.
void GameStore::SetLevel(int level) {
    settings_.level = level;
    SaveSettings();
}

void GameStore::SetExpertPartner(bool on) {
    settings_.expertPartner = on;
    SaveSettings();
}

void GameStore::SetOneTapPlay(bool on) {
    settings_.oneTapPlay = on;
    SaveSettings();
}

void GameStore::SetAutoPlayForcedCard(bool on) {
    settings_.autoPlayForcedCard = on;
    SaveSettings();
}

void GameStore::RecordHint(int level) {
    statistics_.RecordHint(level);
    SaveStatistics();
}

void GameStore::RecordRound(int level, bool usDeclared, int bid, bool made) {
    statistics_.RecordRound(level, usDeclared, bid, made);
    SaveStatistics();
}

void GameStore::RecordGame(int level, long long usScore, long long themScore, bool usWon) {
    statistics_.RecordGame(level, usScore, themScore, usWon);
    SaveStatistics();
}

void GameStore::RecordPracticeGame(int level) {
    statistics_.RecordPracticeGame(level);
    SaveStatistics();
}

void GameStore::SaveGame(const GameSave& save, std::vector<std::string>* earlierRounds) {
    savedGame_ = save;
    SaveText(kGameFile, [&save, earlierRounds] { return save.ToJson(earlierRounds); }, gameKept_);
}

void GameStore::RemoveGame() {
    savedGame_.reset();
    ++revision_;
    if (!folder_.kept() || gameKept_ == Kept::NotOverwritable) return;
    const std::string error = folder_.Remove(kGameFile);
    if (error.empty()) return;
    Say(std::string(kGameFile) + " could not be removed (" + error + "); a game that is over is never offered to continue");
}

void GameStore::ResetStatistics() {
    // The file is rewritten with a default record, not deleted.
    statistics_ = Statistics{};
    SaveStatistics();
}
