#include "platform/backend/gl/RigPose.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "platform/anim/Animator.h"

namespace {

constexpr float kLegSwing = 35.0f;  // degrees either way at a full stride
constexpr float kArmSwing = 25.0f;

bool Starts(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

glm::mat4 TurnX(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(1, 0, 0)); }
glm::mat4 TurnZ(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 0, 1)); }

// `turn` applied about `pivot` in the bone's own (unscaled) frame.
glm::mat4 About(glm::vec3 pivot, const glm::mat4& turn) {
    return glm::translate(glm::mat4(1.0f), pivot) * turn * glm::translate(glm::mat4(1.0f), -pivot);
}

bool HasBool(const Animator& animator, std::string_view name) {
    const auto& controller = animator.controller();
    if (!controller) return false;
    for (const auto& parameter : controller->parameters) {
        if (parameter.name == name)
            return parameter.type == AnimatorController::ParameterType::Bool && animator.GetBool(name);
    }
    return false;
}

}  // namespace

RigPose RigPose::FromAnimator(const Animator& animator) {
    return FromState(animator.currentStateName(), animator.normalizedTime(), HasBool(animator, "Forward"),
                     HasBool(animator, "Back"), HasBool(animator, "Left"), HasBool(animator, "Right"),
                     HasBool(animator, "Stop"), HasBool(animator, "Builder"));
}

RigPose RigPose::FromState(std::string_view state, float normalizedTime, bool forward, bool back, bool left, bool right,
                           bool stop, bool builder) {
    RigPose pose;
    const float time = std::max(normalizedTime, 0.0f);
    pose.cycle = time - std::floor(time);
    if (state == "Dead" || state == "Die") {
        pose.fallen = std::min(time, 1.0f);
        return pose;
    }
    const bool shooting = Starts(state, "Shoot");
    if (Starts(state, "Run") || shooting) {
        // The hero: his bools say which way he goes relative to where he faces.
        if (!stop && (forward || back || left || right)) {
            pose.gait = forward ? Gait::Forward : back ? Gait::Back : Gait::Sideways;
        } else if (!shooting && !forward && !back && !left && !right) {
            pose.gait = Gait::Forward;  // a zombie's run, which has no direction bools
        }
        pose.arms = shooting ? Arms::Aiming : Arms::Swinging;
    } else if (state == "Walk") {
        pose.gait = Gait::Forward;
        pose.arms = Arms::Swinging;
    } else if (state == "Carry") {
        pose.gait = Gait::Forward;
        pose.arms = Arms::Carrying;
    } else if (state == "Work") {
        pose.arms = builder ? Arms::Hammering : Arms::Digging;
    } else if (state == "Attack") {
        pose.arms = Arms::Clawing;
    }
    return pose;
}

glm::mat4 RigPose::BoneBend(std::string_view bone, glm::vec3 localScale) const {
    const float wave = std::sin(2.0f * std::numbers::pi_v<float> * cycle);
    const bool leftLeg = bone == "LeftUpLeg" || bone == "LeftLeg";
    const bool rightLeg = bone == "RightUpLeg" || bone == "RightLeg";
    if (leftLeg || rightLeg) {
        if (gait == Gait::Still) return glm::mat4(1.0f);
        const float side = leftLeg ? 1.0f : -1.0f;
        const glm::mat4 turn = gait == Gait::Sideways
                                   ? TurnZ(side * wave * kLegSwing * 0.6f)
                                   : TurnX((gait == Gait::Back ? -1.0f : 1.0f) * side * wave * kLegSwing);
        // The zombie's legs are drawn centred: they turn about the hip at their top.
        return bone.ends_with("UpLeg") ? turn : About({0.0f, localScale.y * 0.5f, 0.0f}, turn);
    }
    const bool leftArm = bone == "LeftArm", rightArm = bone == "RightArm";
    if (!leftArm && !rightArm) {
        if (bone == "Spine" && (arms == Arms::Digging || arms == Arms::Hammering)) return TurnX(15.0f);
        return glm::mat4(1.0f);
    }
    // A stickman's arm hangs from its shoulder bone (-y); a zombie's is a box held out along +z,
    // drawn centred, turning about its rear end. Negative turns about x raise a hanging arm forward.
    const bool heldOut = localScale.z > localScale.y;
    const float side = leftArm ? 1.0f : -1.0f;
    float degrees = 0.0f;
    switch (arms) {
        case Arms::Hanging:
            return glm::mat4(1.0f);
        case Arms::Swinging:
            degrees = gait == Gait::Still ? 0.0f : -side * wave * kArmSwing;
            break;
        case Arms::Aiming:
            degrees = rightArm ? -90.0f : -75.0f;
            break;
        case Arms::Carrying:
            degrees = -70.0f;
            break;
        case Arms::Digging:
            degrees = rightArm ? -90.0f - 60.0f * wave : -20.0f;
            break;
        case Arms::Hammering:
            degrees = leftArm ? -70.0f - 35.0f * std::sin(4.0f * std::numbers::pi_v<float> * cycle) : -20.0f;
            break;
        case Arms::Clawing:
            degrees = -10.0f - 30.0f * std::max(wave, 0.0f);
            break;
    }
    const glm::mat4 turn = TurnX(degrees);
    return heldOut ? About({0.0f, 0.0f, -localScale.z * 0.5f}, turn) : turn;
}

glm::mat4 RigPose::RootBend() const {
    if (fallen <= 0.0f) return glm::mat4(1.0f);
    // Falls back faster at first, as a body does; rests a hand's breadth up so it is not cut by the ground.
    const float eased = 1.0f - (1.0f - fallen) * (1.0f - fallen);
    return glm::translate(glm::mat4(1.0f), {0.0f, 0.15f * eased, 0.0f}) * TurnX(-90.0f * eased);
}
