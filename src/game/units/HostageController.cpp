/*
 * Puts hidden hostage objects on the map through timed attempts. Start lists the objects and
 * queues the first attempts; SetTimeToSpawn and DisableHostages queue more. Each attempt ends in
 * SetHostage, which either activates one hidden object or queues a new attempt, so an attempt is
 * used up only by a placement. World and tutorial step are read from storage at each attempt and
 * steer both the place and the cap.
 */
#include "game/units/HostageController.h"

#include <algorithm>

#include "game/player/PlayerController.h"
#include "game/shared/StoredKeys.h"
#include "game/ui/Arrow.h"
#include "game/ui/TutorialStep.h"
#include "game/units/Hostage.h"
#include "game/units/SpawnPlace.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"

namespace {

constexpr int kStartAttempts = 20;
constexpr float kAttemptSpacing = 1.3f;
constexpr float kRetrySeconds = 5.0f;
constexpr float kMinHeroDistance = 11.0f;
constexpr int kTutorialPlace = 3;     // the place of the hostage the world tutorial points at
constexpr int kFirstRescuePlace = 5;  // the place of the hostage the first steps point at

}  // namespace

void HostageController::Awake() { hostageController = this; }

void HostageController::Start() {
    hostages.clear();
    const GamePlay* game = GamePlay::instance.get();
    if (game && game->hostageParent) {
        for (int i = 0; i < game->hostageParent->childCount(); ++i)
            hostages.emplace_back(game->hostageParent->GetChild(i));
    }
    // Attempts come at 0, 1.3, 2.6 and so on to 24.7 s, so the hostages do not all appear at once.
    for (int i = 0; i < kStartAttempts; ++i) StartSequence(SetHostageWait(static_cast<float>(i) * kAttemptSpacing));
}

Sequence HostageController::SetHostageWait(float time) {
    co_await Wait(time);
    SetHostage();
}

void HostageController::SetTimeToSpawn(float time) { StartSequence(SetHostageWait(time)); }

GameObject* HostageController::GetHostage() const {
    for (const Ref<GameObject>& hostage : hostages) {
        if (hostage && !hostage->activeSelf()) return hostage.get();
    }
    return nullptr;
}

int HostageController::CountOfActiveHostages() const {
    // Keeps the end of the counted range inside a list shorter than 20.
    const size_t counted = std::min(hostages.size(), static_cast<size_t>(kCountedHostages));
    return static_cast<int>(
        std::count_if(hostages.begin(), hostages.begin() + static_cast<std::ptrdiff_t>(counted),
                      [](const Ref<GameObject>& hostage) { return hostage && hostage->activeSelf(); }));
}

void HostageController::SetHostage() {
    const GamePlay* game = GamePlay::instance.get();
    const PlayerController* hero = PlayerController::instance.get();
    GameObject* places = game ? game->zombiePlacesParent.get() : nullptr;

    GameObject* place = nullptr;
    if (places && hero) {
        const glm::vec3 heroPosition = hero->gameObject().position();
        // Only a strictly greater distance replaces the best, so the farthest free place wins, and
        // the first among equals. With free places at 9, 14 and 17 units, 9 is too near, 14 is
        // taken and then 17 replaces it.
        float best = 0.0f;
        for (int i = 0; i < places->childCount(); ++i) {
            GameObject* candidate = places->GetChild(i);
            const auto* spawn = candidate->GetComponent<SpawnPlace>();
            const float distance = glm::distance(candidate->position(), heroPosition);
            if (distance > best && spawn && !spawn->hasHostage && distance > kMinHeroDistance) {
                place = candidate;
                best = distance;
            }
        }
    }
    const int world = StoredWorld();
    if (StoredTutorialStep() == TutorialStep::kMoneyEarned && world == 1) {
        // Overrides the search, whatever the hero's distance or the place's hasHostage.
        place = places ? places->GetChild(kTutorialPlace) : nullptr;
        Arrow::SetTutorialInt(TutorialStep::kWorldHostageWaits);
    }

    GameObject* hostage = GetHostage();
    // Read again because the branch above may have changed the stored step.
    const int tutorial = StoredTutorialStep();
    const int active = CountOfActiveHostages();
    // World 1 allows a placement while at most 9 are active, so the count can reach 10. From world
    // 5 the limit is 21 or more, which a count of at most 20 cannot exceed. Up to kHostageFollows
    // none may be active, and up to kSecondHostageFollows at most one.
    const bool allowed = active <= 3 * world + 6 && (tutorial > TutorialStep::kHostageFollows || active <= 0) &&
                         (tutorial > TutorialStep::kSecondHostageFollows || active < 2);
    if (!place || !hostage || !allowed) {
        StartSequence(SetHostageWait(kRetrySeconds));
        return;
    }

    // Swaps the place only after the checks, so the search must still have found one for the
    // attempt to get here.
    if (tutorial == TutorialStep::kBuilderHired && places) place = places->GetChild(kFirstRescuePlace);
    auto* spawn = place ? place->GetComponent<SpawnPlace>() : nullptr;
    if (auto* behaviour = hostage->GetComponent<Hostage>()) {
        // Reset before the object is activated, since a recalled hostage was left with isRescued
        // true and would neither call for help nor be rescued.
        behaviour->isRescued = false;
        behaviour->currentSpawnPlace = spawn;
    }
    if (place) hostage->SetPosition(place->position());
    if (spawn) spawn->hasHostage = true;
    hostage->SetActive(true);
    Arrow::SetTutorialInt(TutorialStep::kHostageWaits);
}

void HostageController::DisableHostages() {
    for (size_t i = 0; i < hostages.size(); ++i) {
        GameObject* hostage = hostages[i].get();
        if (!hostage || !hostage->activeSelf()) continue;
        auto* behaviour = hostage->GetComponent<Hostage>();
        if (!behaviour || behaviour->isRescued) continue;
        behaviour->isRescued = true;
        if (behaviour->helpText) behaviour->helpText->SetActive(false);
        hostage->SetActive(false);
        // One attempt per recalled hostage, spaced by its index: index 3 waits 3.9 s. The attempt
        // takes the first hidden object, which need not be this one.
        StartSequence(SetHostageWait(static_cast<float>(i) * kAttemptSpacing));
    }
}
