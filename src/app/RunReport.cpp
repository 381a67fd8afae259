#include "app/RunReport.h"

#include <fmt/format.h>
#include <algorithm>

#include "app/Snapshot.h"
#include "game/enemies/Enemy.h"
#include "game/player/PlayerController.h"
#include "game/shared/StoredKeys.h"
#include "game/world/GamePlay.h"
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

RunReport::Books& RunReport::Books::operator+=(const Books& other) {
    kills += other.kills;
    deaths += other.deaths;
    moneyEarned += other.moneyEarned;
    moneySpent += other.moneySpent;
    gemsEarned += other.gemsEarned;
    gemsSpent += other.gemsSpent;
    for (size_t role = 0; role < crews.size(); ++role) {
        crews[role].hired += other.crews[role].hired;
        crews[role].fell += other.crews[role].fell;
    }
    structures += other.structures;
    return *this;
}

RunReport::Books RunReport::total() const {
    Books sum;
    for (const WorldReached& w : worlds_) sum += w.books;
    return sum;
}

void RunReport::Observe(double gameTime) {
    // Most frames change nothing in the store: its values are read again only once it has moved.
    if (const uint64_t version = Prefs::Version(); version != prefsSeen_) {
        prefsSeen_ = version;
        stored_ = {StoredWorld(), Prefs::GetInt(StoredKeys::kMoney, 0), Prefs::GetInt(StoredKeys::kGem, 0)};
    }
    const auto [world, money, gems] = stored_;
    if (!started_) {
        started_ = true;
        world_ = world;
        money_ = money;
        gems_ = gems;
        worlds_.push_back({world, gameTime, 0.0, {}});
    }
    if (!(scene_ == GamePlay::instance.get())) {
        Rescan();
        CountUnits(false);  // the units a scene starts with were not hired in this run
    }

    // The balances first: the payment that opens a world is the old world's.
    if (money > money_) books().moneyEarned += money - money_;
    if (money < money_) books().moneySpent += money_ - money;
    if (gems > gems_) books().gemsEarned += gems - gems_;
    if (gems < gems_) books().gemsSpent += gems_ - gems;
    money_ = money;
    gems_ = gems;

    const bool worldChanged = world != world_;
    if (worldChanged) {
        if (world > worlds_.back().world) worlds_.push_back({world, gameTime, 0.0, {}});
        world_ = world;
    }
    worlds_.back().seconds = gameTime - worlds_.back().gameTime;
    if (worlds_.size() > 1) {
        WorldReached& before = worlds_[worlds_.size() - 2];
        before.seconds = worlds_.back().gameTime - before.gameTime;
    }
    // A fallen zombie stays dead for at least the 2 s it lies on the ground, so a look every few
    // frames misses none. The move to a new world ends every zombie of the old one: not kills.
    if (++observations_ % kZombieLookEvery == 0 || worldChanged) CountKills(!worldChanged);
    CountUnits(!worldChanged);

    const PlayerController* hero = PlayerController::instance.get();
    const bool heroDead = hero && hero->dead;
    if (heroDead && !heroWasDead_) ++books().deaths;
    heroWasDead_ = heroDead;
}

void RunReport::CountKills(bool counting) {
    for (size_t i = 0; i < enemies_.size(); ++i) {
        const Enemy* enemy = enemies_[i].get();
        const bool dead = !enemy || enemy->dead || !enemy->gameObject().activeInHierarchy();
        if (counting && dead && !wasDead_[i] && enemy && enemy->dead) ++books().kills;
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
            Crew& crew = books().crews[role];
            for (const Ref<GameObject>& unit : now) crew.hired += in(seen, unit) ? 0 : 1;
            for (const Ref<GameObject>& unit : seen) crew.fell += in(now, unit) ? 0 : 1;
        }
        seen.assign(now.begin(), now.end());
    }
    if (counting && game->buildings().size() > buildingsSeen_) {
        books().structures += static_cast<int>(game->buildings().size() - buildingsSeen_);
    }
    buildingsSeen_ = game->buildings().size();
}

nlohmann::ordered_json RunReport::ToJson(const Books& books) {
    const auto crew = [](const RunReport::Crew& c) {
        return nlohmann::ordered_json{{"hired", c.hired}, {"fell", c.fell}};
    };
    return nlohmann::ordered_json{{"kills", books.kills},
                                  {"deaths", books.deaths},
                                  {"moneyEarned", books.moneyEarned},
                                  {"moneySpent", books.moneySpent},
                                  {"gemsEarned", books.gemsEarned},
                                  {"gemsSpent", books.gemsSpent},
                                  {"miners", crew(books.crews[0])},
                                  {"builders", crew(books.crews[1])},
                                  {"soldiers", crew(books.crews[2])},
                                  {"structuresRaised", books.structures}};
}

namespace {

std::string BooksText(const RunReport::Books& b) {
    return fmt::format(
        "kills {}, deaths {}, money +{} -{}, gems +{} -{}, hired (fell): miners {} ({}), builders {} ({}), "
        "soldiers {} ({}), structures {}",
        b.kills, b.deaths, b.moneyEarned, b.moneySpent, b.gemsEarned, b.gemsSpent, b.crews[0].hired, b.crews[0].fell,
        b.crews[1].hired, b.crews[1].fell, b.crews[2].hired, b.crews[2].fell, b.structures);
}

}  // namespace

nlohmann::ordered_json RunReport::ToJson() const {
    nlohmann::ordered_json report;
    report["worldReached"] = worlds_.empty() ? 0 : worlds_.back().world;
    const nlohmann::ordered_json totals = ToJson(total());
    for (const auto& [key, value] : totals.items()) report[key] = value;
    auto worlds = nlohmann::ordered_json::array();
    for (const WorldReached& w : worlds_) {
        nlohmann::ordered_json entry{
            {"world", w.world}, {"t", Snapshot::Round(w.gameTime)}, {"seconds", Snapshot::Round(w.seconds)}};
        const nlohmann::ordered_json books = ToJson(w.books);
        for (const auto& [key, value] : books.items()) entry[key] = value;
        worlds.push_back(std::move(entry));
    }
    report["worlds"] = std::move(worlds);
    return nlohmann::ordered_json{{"report", std::move(report)}};
}

std::string RunReport::ToText() const {
    const Books sum = total();
    std::string text = fmt::format("world reached: {}\n", worlds_.empty() ? 0 : worlds_.back().world);
    text += fmt::format("kills: {}, deaths: {}\n", sum.kills, sum.deaths);
    text += fmt::format("money earned: {}, spent: {}\n", sum.moneyEarned, sum.moneySpent);
    text += fmt::format("gems earned: {}, spent: {}\n", sum.gemsEarned, sum.gemsSpent);
    text += fmt::format("miners hired: {}, fell: {}\n", sum.crews[0].hired, sum.crews[0].fell);
    text += fmt::format("builders hired: {}, fell: {}\n", sum.crews[1].hired, sum.crews[1].fell);
    text += fmt::format("soldiers hired: {}, fell: {}\n", sum.crews[2].hired, sum.crews[2].fell);
    text += fmt::format("structures raised: {}\n", sum.structures);
    for (const WorldReached& w : worlds_) {
        text += fmt::format("  world {} at {:.1f} s, {:.1f} s there: {}\n", w.world, w.gameTime, w.seconds,
                            BooksText(w.books));
    }
    text += "(balances read from the store after every frame: a rise is earned, a fall spent)";
    return text;
}
