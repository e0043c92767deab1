// ProbeComponent: records every lifecycle hook it receives, with the frame, into a shared log.
#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"

// Keeps the calls in the order they arrive, as label.hook@frame: label "a" updating in frame 3
// gives "a.Update@3". The frame comes from Engine::current().
struct ProbeLog {
    std::vector<std::string> calls;
    void add(const std::string& who, const char* hook) {
        calls.push_back(who + "." + hook + "@" + std::to_string(Engine::current().frameCount()));
    }
};

// The log is borrowed, not owned, and must outlive the component, because OnDestroy still writes
// to it.
class ProbeComponent : public Behaviour<ProbeComponent> {
public:
    ProbeComponent(ProbeLog* log, std::string label) : log_(log), label_(std::move(label)) {}

protected:
    void Awake() override { log_->add(label_, "Awake"); }
    void OnEnable() override { log_->add(label_, "OnEnable"); }
    void Start() override { log_->add(label_, "Start"); }
    void Update() override {
        if (logUpdates) log_->add(label_, "Update");
    }
    void OnDisable() override { log_->add(label_, "OnDisable"); }
    void OnDestroy() override { log_->add(label_, "OnDestroy"); }

public:
    // Switching this off silences Update alone; the other hooks are still recorded.
    bool logUpdates = true;

private:
    ProbeLog* log_;
    std::string label_;
};
