#include "app/RunReport.h"

#include <fmt/format.h>
#include <algorithm>

#include "app/Snapshot.h"
#include "game/enemies/Enemy.h"
#include "game/player/PlayerController.h"
#include "game/world/GamePlay.h"
#include "game/world/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"

void RunReport::Rescan() {
    scene_ = GamePlay::instance;
    enemies_.clear();
    wasDead_.clear();
    for (auto& seen : crewsSeen_) seen.clear();
    buildingsSeen_ = 0;
    if (!scene_) return;
    for (Enemy* enemy : scene_->gameObject().scene().FindObjectsOfType<Enemy>(true)) {
        enemies_.emplace_back(enemy);
        wasDead_.push_back(enemy->dead || !enemy->gameObject().activeInHierarchy());
    }
}

void RunReport::Observe(double gameTime) {
    const int world = StoredWorld();
    const int money = Prefs::GetInt(StoredKeys::kMoney, 0);
    const int gems = Prefs::GetInt(StoredKeys::kGem, 0);
    if (!started_) {
        started_ = true;
        world_ = world;
        money_ = money;
        gems_ = gems;
        worlds_.push_back({world, gameTime});
    }
    if (!(scene_ == GamePlay::instance.get())) {
        Rescan();
        CountUnits(false);  // the units a scene starts with were not hired in this run
    }

    const bool worldChanged = world != world_;
    if (worldChanged) {
        if (world > worlds_.back().world) worlds_.push_back({world, gameTime});
        world_ = world;
    }
    // A fallen zombie stays dead for at least the 2 s it lies on the ground, so a look every few
    // frames misses none. The move to a new world ends every zombie of the old one: not kills.
    if (++observations_ % kZombieLookEvery == 0 || worldChanged) CountKills(!worldChanged);
    CountUnits(!worldChanged);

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

// A unit leaves its role's list in the frame it falls (its `Die`), and the move to a new world
// ends every unit in the same frame as it writes the new "World": those are not counted as fallen.
// Lists are a handful of units long, so the look is made every frame and a unit hired and another
// fallen in one frame are both seen. Structures are only ever appended to their list, and the list
// is emptied when a world begins, so its growth is what was raised.
void RunReport::CountUnits(bool counting) {
    const GamePlay* game = GamePlay::instance.get();
    if (!game) return;
    const std::array<const std::vector<Ref<GameObject>>*, 3> lists{&game->miners, &game->builders, &game->soldiers};
    for (size_t role = 0; role < lists.size(); ++role) {
        const std::vector<Ref<GameObject>>& now = *lists[role];
        std::vector<Ref<GameObject>>& seen = crewsSeen_[role];
        const auto in = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& unit) {
            return std::find(list.begin(), list.end(), unit) != list.end();
        };
        if (counting) {
            for (const Ref<GameObject>& unit : now) crews_[role].hired += in(seen, unit) ? 0 : 1;
            for (const Ref<GameObject>& unit : seen) crews_[role].fell += in(now, unit) ? 0 : 1;
        }
        seen.assign(now.begin(), now.end());
    }
    if (counting && game->buildings.size() > buildingsSeen_) {
        structures_ += static_cast<int>(game->buildings.size() - buildingsSeen_);
    }
    buildingsSeen_ = game->buildings.size();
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
    const auto crew = [](const Crew& c) { return nlohmann::ordered_json{{"hired", c.hired}, {"fell", c.fell}}; };
    report["miners"] = crew(crews_[0]);
    report["builders"] = crew(crews_[1]);
    report["soldiers"] = crew(crews_[2]);
    report["structuresRaised"] = structures_;
    return nlohmann::ordered_json{{"report", std::move(report)}};
}

std::string RunReport::ToText() const {
    std::string text = fmt::format("world reached: {}\n", worlds_.empty() ? 0 : worlds_.back().world);
    for (const WorldReached& w : worlds_)
        text += fmt::format("  world {} at {:.1f} s of game time\n", w.world, w.gameTime);
    text += fmt::format("kills: {}, deaths: {}\n", kills_, deaths_);
    text += fmt::format("money earned: {}, spent: {}\n", moneyEarned_, moneySpent_);
    text += fmt::format("gems earned: {}, spent: {}\n", gemsEarned_, gemsSpent_);
    text += fmt::format("miners hired: {}, fell: {}\n", crews_[0].hired, crews_[0].fell);
    text += fmt::format("builders hired: {}, fell: {}\n", crews_[1].hired, crews_[1].fell);
    text += fmt::format("soldiers hired: {}, fell: {}\n", crews_[2].hired, crews_[2].fell);
    text += fmt::format("structures raised: {}\n", structures_);
    text += "(balances read from the store after every frame: a rise is earned, a fall spent)";
    return text;
}
