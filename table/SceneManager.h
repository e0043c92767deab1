// SceneManager: the director of the game scene. It turns the game flow's notifications into
// what the player sees and hears, and paces the game: it releases the bidding after the deal,
// passes each computer bid on after it has been on show, starts the trump choice and every lead,
// gathers each set to its winner, shows the score banner at the end of a round, pauses, and
// shows the game-over banner. It also keeps the state of the game on show: every bid of the
// bidding with the standing highest framed, the marker at the seat whose turn it is, the game
// score beside the sets won this round, the last closed set, and the pause banner. It decides
// nothing about the rules. One per game scene; its fields are the scene's settings, set by the
// scene's builder.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EnemyScene.h"
#include "LastSetView.h"
#include "PlayerScene.h"
#include "TurnMarker.h"
#include "core/Notification.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Body.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/TextMesh.h"

class SceneManager : public Component {
public:
    SceneManager() = default;
    SceneManager(const SceneManager&) = delete;
    std::unique_ptr<Component> Clone() const override { return nullptr; }

    /// The human's throw spot, read by the human's cards; set on the director's first frame.
    static inline Handle<GameObject> throwPosition;
    /// The opponents' avatars (indices into Avatars, seats 1 to 3) for the next table made: a
    /// resumed game's, as its save kept them. Used up by that table; without it (or when they
    /// do not fit: out of range, the human's own, or one twice) the table draws them at random.
    static inline std::optional<std::array<int, 3>> resumeOpponents;
    /// The opponents' avatars at this table (indices into Avatars, seats 1 to 3), for the save.
    const std::array<int, 3>& opponents() const { return opponents_; }

    /// The score board's figures: two characters at full size; a row with a longer figure (a
    /// game score of 100 or -117) is drawn smaller so that the two sides' figures stay apart.
    static constexpr float kScoreFontSize = 44;
    static float ScoreFontSize(std::size_t characters) {
        return characters <= 2 ? kScoreFontSize : characters == 3 ? 34.f : characters == 4 ? 28.f : 22.f;
    }
    /// Writes both sides' game points (StatsCenter) on the score board.
    void ShowGameScore();

    bool gamePause() const { return gamePause_; }
    /// A banner waits for the player: the pause banner, or the score banner after a round (its
    /// main button is NextRound); or the game-over banner (its main button starts a new game).
    bool roundBannerOnShow() const { return bannerPosition && bannerPosition->firstChild(); }
    bool gameOverBannerOnShow() const { return gameOverBannerPosition && gameOverBannerPosition->firstChild(); }

    /// The pause button and the back key: posts OnGamePause now.
    void Pause();
    /// The continue control: ends a pause, or goes on after a round (next deal or game over).
    void NextRound();
    /// Back to the menu.
    void NewGame();

    // ---- listeners
    void OnCardsDistributed(const Notification& note);
    void OnEnemyCardDistributed(const Notification& note);
    void OnBiddingPhase(const Notification& note);
    void OnSceneShowBid(const Notification& note);
    void OnPickingTarneebPhase(const Notification& note);
    void OnTarneebPicked(const Notification& note);
    void OnPlayingPhase(const Notification& note);
    void OnPlayerPlaying(const Notification& note);
    void OnPlayerPlayed(const Notification& note);
    void OnEnemyPlay(const Notification& note);
    void OnSetDone(const Notification& note);
    void OnRoundDone(const Notification& note);
    void OnGamePause(const Notification& note);
    void OnPlayerChanged(const Notification& note);
    /// The human's bid (OnPlayerBid): shown on the human's seat like every computer bid.
    void OnHumanBid(const Notification& note);

    /// The standing highest bid of the bidding under way and its seat (0 and -1 before the first
    /// bid and after the bidding).
    int highestBid() const { return highestBid_; }
    int highestBidSeat() const { return highestBidSeat_; }

    // ---- scene settings
    std::array<GameObject*, 4> throwPos{};
    GameObject* backGround = nullptr;
    GameObject* scoreBanner = nullptr;
    GameObject* gameOverBanner = nullptr;
    GameObject* pauseBlock = nullptr;
    GameObject* bannerPosition = nullptr;
    GameObject* gameOverBannerPosition = nullptr;
    std::vector<GameObject*> CardPositions;
    std::array<const GameObject*, 4> Cameras3D{};
    std::vector<const GameObject*> Avatars;
    std::array<const GameObject*, 4> TarneebSigns{};
    std::array<const GameObject*, 13> Hearts{}, Diamonds{}, Clubs{}, Spades{};
    std::vector<std::string> bitches;
    PlayerScene* player = nullptr;
    EnemyScene* enemy1 = nullptr;
    EnemyScene* enemy2 = nullptr;
    EnemyScene* enemy3 = nullptr;
    TextMesh* roundScoreUs = nullptr;
    TextMesh* roundScoreThem = nullptr;
    float biddingInterval = 1.2f;
    float pickingPhaseTimeout = 0.8f;
    float playingPhaseTimeout = 1.0f;
    float bitchingTimeOut = 6.0f;
    std::shared_ptr<const AudioClip> cardDistSound;
    std::shared_ptr<const AudioClip> winSound;

    // ---- scene settings: the state of the game on show
    /// Parking holder of the pause banner (its first child, inactive while parked); the pause
    /// slides it onto `bannerPosition`. Without one the pause shows the score banner.
    GameObject* pauseBanner = nullptr;
    /// While it answers true (a screen opened over the pause banner, such as the settings), the
    /// pause is held: the continue control, the banner's main key and the back key do not end it;
    /// whoever opened that screen closes it. Null: nothing holds the pause.
    std::function<bool()> pauseHeld;
    /// Each side's game points on the table's score board, beside the sets of this round.
    TextMesh* gameScoreUs = nullptr;
    TextMesh* gameScoreThem = nullptr;
    TurnMarker* turnMarker = nullptr;
    LastSetView* lastSet = nullptr;

    // ---- built at set-up
    std::array<std::string, 2> enemy1Bitches, enemy2Bitches, enemy3Bitches;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Listeners(bool add);
    SeatScene* View(int seat) const;
    EnemyScene* EnemyView(int seat) const;
    const GameObject* CardTemplate(const std::string& card) const;
    void Fire(NotificationPtr note, float waitTime);
    Body DistCards(std::vector<Handle<GameObject>> cardObject);
    Body playTimer();
    Body RefixCards(int arrayIndex);
    /// Gathers a closed set's cards to its winner after they have lain `hold` seconds.
    Body GatherSet(std::array<Handle<GameObject>, 4> cards, Handle<GameObject> winner, float hold);
    /// A seat bid `bid`: the frame of the standing highest bid moves when it is beaten.
    void NoteBid(int seat, int bid);
    void ClearBids();

    /// Whether `chosen` are three avatars of Avatars, none the human's `mine`, none twice.
    bool FitOpponents(const std::array<int, 3>& chosen, std::size_t mine) const;

    std::array<int, 3> opponents_{};
    int highestBid_ = 0;
    int highestBidSeat_ = -1;
    Handle<GameObject> pausedBanner_;  ///< the pause banner while it is on show

    bool gamePause_ = false;
    AudioSource* audioSource_ = nullptr;
    float playedTimeOut_ = 0;
};
