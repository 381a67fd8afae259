/*
 * Appends parameters and states to the controller's lists as given, without looking for duplicate
 * names.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

void AnimatorController::AddBool(std::string parameterName, bool defaultValue) {
    parameters.push_back({std::move(parameterName), ParameterType::Bool, defaultValue});
}

void AnimatorController::AddTrigger(std::string parameterName) {
    parameters.push_back({std::move(parameterName), ParameterType::Trigger, false});
}

void AnimatorController::AddState(std::string stateName, AnimationClip clip) {
    // The sort is stable, so events sharing a time keep the order in which the content listed
    // them.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationClip::Event& a, const AnimationClip::Event& b) { return a.time < b.time; });
    states.push_back({std::move(stateName), std::move(clip)});
}
