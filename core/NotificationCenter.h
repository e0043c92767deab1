// NotificationCenter: the process-wide event bus, the one interface between the game core
// and the table. It keeps one ordered list of listeners per kind; a post calls them at once, in
// the order they were added. Dispatch is synchronous and re-entrant: a post made inside a
// listener is delivered completely, depth first, before that listener goes on. A post
// allocates nothing; a post of a kind nobody listens to is one look at its list.
// Everyone reaches the bus through defaultCenter(); it lives for the whole process.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Notification.h"
#include "OnNotificationDelegate.h"

/// The bus's own errors: a kind outside 0 to 23, a listener list changed while it is walked.
class NotificationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class NotificationCenter {
public:
    /// Makes a centre with no lists. The first one becomes the process-wide centre; another,
    /// made while one exists, logs "NotificationCenter instance is not null" and is not used.
    NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;
    ~NotificationCenter();

    /// The process-wide centre, made on first use.
    static NotificationCenter& defaultCenter() { return instance ? *instance : MakeDefault(); }

    /// Appends `listener` to the list of `type`; a listener added twice is called twice.
    void addListener(OnNotificationDelegate listener, NotificationType type);
    /// Removes the first listener equal to `listener`; a list left empty counts 0 listeners.
    void removeListener(OnNotificationDelegate listener, NotificationType type);
    /// Calls every listener of the record's kind and returns when all have returned. Throws
    /// NotificationError when a listener changes that list during the walk (after that
    /// listener's call; the later listeners are not called). Listeners' errors pass through.
    void postNotification(const NotificationPtr& note);
    /// Posts a record of `type` without payload.
    void postNotification(NotificationType type);
    /// The record whose listeners are being called (of the innermost post), or null outside a
    /// post: a listener that keeps the record it was given takes its share from here.
    const NotificationPtr* posting() const { return posting_; }
    /// Forgets the process-wide centre: the next defaultCenter() makes a fresh one with no
    /// listeners. The old centre's lists are left as they are.
    void clearAllListeners();

    /// How many listeners the list of `type` holds (0 when absent).
    std::size_t listenerCount(NotificationType type) const { return listeners_[Index(type, "listenerCount")].size(); }
    /// Whether anyone listens to `type`: a poster whose record is costly to build asks first.
    bool hasListeners(NotificationType type) const { return !listeners_[Index(type, "hasListeners")].empty(); }

    /// Adds `Method` of `self` to the process-wide bus's list of `type`, or with `add` false
    /// removes it: how components register in OnEnable and unregister when they go.
    template <auto Method, class T>
    static void Listen(T* self, NotificationType type, bool add) {
        const auto listener = OnNotificationDelegate::of<Method>(self);
        if (add)
            defaultCenter().addListener(listener, type);
        else
            defaultCenter().removeListener(listener, type);
    }

private:
    using List = std::vector<OnNotificationDelegate>;
    static NotificationCenter& MakeDefault();
    static std::size_t Index(NotificationType type, const char* operation) {
        const auto i = static_cast<std::int32_t>(type);
        if (i < 0 || i >= 24) ThrowOutside(i, operation);
        return static_cast<std::size_t>(i);
    }
    [[noreturn]] static void ThrowOutside(std::int32_t kind, const char* operation);
    [[noreturn, gnu::cold, gnu::noinline]] static void ThrowChangedWhilePosting(NotificationType type);

    // A list emptied keeps its capacity, so listeners coming and going allocate nothing. A walk
    // reads its list only while the list's version is unchanged, so the lists need no sharing.
    std::array<List, 24> listeners_{};
    std::array<std::uint64_t, 24> versions_{};
    const NotificationPtr* posting_ = nullptr;
    static inline NotificationCenter* instance = nullptr;
};
