#include "app/RunReport.h"

#include <fmt/format.h>

#include "app/Snapshot.h"
#include "game/enemies/Enemy.h"
#include "game/player/PlayerController.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"

void RunReport::Rescan() {
    scene_ = GamePlay::instance;
    enemies_.clear();
    wasDead_.clear();
    if (!scene_) return;
    for (Enemy* enemy : scene_->gameObject().scene().FindObjectsOfType<Enemy>(true)) {
        enemies_.emplace_back(enemy);
        wasDead_.push_back(enemy->dead || !enemy->gameObject().activeInHierarchy());
    }
}

void RunReport::Observe(double gameTime) {
    const int world = Prefs::GetInt("World", 0);
    const int money = Prefs::GetInt("Money", 0);
    const int gems = Prefs::GetInt("Gem", 0);
    if (!started_) {
        started_ = true;
        world_ = world;
        money_ = money;
        gems_ = gems;
        worlds_.push_back({world, gameTime});
    }
    if (!(scene_ == GamePlay::instance.get())) Rescan();

    const bool worldChanged = world != world_;
    if (worldChanged) {
        if (world > worlds_.back().world) worlds_.push_back({world, gameTime});
        world_ = world;
    }
    // A fallen zombie stays dead for at least the 2 s it lies on the ground, so a look every few
    // frames misses none. The move to a new world ends every zombie of the old one: not kills.
    if (++observations_ % kZombieLookEvery == 0 || worldChanged) CountKills(!worldChanged);

    const PlayerController* hero = PlayerController::instance.get();
    const bool heroDead = hero && hero->dead;
    if (heroDead && !heroWasDead_) ++deaths_;
    heroWasDead_ = heroDead;

    if (money > money_) moneyEarned_ += money - money_;
    if (money < money_) moneySpent_ += money_ - money;
    if (gems > gems_) gemsEarned_ += gems - gems_;
    if (gems < gems_) gemsSpent_ += gems_ - gems;
    money_ = money;
    gems_ = gems;
}

void RunReport::CountKills(bool counting) {
    for (size_t i = 0; i < enemies_.size(); ++i) {
        const Enemy* enemy = enemies_[i].get();
        const bool dead = !enemy || enemy->dead || !enemy->gameObject().activeInHierarchy();
        if (counting && dead && !wasDead_[i] && enemy && enemy->dead) ++kills_;
        wasDead_[i] = dead;
    }
}

nlohmann::ordered_json RunReport::ToJson() const {
    nlohmann::ordered_json report;
    report["worldReached"] = worlds_.empty() ? 0 : worlds_.back().world;
    auto worlds = nlohmann::ordered_json::array();
    for (const WorldReached& w : worlds_) {
        worlds.push_back(nlohmann::ordered_json{{"world", w.world}, {"t", Snapshot::Round(w.gameTime)}});
    }
    report["worlds"] = std::move(worlds);
    report["kills"] = kills_;
    report["deaths"] = deaths_;
    report["moneyEarned"] = moneyEarned_;
    report["moneySpent"] = moneySpent_;
    report["gemsEarned"] = gemsEarned_;
    report["gemsSpent"] = gemsSpent_;
    return nlohmann::ordered_json{{"report", std::move(report)}};
}

std::string RunReport::ToText() const {
    std::string text = fmt::format("world reached: {}\n", worlds_.empty() ? 0 : worlds_.back().world);
    for (const WorldReached& w : worlds_) text += fmt::format("  world {} at {:.1f} s of game time\n", w.world, w.gameTime);
    text += fmt::format("kills: {}, deaths: {}\n", kills_, deaths_);
    text += fmt::format("money earned: {}, spent: {}\n", moneyEarned_, moneySpent_);
    text += fmt::format("gems earned: {}, spent: {}\n", gemsEarned_, gemsSpent_);
    text += "(balances read from the store after every frame: a rise is earned, a fall spent)";
    return text;
}
