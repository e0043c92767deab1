// OnNotificationDelegate: a listener on the bus, bound to one object and one of its methods
// taking a const Notification&. Two delegates are equal when both the object and the method
// are the same, so a component removes its listener by building a new delegate for the same
// object and method:
//   center.addListener(OnNotificationDelegate::of<&GameMind::OnBid>(this), NotificationType::OnBid);
#pragma once

class Notification;

class OnNotificationDelegate {
public:
    template <auto Method, class T>
    static OnNotificationDelegate of(T* target) {
        return OnNotificationDelegate(target, &Call<T, Method>, &MethodTag<T, Method>::tag);
    }

    void operator()(const Notification& note) const { call_(target_, note); }
    bool operator==(const OnNotificationDelegate& o) const { return target_ == o.target_ && method_ == o.method_; }
    const void* target() const { return target_; }

private:
    using Thunk = void (*)(void*, const Notification&);
    // One tag object per (class, method): its address is the method's identity.
    template <class T, auto Method>
    struct MethodTag {
        static constexpr char tag = 0;
    };
    template <class T, auto Method>
    static void Call(void* target, const Notification& note) {
        (static_cast<T*>(target)->*Method)(note);
    }

    OnNotificationDelegate(void* target, Thunk call, const void* method)
        : target_(target), call_(call), method_(method) {}

    void* target_;
    Thunk call_;
    const void* method_;
};
