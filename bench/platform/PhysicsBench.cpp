// One physics step of a crowded field: 2,000 balls (Rigidbody + SphereCollider) moving by
// velocity among 200 static boxes. Only the step and its trigger dispatch are timed; steering
// the balls (what the game's behaviours would do) is left out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr int kBalls = 2000;
constexpr int kBoxes = 200;
constexpr float kField = 50.0f;  // half width of the square the field covers
constexpr float kSpeed = 2.0f;

struct Ball {
    Rigidbody* body;
    float turn;  // +1 circles the origin one way, -1 the other, so that streams cross
};

// Round the origin at constant speed: the field stays full and balls keep meeting head on.
void Steer(const std::vector<Ball>& balls) {
    for (const Ball& ball : balls) {
        const glm::vec3 p = ball.body->position();
        const float length = std::max(std::sqrt(p.x * p.x + p.z * p.z), 1.0f);
        ball.body->SetVelocity(glm::vec3(-p.z, 0.0f, p.x) * (ball.turn * kSpeed / length));
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.scenes().active();
    PhysicsWorld& world = engine.physics();
    std::mt19937 generator(7);
    std::uniform_real_distribution<float> across(-kField, kField);
    std::uniform_real_distribution<float> side(1.0f, 3.0f);
    std::uniform_real_distribution<float> yaw(0.0f, 360.0f);

    for (int i = 0; i < kBoxes; ++i) {
        GameObject* box = scene.CreateObject("Box");
        box->SetPosition({across(generator), 0.0f, across(generator)});
        box->SetEulerAngles({0.0f, yaw(generator), 0.0f});
        box->AddComponent<BoxCollider>()->SetSize({side(generator), 1.0f, side(generator)});
    }
    std::vector<Ball> balls;
    for (int i = 0; i < kBalls; ++i) {
        GameObject* object = scene.CreateObject("Ball");
        object->SetPosition({across(generator), 0.0f, across(generator)});
        object->AddComponent<SphereCollider>()->SetRadius(0.3f);
        balls.push_back({object->AddComponent<Rigidbody>(), i % 2 == 0 ? 1.0f : -1.0f});
    }
    // Let the contacts form before measuring.
    for (int i = 0; i < 100; ++i) {
        Steer(balls);
        world.Step(0.02f);
        world.DispatchContacts();
    }

    for (auto _ : state) {
        Steer(balls);
        const auto start = std::chrono::steady_clock::now();
        world.Step(0.02f);
        world.DispatchContacts();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["bodies"] = world.bodyCount();
}

BENCHMARK(BM_PhysicsStep)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
