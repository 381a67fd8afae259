#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/support/CallLog.h"

// A behaviour that writes "name:hook" for every engine callback it gets, then runs the action a
// test armed for that hook (if any). Copies share the log, so Instantiate can be watched too.
class Recorder : public Behaviour {
public:
    using Action = std::function<void(Recorder&)>;

    Recorder(CallLog& log, std::string name) : log_(&log), name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    CallLog& log() const { return *log_; }
    // Arms `action` to run each time `hook` ("Update", "OnDestroy", ...) is called.
    void On(std::string hook, Action action) { actions_[std::move(hook)] = std::move(action); }
    // Arms `action` for the next call of `hook` only.
    void Once(std::string hook, Action action) {
        auto fired = std::make_shared<bool>(false);
        On(std::move(hook), [fired, action = std::move(action)](Recorder& self) {
            if (*fired) return;
            *fired = true;
            action(self);
        });
    }

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(std::string_view hook) {
        log_->Add(name_ + ":" + std::string(hook));
        if (auto it = actions_.find(hook); it != actions_.end()) {
            Action action = it->second;  // the action may re-arm this hook
            action(*this);
        }
    }

    CallLog* log_;
    std::string name_;
    std::map<std::string, Action, std::less<>> actions_;
};
