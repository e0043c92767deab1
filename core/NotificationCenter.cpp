#include "NotificationCenter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/Debug.h"

namespace {
// Centres made by defaultCenter(). A forgotten centre stays alive to the end of the process:
// a walk over its lists may still be running when it is forgotten.
std::vector<std::unique_ptr<NotificationCenter>>& ownedCentres() {
    // A function-local static is built on first use, so a centre can be requested even while other
    // statics are still being initialised.
    static std::vector<std::unique_ptr<NotificationCenter>> owned;
    return owned;
}
}  // namespace

const char* NotificationTypeName(NotificationType type) {
    static const char* const names[] = {
        "OnChangeCurrentPlayer", "OnStartNewRound",      "OnDistributeCards",  "OnDistributeEnemyCards",
        "OnSceneDistAnimDone",   "OnPhaseBidding",       "OnStartBidding",     "OnSceneShowBid",
        "OnBid",                 "OnPhasePickingTarneeb", "OnStartPickingTarneeb", "OnTarneebPicked",
        "OnPhaseBeginRound",     "OnStartPlaying",       "OnCardThrow",        "OnSetDone",
        "OnRoundDone",           "OnEnemyPlay",          "OnInputBid",         "OnPlayerBid",
        "OnInputThrow",          "OnPlayerDone",         "OnInputPickTarneeb", "OnGamePause"};
    const auto i = static_cast<std::int32_t>(type);
    return (i >= 0 && i < 24) ? names[i] : "a kind outside 0 to 23";
}

NotificationCenter::NotificationCenter() {
    if (instance) {
        Debug::Log("NotificationCenter instance is not null");
        return;
    }
    instance = this;
}

NotificationCenter::~NotificationCenter() {
    // Only the centre in use clears the pointer; destroying a surplus or forgotten one must not
    // disconnect its successor.
    if (instance == this) instance = nullptr;
}

NotificationCenter& NotificationCenter::MakeDefault() {
    // The constructor sets the instance pointer itself, which is why it can be dereferenced right
    // after this line.
    if (!instance) ownedCentres().push_back(std::make_unique<NotificationCenter>());
    return *instance;
}

void NotificationCenter::ThrowOutside(std::int32_t kind, const char* operation) {
    throw NotificationError(std::string("NotificationCenter::") + operation + ": notification kind " +
                            std::to_string(kind) + " is outside 0 to 23");
}

void NotificationCenter::addListener(OnNotificationDelegate listener, NotificationType type) {
    const std::size_t i = Index(type, "addListener");
    listeners_[i].push_back(listener);
    ++versions_[i];
}

void NotificationCenter::removeListener(OnNotificationDelegate listener, NotificationType type) {
    List& list = listeners_[Index(type, "removeListener")];
    // Removing a listener that is not in the list leaves the version alone, so it does not stop a
    // walk in progress.
    if (auto it = std::find(list.begin(), list.end(), listener); it != list.end()) {
        list.erase(it);
        ++versions_[Index(type, "removeListener")];
    }
}

void NotificationCenter::ThrowChangedWhilePosting(NotificationType type) {
    throw NotificationError(std::string("NotificationCenter::postNotification: the listeners of ") +
                            NotificationTypeName(type) +
                            " were changed while they were being called; the post was stopped");
}

void NotificationCenter::postNotification(const NotificationPtr& note) {
    const std::size_t i = Index(note->type, "postNotification");
    const List& list = listeners_[i];
    const std::uint64_t version = versions_[i];
    struct Posting {  // the post in progress, the outer one again once this one is done
        const NotificationPtr*& slot;
        const NotificationPtr* outer;
        ~Posting() { slot = outer; }
    } posting{posting_, std::exchange(posting_, &note)};
    // The list is read only while its version is the one the walk began with: a listener that
    // changes it ends the walk before the list is looked at again, so its length and place are
    // those of the start all along.
    const OnNotificationDelegate* const end = list.data() + list.size();
    for (const OnNotificationDelegate* next = list.data(); next != end; ++next) {
        const OnNotificationDelegate listener = *next;
        listener(*note);
        if (versions_[i] != version) [[unlikely]]
            ThrowChangedWhilePosting(note->type);
    }
}

void NotificationCenter::postNotification(NotificationType type) { postNotification(MakeNote(type)); }

// A walk already running on the old centre continues to its end, since its lists and versions are
// untouched. Listeners must register again to hear posts on the new centre.
void NotificationCenter::clearAllListeners() { instance = nullptr; }
