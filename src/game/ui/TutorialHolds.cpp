#include "game/ui/TutorialHolds.h"

#include "game/ui/TutorialStep.h"

namespace TutorialHolds {

const char* PadShutBecause(std::string_view padTag, int step, bool arrowShown) {
    using namespace TutorialStep;
    // In world 2 the tutorial's rescued hostage is meant for the soldier pad.
    const bool soldierAwaited = step == kWorldHostageFollows;
    if (padTag == "Mine") {
        if (step < kBuilderHired) return "OPENS AFTER A BUILDER";
        if (step < kSecondHostageFollows) return "OPENS WITH A HOSTAGE";
        if (soldierAwaited) return "OPENS AFTER A SOLDIER";
    } else if (padTag == "Builder") {
        // Past the first builder, the next follower is for the miner pad the arrow shows.
        if (step == kBuilderHired || (step == kSecondHostageFollows && arrowShown)) return "OPENS AFTER A MINER";
        if (soldierAwaited) return "OPENS AFTER A SOLDIER";
    } else if (padTag == "Warrior") {
        // Until the miner is hired the tutorial has one follower at a time for the pad its arrow
        // shows; hired as a soldier, he would leave the arrow pointing at a pad no follower can
        // reach, and no new hostage comes while he lives (nor zombies to end him before the waves).
        if (step < kMinerHired) return "OPENS AFTER A MINER";
    } else if (padTag == "PlayerUpgrade") {
        if (step <= kMinerHired) return "OPENS AT 10 COINS";
    } else if (padTag == "WeaponUpgrade") {
        if (step <= kWorldHostageFollows) return "OPENS AFTER A SOLDIER";
    }
    return nullptr;
}

}  // namespace TutorialHolds
