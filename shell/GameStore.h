// GameStore: what the game keeps between runs, one file per purpose in the data folder: the
// settings ("settings.json": the sound, the game speed, the four-colour suits, the level and
// partner chosen in the level menu), the statistics ("statistics.json") and the game in
// progress ("game.json", see GameSave). One per process: the app opens it over the data folder at
// start (App::Main; the browser's main must open it too, once its storage is mounted at the
// folder and filled: see DataFolder.h); the menus, the pause banner and the game scene's
// statistics recorder read and change it, and every change is written at once. Without a folder
// (none opened, or nowhere to keep one) it keeps everything in memory for the run.
//
// A file that cannot be used (unreadable, damaged, cut short, empty, a folder in its place, or
// written by a later version of the game) is moved aside with one log line and the defaults are
// used; when it cannot even be moved aside it is left as it is and never written over in this
// run. A folder that cannot be written to costs one log line and the game goes on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameSave.h"
#include "Statistics.h"
#include "platform/DataFolder.h"

class GameStore {
public:
    static constexpr const char* kSettingsFile = "settings.json";
    static constexpr const char* kStatisticsFile = "statistics.json";
    static constexpr const char* kGameFile = "game.json";

    /// The process's store.
    static GameStore& Current();

    /// Reads the three files of the folder at `path` (empty: keep nothing, start from the
    /// defaults) and applies the settings: the sound to AudioSource, the speed to TablePace, the suits'
    /// colours to the art, the level and the partner to
    /// MenuGlobalData.
    void Open(const std::string& path);

    const DataFolder& folder() const { return folder_; }
    const StoredSettings& settings() const { return settings_; }
    const Statistics& statistics() const { return statistics_; }
    /// The game in progress that the menu offers to continue; none when there is none, when its
    /// file could not be used (moved aside) or when the game it holds is over (removed).
    const std::optional<GameSave>& savedGame() const { return savedGame_; }
    /// Changes with every change of the settings or the statistics (for the screens that show
    /// them).
    unsigned revision() const { return revision_; }

    /// Sound on or off, at once and for the next runs.
    void SetSound(bool on);
    /// The game speed (TablePace::current, from the next table built) and the four-colour suits
    /// (the art painted in them from now on), for the next runs too.
    void SetSpeed(GameSpeed speed);
    void SetFourColourSuits(bool on);
    /// The level and the expert partner chosen in the level menu, for the next runs.
    void SetLevel(int level);
    void SetExpertPartner(bool on);
    /// One tap on a playable card plays it; the human's only playable card plays by itself.
    void SetOneTapPlay(bool on);
    void SetAutoPlayForcedCard(bool on);

    /// A round was scored at `level` (see Statistics::RecordRound).
    void RecordRound(int level, bool usDeclared, int bid, bool made);
    /// A game ended at `level` (see Statistics::RecordGame).
    void RecordGame(int level, long long usScore, long long themScore, bool usWon);
    /// A hint was shown at `level` (see Statistics::RecordHint).
    void RecordHint(int level);
    /// A practice game ended at `level` (see Statistics::RecordPracticeGame).
    void RecordPracticeGame(int level);
    /// Every level's statistics back to zero.
    void ResetStatistics();

    /// Keeps `save` as the game in progress, written over the last one at once (atomically);
    /// `earlierRounds` as GameSave::ToJson takes it.
    void SaveGame(const GameSave& save, std::vector<std::string>* earlierRounds = nullptr);
    /// The game in progress is over: its file is removed and nothing is left to continue.
    void RemoveGame();

private:
    enum class Kept { Yes, NotOverwritable };
    /// The record kept in `name`; one that cannot be used is moved aside with one line, which
    /// ends with `instead` (what the game does without it).
    template <class Record>
    Record Load(const char* name, Kept& kept, const char* instead = "starting from the defaults");
    template <class Record>
    void Save(const char* name, const Record& record, Kept kept);
    void SaveText(const char* name, const std::function<std::string()>& text, Kept kept);
    void SaveSettings();
    void SaveStatistics();

    DataFolder folder_;
    StoredSettings settings_;
    Statistics statistics_;
    Kept settingsKept_ = Kept::Yes;
    Kept statisticsKept_ = Kept::Yes;
    std::optional<GameSave> savedGame_;
    Kept gameKept_ = Kept::Yes;
    bool writeFailing_ = false;  ///< the last write failed and was logged: the next failures are not
    unsigned revision_ = 0;
};
