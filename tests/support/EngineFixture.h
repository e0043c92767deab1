// EngineFixture: a headless engine for tests, stepped at 60 frames a second, with a fresh
// bus, the game's static state reset, captured logs and a recorder of posted notifications.
// A test steps frames and asserts on what was posted, in which frame, and what was logged.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "LogCapture.h"
#include "StaticState.h"
#include "core/NotificationCenter.h"
#include "core/Routine.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessDriver.h"

/// Listens to chosen kinds and keeps every record with the frame it arrived in.
class NotificationRecorder {
public:
    struct Entry {
        std::int64_t frame;
        NotificationType type;
        NotificationPtr note;
    };

    void listen(NotificationType type) {
        NotificationCenter::defaultCenter().addListener(OnNotificationDelegate::of<&NotificationRecorder::On>(this),
                                                        type);
        types_.push_back(type);
    }
    void stop() {
        for (NotificationType t : types_)
            NotificationCenter::defaultCenter().removeListener(
                OnNotificationDelegate::of<&NotificationRecorder::On>(this), t);
        types_.clear();
    }
    void On(const Notification& note) {
        const NotificationPtr* posted = NotificationCenter::defaultCenter().posting();
        ASSERT_TRUE(posted && posted->get() == &note) << "a record reached the recorder outside a post";
        entries.push_back({Engine::current().frameCount(), note.type, *posted});
    }
    std::vector<const Entry*> of(NotificationType type) const {
        std::vector<const Entry*> found;
        for (const auto& e : entries)
            if (e.type == type) found.push_back(&e);
        return found;
    }

    std::vector<Entry> entries;

private:
    std::vector<NotificationType> types_;
};

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        ResetStaticState();
        Routine::allRotPaused = false;
        NotificationCenter::defaultCenter().clearAllListeners();
    }
    ~EngineFixture() override {
        recorder.stop();
        engine.reset();
        Routine::allRotPaused = false;
        ResetStaticState();
    }

    void runFrames(std::int64_t n) { driver.runFrames(n); }
    void runSeconds(double s) { driver.runSeconds(s); }
    bool runUntil(const std::function<bool()>& done, std::int64_t maxFrames) {
        return driver.runUntil(done, maxFrames);
    }
    std::int64_t frame() const { return engine->frameCount(); }
    NotificationCenter& bus() { return NotificationCenter::defaultCenter(); }

    LogCapture logs;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    HeadlessDriver driver{*engine};
    NotificationRecorder recorder;
};
