#include "StatisticsRecorder.h"

#include "GameSaver.h"
#include "GameStore.h"
#include "core/CardDeck.h"
#include "core/MenuGlobalData.h"
#include "core/NotificationCenter.h"
#include "core/StatsCenter.h"
#include "core/TarneebNotification.h"

void StatisticsRecorder::Listeners(bool add) {
    NotificationCenter::Listen<&StatisticsRecorder::OnTarneebPicked>(this, NotificationType::OnTarneebPicked, add);
    NotificationCenter::Listen<&StatisticsRecorder::OnRoundDone>(this, NotificationType::OnRoundDone, add);
}

void StatisticsRecorder::OnEnable() { Listeners(true); }
void StatisticsRecorder::OnDisable() { Listeners(false); }
void StatisticsRecorder::Start() { level_ = MenuGlobalData::difficaulty; }

void StatisticsRecorder::OnTarneebPicked(const Notification& note) {
    const auto& picked = note.as<TarneebNotification>();
    declarer_ = picked.playerNumber;
    bid_ = picked.bid;
}

void StatisticsRecorder::OnRoundDone(const Notification&) {
    if (declarer_ < 0 || gameRecorded_) return;
    // The round's sets are still in StatsCenter when its end is posted; the next round's set-up
    // clears them.
    const bool usDeclared = declarer_ % 2 == 0;
    const int made = usDeclared ? StatsCenter::usRoundScore : StatsCenter::themRoundScore;
    GameStore& store = GameStore::Current();
    // A replayed deal (the score banner's replay) is played again but not counted again; nor is
    // a round of a practice game, or one counted before the app was closed and now played back
    // by the resumed game (the saver knows both).
    GameSaver* saver = GameSaver::Current();
    const bool practice = saver && saver->practice();
    if (!CardDeck::LastReplayed() && (!saver || saver->CountRound()))
        store.RecordRound(level_, usDeclared, bid_, made >= bid_);
    declarer_ = -1;
    if (!StatsCenter::gameOver) return;
    gameRecorded_ = true;
    // A game in which undo was used counts as one practice game, never as played or won.
    if (practice) {
        store.RecordPracticeGame(level_);
        return;
    }
    // The winner as the game-over banner names it: they, when they passed 50, else we.
    const bool usWon = !(StatsCenter::themOverallScore > 50) && StatsCenter::usOverallScore > 50;
    store.RecordGame(level_, StatsCenter::usOverallScore, StatsCenter::themOverallScore, usWon);
}

void StatisticsRecorder::OnHintUsed() {
    // A replayed deal counts nothing, its hints neither.
    if (!CardDeck::LastReplayed()) GameStore::Current().RecordHint(level_);
}
