/*
 * Turns the state of a running game into one ordered JSON object, and that object into one line of
 * text. The capture reads the engine's clock and store, then the hero, game and spawner
 * singletons, through one helper for each part; keys appear in the order they are assigned. A
 * singleton that does not exist gives null or zero, so a snapshot can be taken with no hero or
 * game in place. Listing objects is a separate recursive walk over the scenes, made only when a
 * name prefix is given.
 */
#include "app/Snapshot.h"

#include <cmath>
#include <glm/glm.hpp>
#include <variant>

#include "frame/FrameState.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyController.h"
#include "game/player/PlayerController.h"
#include "game/shared/StoredKeys.h"
#include "game/ui/UIManager.h"
#include "game/world/GamePlay.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefStore.h"

namespace {

// Each axis is rounded by itself: (1.00004, -0.00001, 2) becomes [1.0, 0.0, 2.0].
nlohmann::ordered_json Vec(glm::vec3 v) {
    return nlohmann::ordered_json::array({Snapshot::Round(v.x), Snapshot::Round(v.y), Snapshot::Round(v.z)});
}

// Entries of a registry list that still exist and are in play.
int CountActive(const std::vector<Ref<GameObject>>& list) {
    int n = 0;
    for (const Ref<GameObject>& entry : list) {
        if (entry && entry->activeInHierarchy()) ++n;
    }
    return n;
}

// Stricter than `CountActive`: a zombie that has died but is still active in the scene does not
// count, nor does an object without an `Enemy`.
int CountLiveZombies(const std::vector<Ref<GameObject>>& zombies) {
    int n = 0;
    for (const Ref<GameObject>& entry : zombies) {
        if (!entry || !entry->activeInHierarchy()) continue;
        const Enemy* enemy = entry->GetComponent<Enemy>();
        if (enemy && !enemy->dead) ++n;
    }
    return n;
}

}  // namespace

double Snapshot::Round(double value) {
    // 1.23456 becomes 12345.6, then 12346, then 1.2346; halves go away from zero.
    const double rounded = std::round(value * 1e4) / 1e4;
    // -0.00003 rounds to -0.0, which compares equal to 0.0 and is swapped for the positive
    // literal.
    return rounded == 0.0 ? 0.0 : rounded;
}

// An indent of -1 selects the compact form, and line breaks inside strings are escaped, so the
// result stays on one line.
std::string Snapshot::Line(const nlohmann::ordered_json& snapshot) {
    // A stored text need not be UTF-8: written with replacement characters, never thrown.
    return snapshot.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json Snapshot::Capture(Engine& engine, std::string_view objectsPrefix) {
    const Clock& clock = engine.clock();
    nlohmann::ordered_json out;
    out["t"] = Round(clock.time());
    out["real"] = Round(clock.realtimeSinceStartup());
    out["frame"] = clock.frameCount();
    out["timeScale"] = Round(clock.timeScale());
    out["prefs"] = Prefs(engine);
    out["hero"] = Hero();
    out["counts"] = Counts();
    out["tutorial"] = engine.prefs().GetInt(StoredKeys::kTutorial, -1);
    out["panelActive"] = UIManager::panelActive;
    out["appFrame"] = Orvane::Playkit::FrameState::Capture();
    auto objects = nlohmann::ordered_json::array();
    // Tested here because every name starts with an empty prefix: without this the walk would list
    // the whole scene.
    if (!objectsPrefix.empty()) {
        engine.scenes().ForEachScene([&](Scene& scene) {
            for (int i = 0; i < scene.rootCount(); ++i) AddObjects(*scene.GetRoot(i), "", objectsPrefix, objects);
        });
    }
    // Set even when nothing was listed, so the key is there with an empty array.
    out["objects"] = std::move(objects);
    return out;
}

nlohmann::ordered_json Snapshot::Prefs(Engine& engine) {
    auto prefs = nlohmann::ordered_json::object();
    // The store gives each key once and in order: appended as they come, not looked up one by one
    // (an ordered object finds a key by walking its entries, which made a snapshot quadratic).
    auto& entries = prefs.get_ref<nlohmann::ordered_json::object_t&>();
    engine.prefs().ForEach([&entries](const std::string& key, const PrefValue& value) {
        if (const int* i = std::get_if<int>(&value)) {
            // `Container` is the vector under the ordered map. Its `emplace_back` skips the search
            // for an equal key, so uniqueness rests on the store.
            entries.Container::emplace_back(key, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            entries.Container::emplace_back(key, Round(*f));
        } else {
            // Takes whatever is neither int nor float; a further type in `PrefValue` needs its own
            // branch, or `std::get` throws here.
            entries.Container::emplace_back(key, std::get<std::string>(value));
        }
    });
    return prefs;
}

nlohmann::ordered_json Snapshot::Hero() {
    const PlayerController* hero = PlayerController::instance.get();
    if (!hero) return nullptr;
    nlohmann::ordered_json out;
    out["pos"] = Vec(hero->gameObject().position());
    out["health"] = hero->health;
    out["fullHealth"] = PlayerController::fullHealth;
    out["dead"] = hero->dead;
    // Both arms are spelled as JSON values because the conditional needs one common type; no
    // target gives null.
    out["target"] = hero->target ? nlohmann::ordered_json(hero->target->name()) : nlohmann::ordered_json(nullptr);
    return out;
}

nlohmann::ordered_json Snapshot::Counts() {
    nlohmann::ordered_json out;
    const GamePlay* game = GamePlay::instance.get();
    const EnemyController* spawner = EnemyController::instance.get();
    out["zombies"] = game ? CountLiveZombies(game->zombies) : 0;
    // The plain length of the list: unlike the counts around it, entries are not checked for being
    // present or active.
    out["pool"] = spawner ? spawner->deadZombies.size() : 0;
    out["miners"] = game ? CountActive(game->miners) : 0;
    out["builders"] = game ? CountActive(game->builders) : 0;
    out["soldiers"] = game ? CountActive(game->soldiers) : 0;
    out["followers"] = game ? CountActive(game->savedHostages) : 0;
    out["buildings"] = game ? CountActive(game->buildings()) : 0;
    out["groundMoney"] = GamePlay::CountOfGroundedMoneys;
    return out;
}

void Snapshot::AddObjects(const GameObject& object, const std::string& parentPath, std::string_view prefix,
                          nlohmann::ordered_json& out) {
    const std::string path = parentPath.empty() ? object.name() : parentPath + "/" + object.name();
    // Only the object's own name is matched, not its path. An object "Wall" under "Base" is found
    // by "Wa" and listed as "Base/Wall".
    if (object.name().starts_with(prefix)) {
        nlohmann::ordered_json entry;
        entry["name"] = object.name();
        entry["path"] = path;
        entry["active"] = object.activeInHierarchy();
        entry["pos"] = Vec(object.position());
        out.push_back(std::move(entry));
    }
    // Children are visited whether or not this object matched or is active, parents before their
    // children.
    for (int i = 0; i < object.childCount(); ++i) AddObjects(*object.GetChild(i), path, prefix, out);
}
