/*
 * Holds the push set-up as a small state machine that moves from Idle through Initialising to
 * Ready. StartInit and EndInit advance the phase; the handler and settings are accepted between
 * them, the display mode and the prompt after them. A call in the wrong phase is logged and
 * changes nothing, while an accepted one is appended to steps_ in call order. OpenNotification
 * checks no phase and depends only on a stored handler.
 */
#include "PushService.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <random>
#include <utility>

#include "Debug.h"

namespace {

// A 64-bit value from the system's entropy source, or from the clock if there is none. The id is
// only a label for this installation, not a secret.
std::uint64_t freshBits() {
    try {
        std::random_device device;
        // Two draws are joined, the first filling the upper 32 bits.
        return (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(device());
    } catch (const std::exception&) {
        const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        std::mt19937_64 mixer(static_cast<std::uint64_t>(ticks));
        return mixer();
    }
}

// Made on first use (the first EndInit), then the same for the rest of the process.
const std::string& processUserId() {
    static const std::string id = [] {
        static const char hex[] = "0123456789abcdef";
        std::uint64_t bits = freshBits();
        std::string text = "local-";
        std::string digits(16, '0');
        // Fills from the right with the lowest four bits each time, so leading zeros stay: 0x2A
        // gives fourteen zeros and then "2a".
        for (int i = 15; i >= 0; --i) {
            digits[static_cast<std::size_t>(i)] = hex[bits & 0xF];
            bits >>= 4;
        }
        return text + digits;
    }();
    return id;
}

}  // namespace

PushService& PushService::instance() {
    static PushService service;
    return service;
}

void PushService::ResetForTests() {
    // Assigns over the one instance, so references to it stay valid. The user id is kept outside
    // it and survives the reset.
    instance() = PushService();
}

PushService::SubscriptionState PushService::subscriptionState() const {
    return SubscriptionState{.userId = initialised() ? processUserId() : std::string()};
}

// Settings called too early logs "Settings belongs between StartInit and EndInit, but was called
// before StartInit".
bool PushService::require(Phase phase, const char* operation) const {
    if (phase_ == phase)
        return true;
    const auto when = [](Phase p) {
        switch (p) {
            case Phase::Idle:
                return "before StartInit";
            case Phase::Initialising:
                return "between StartInit and EndInit";
            case Phase::Ready:
                return "after EndInit";
        }
        return "?";
    };
    Debug::LogError(std::string("PushService: ") + operation + " belongs " + when(phase) +
                    ", but was called " + when(phase_) + "; ignored");
    return false;
}

void PushService::StartInit(const std::string& appId) {
    if (phase_ != Phase::Idle) {
        Debug::LogError("PushService: StartInit called a second time; ignored");
        return;
    }
    // An empty id leaves the phase at Idle, so StartInit can still be called again with a proper
    // one.
    if (appId.empty()) {
        Debug::LogError("PushService: StartInit needs an application id; ignored");
        return;
    }
    appId_ = appId;
    phase_ = Phase::Initialising;
    steps_.push_back(Step::StartInit);
}

void PushService::HandleNotificationOpened(OpenedHandler handler) {
    if (!require(Phase::Initialising, "HandleNotificationOpened"))
        return;
    opened_ = std::move(handler);
    steps_.push_back(Step::HandleNotificationOpened);
}

void PushService::Settings(const std::map<std::string, bool>& table) {
    if (!require(Phase::Initialising, "Settings"))
        return;
    // Merges into the earlier settings: a repeated key takes the new value, and keys missing from
    // this table keep theirs.
    for (const auto& [key, value] : table)
        settings_[key] = value;
    steps_.push_back(Step::Settings);
}

void PushService::EndInit() {
    if (!require(Phase::Initialising, "EndInit"))
        return;
    phase_ = Phase::Ready;
    processUserId();
    steps_.push_back(Step::EndInit);
}

void PushService::SetInFocusDisplaying(DisplayMode mode) {
    if (!require(Phase::Ready, "SetInFocusDisplaying"))
        return;
    displayMode_ = mode;
    steps_.push_back(Step::SetInFocusDisplaying);
}

void PushService::PromptForPushNotificationsWithUserResponse(ResponseHandler response) {
    if (!require(Phase::Ready, "PromptForPushNotificationsWithUserResponse"))
        return;
    ++promptCount_;
    // Recorded before the callback runs, so steps taken inside the callback come after it in the
    // list.
    steps_.push_back(Step::Prompt);
    // The answer is false and arrives before this method returns.
    if (response)
        response(false);
}

// Returns false when no handler is stored, and true once the handler has run, whatever it did with
// the payload.
bool PushService::OpenNotification(const std::string& payload) {
    if (!opened_)
        return false;
    // A copy, so a handler that registers another handler does not destroy itself while running.
    const OpenedHandler handler = opened_;
    handler(payload);
    return true;
}
