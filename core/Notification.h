// Notification: the base record of every event on the bus: a kind and an optional payload
// (a number such as a seat, a bid or a slot; a suit; or a handle to a card's scene object,
// which reads as null once that object is gone). Records are built by their poster, shared
// and never changed once posted; a listener may keep the one it is called with (see
// NotificationCenter::posting).
#pragma once

#include <memory>
#include <typeinfo>
#include <variant>

#include "CardSigns.h"
#include "NotificationType.h"
#include "platform/BlockPool.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

using UserInfo = std::variant<std::monostate, int, CardSigns, Handle<GameObject>>;

// Not enable_shared_from_this: its hidden weak reference would make the release of every record
// (a thousand a game) take the share count's slow path.
class Notification {
public:
    explicit Notification(NotificationType type) : type(type) {}
    Notification(NotificationType type, UserInfo userInfo) : type(type), userInfo(std::move(userInfo)) {}
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;
    virtual ~Notification() = default;

    bool hasUserInfo() const { return !std::holds_alternative<std::monostate>(userInfo); }
    /// The payload as a number; 0 when it is not one.
    int intInfo() const { return std::holds_alternative<int>(userInfo) ? std::get<int>(userInfo) : 0; }
    /// The payload as a suit; NoSign when it is not one.
    CardSigns signInfo() const {
        return std::holds_alternative<CardSigns>(userInfo) ? std::get<CardSigns>(userInfo) : CardSigns::NoSign;
    }
    /// The payload's scene object; null when there is none or it has been destroyed.
    GameObject* objectInfo() const {
        const auto* h = std::get_if<Handle<GameObject>>(&userInfo);
        return h ? h->get() : nullptr;
    }
    /// The record as one of the derived records; throws std::bad_cast when it is another.
    template <class T>
    const T& as() const {
        // A record is nearly always read as the very type it was made as: comparing the types
        // is a look at two pointers, where dynamic_cast walks the classes. Anything else (a
        // record read as a base of its type, or as a wrong one) goes through dynamic_cast.
        if (typeid(*this) == typeid(T)) return static_cast<const T&>(*this);
        return dynamic_cast<const T&>(*this);
    }

    const NotificationType type;
    const UserInfo userInfo;
};

using NotificationPtr = std::shared_ptr<const Notification>;

/// Builds a record to post: MakeNote<Notification>(NotificationType::OnBid, 9). The record and
/// its share count are one block of the BlockPool, so a post allocates nothing for its record.
template <class T = Notification, class... Args>
std::shared_ptr<const T> MakeNote(Args&&... args) {
    return std::allocate_shared<T>(BlockPool::Allocator<T>{}, std::forward<Args>(args)...);
}
