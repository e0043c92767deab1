/*
 * Reads the finished round into round_ at opening, then pages through it with one index, shown_.
 * Buttons arrive as registered operations and keys through Update(); both lead to Open(), Close()
 * and Step(), whose own guards turn a call in the wrong state into nothing. Open() and Step() end
 * in Show(), which sets the pictures, marks and texts anew from round_ and shown_, so a set looks
 * the same whether it is reached forward or back. While open_ is true, round_ holds at least one
 * set and shown_ is a valid index into it.
 */
#include "RoundReview.h"

#include <algorithm>

#include "SceneManager.h"
#include "platform/Engine.h"
#include "platform/InputState.h"

void RoundReview::Awake() {
    RegisterOperation("Review", [this] { Open(); });
    RegisterOperation("ReviewClose", [this] { Close(); });
    RegisterOperation("ReviewNext", [this] { Step(+1); });
    RegisterOperation("ReviewBack", [this] { Step(-1); });
}

void RoundReview::Update() {
    const InputState& in = Engine::current().input();
    if (!open_) {
        // R on the score banner opens the review, as its button does.
        for (int key : in.keysPressed)
            if (key == 'r' && !holdsKeys()) Open();
        // Leaving here keeps the R that has just opened the review out of the key loop below,
        // where it would close it again in the same frame.
        return;
    }
    // The banner left without the review (the round went on some other way): close, so that
    // the banner is not left hidden for the next round.
    if (!director || !director->roundBannerOnShow() || director->gamePause()) {
        Close();
        return;
    }
    for (int key : in.keysPressed) {
        if (key == Keys::Right) Step(+1);
        if (key == Keys::Left) Step(-1);
        if (key == 'r') {
            Close();  // R closes it again, as the back key does
            return;
        }
    }
    if (in.backReleased) Close();
}

bool RoundReview::holdsKeys() const { return open_ || closedAt_ == Engine::current().frameCount(); }

void RoundReview::Open() {
    if (open_ || !panel || !source || !director || !director->roundBannerOnShow() || director->gamePause()) return;
    // Called after the guards, since calling an empty std::function throws. A round without sets
    // is still stored in round_, but the review stays closed.
    round_ = source();
    if (round_.sets.empty()) return;
    open_ = true;
    // Must come before Show(): an index left from a longer round could lie past this round's sets,
    // and at() would throw.
    shown_ = 0;
    if (banner) banner->SetActive(false);
    panel->SetActive(true);
    Show();
}

void RoundReview::Close() {
    // Without this test a stray close would bring the banner up and stamp closedAt_, so that
    // holdsKeys() claimed the keys of that frame.
    if (!open_) return;
    open_ = false;
    closedAt_ = Engine::current().frameCount();
    if (panel) panel->SetActive(false);
    if (banner) banner->SetActive(true);
    Engine::current().MarkChanged();
}

void RoundReview::Step(int by) {
    if (!open_) return;
    const long long last = static_cast<long long>(round_.sets.size()) - 1;
    // Signed arithmetic, because shown_ is unsigned and 0 - 1 would wrap. With 13 sets `last` is
    // 12: a step back from 0 gives -1, clamped to 0, and a step on from 12 gives 13, clamped to
    // 12; both return below without repainting.
    const auto next = static_cast<std::size_t>(std::clamp(static_cast<long long>(shown_) + by, 0LL, last));
    if (next == shown_) return;
    shown_ = next;
    Show();
}

void RoundReview::ShowCard(SpriteRenderer& picture, const std::string& card) const {
    const CardSigns sign = Cards::SignOf(card);
    const bool known = Cards::IsValid(card) && static_cast<std::size_t>(sign) < faces.size() &&
                       faces[static_cast<std::size_t>(sign)];
    picture.gameObject().SetActive(known);
    if (!known) return;
    picture.SetCollection(faces[static_cast<std::size_t>(sign)]);
    picture.SetSpriteIndex(Cards::RankOf(card) - 2);
}

void RoundReview::SetText(TextMesh* mesh, const std::string& text) {
    if (!mesh) return;
    mesh->SetText(text);
    mesh->Commit();
}

void RoundReview::Show() {
    const ReviewedSet& set = round_.sets.at(shown_);
    for (std::size_t seat = 0; seat < 4; ++seat) {
        const CardList& hand = set.hands[seat];
        const std::vector<SpriteRenderer*>& pictures = handCards[seat];
        const HandLayout& at = handLayout[seat];
        // The row (or column) is centred on its middle, each later card in front of the one
        // before, so that every card's top left index stays in sight.
        const float first = -0.5f * static_cast<float>(hand.size() > 0 ? hand.size() - 1 : 0);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            SpriteRenderer* picture = pictures[i];
            if (!picture) continue;
            if (i >= hand.size()) {
                picture->gameObject().SetActive(false);
                continue;
            }
            ShowCard(*picture, hand[i]);
            // With 13 cards `first` is -6, so the offsets run from -6 to +6 steps; with 4 they run
            // from -1.5 to +1.5.
            Vector3 local = at.middle + at.step * (first + static_cast<float>(i));
            local.z = at.middle.z - 0.1f * static_cast<float>(i);
            // The lift comes after z is set, so that its own z adds to the card's depth in the row
            // instead of being overwritten.
            if (hand[i] == set.cards[seat]) local = local + playedLift[seat];
            picture->gameObject().SetLocalPosition(local);
        }
        if (SpriteRenderer* card = setCards[seat]) ShowCard(*card, set.cards[seat]);
    }
    const auto seatOk = [](int seat) { return seat >= 0 && seat < 4; };
    if (winnerFrame) {
        SpriteRenderer* at = seatOk(set.winner) ? setCards[static_cast<std::size_t>(set.winner)] : nullptr;
        winnerFrame->SetActive(at != nullptr);
        if (at) {
            winnerFrame->SetParent(&at->gameObject(), false);
            winnerFrame->SetLocalPosition({0, 0, -0.5f});
        }
    }
    if (leaderMark) {
        leaderMark->SetActive(seatOk(set.leader));
        if (seatOk(set.leader)) leaderMark->SetLocalPosition(leaderMarkAt[static_cast<std::size_t>(set.leader)]);
    }
    SetText(title, titleText ? titleText(static_cast<int>(shown_) + 1, static_cast<int>(round_.sets.size())) : "");
    SetText(winnerLine, winnerText && seatOk(set.winner) ? winnerText(set.winner) : "");
    // The default declarer of -1 counts as no contract: the line is emptied and the trump sign
    // hidden.
    const bool contract = seatOk(round_.declarer);
    SetText(contractLine, contractText && contract ? contractText(round_.declarer, round_.contract) : "");
    if (trumpSign) {
        const auto suit = static_cast<std::size_t>(round_.trump);
        const bool shown = contract && suit < trumpSigns.size() && trumpSigns[suit];
        trumpSign->gameObject().SetActive(shown);
        if (shown) trumpSign->SetCollection(trumpSigns[suit]);
    }
    Engine::current().MarkChanged();
}
