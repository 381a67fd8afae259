/*
 * Gives physics tests a running engine, short helpers that build objects with colliders and
 * bodies, and a log of trigger callbacks. A test spawns objects, attaches recorders to those it
 * wants to follow, steps frames and then reads the log whole, by receiver or as counts. Each
 * recorder writes to the one log held by the fixture, so records from different objects stand in
 * the order their callbacks ran.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/Frames.h"
#include "support/Printers.h"

enum class TriggerTouch { Enter, Stay, Exit };

struct TouchRecord {
    std::string receiver;
    TriggerTouch touch;
    std::string other;
    uint64_t frame;

    // Compares the frame too, so an expected log pins down the step of each callback as well as
    // its kind.
    bool operator==(const TouchRecord&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TouchRecord& r) {
    // Indexed by the enum's value, so these names must stay in the order TriggerTouch declares
    // them.
    static const char* names[] = {"Enter", "Stay", "Exit"};
    return out << r.receiver << ' ' << names[static_cast<int>(r.touch)] << ' ' << r.other << " @" << r.frame;
}

/// Writes every trigger callback its object receives into a log the test owns.
class TouchRecorder : public Behaviour {
public:
    // The log is borrowed and must outlive the recorder.
    explicit TouchRecorder(std::vector<TouchRecord>* log) : log_(log) {}

protected:
    void OnTriggerEnter(Collider& other) override { Record(TriggerTouch::Enter, other); }
    void OnTriggerStay(Collider& other) override { Record(TriggerTouch::Stay, other); }
    void OnTriggerExit(Collider& other) override { Record(TriggerTouch::Exit, other); }

private:
    void Record(TriggerTouch touch, Collider& other) {
        // Names are stored as strings, so a record stays readable after either object is
        // destroyed.
        log_->push_back({gameObject().name(), touch, other.gameObject().name(), Time::frameCount()});
    }

    std::vector<TouchRecord>* log_;
};

/// A real engine with an empty active scene; one frame of 0.02 s is one physics step.
class PhysicsScene : public ::testing::Test {
protected:
    Scene& scene() { return engine.scenes().active(); }
    PhysicsWorld& world() { return engine.physics(); }

    GameObject* Spawn(const std::string& name, glm::vec3 position, GameObject* parent = nullptr) {
        GameObject* object = scene().CreateObject(name, parent);
        // Set after the parent is attached, and in world space: a child spawned at its parent's
        // position sits right on it.
        object->SetPosition(position);
        return object;
    }
    SphereCollider* AddSphere(GameObject* object, float radius, bool trigger = false) {
        auto* sphere = object->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetTrigger(trigger);
        return sphere;
    }
    BoxCollider* AddBox(GameObject* object, glm::vec3 size, bool trigger = false) {
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return box;
    }
    /// A ball that physics moves: Rigidbody plus sphere collider.
    Rigidbody* Ball(const std::string& name, glm::vec3 position, float radius = 0.5f, bool trigger = false) {
        GameObject* object = Spawn(name, position);
        AddSphere(object, radius, trigger);
        return object->AddComponent<Rigidbody>();
    }
    void Record(GameObject* object) { object->AddComponent<TouchRecorder>(&log); }
    void Run(int frames) { StepFrames(engine, frames, 0.02); }
    std::vector<TouchRecord> LogOf(const std::string& receiver) const {
        std::vector<TouchRecord> found;
        for (const TouchRecord& record : log) {
            if (record.receiver == receiver) found.push_back(record);
        }
        return found;
    }
    int Count(const std::string& receiver, TriggerTouch touch) const {
        int count = 0;
        // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
        for (const TouchRecord& record : log) count += record.receiver == receiver && record.touch == touch;
        return count;
    }

    // Members are destroyed in reverse order, so the engine goes first. Swapping these two would
    // let callbacks during teardown write to a dead vector.
    std::vector<TouchRecord> log;  // outlives the engine, whose teardown the recorders see
    Engine engine;
};
