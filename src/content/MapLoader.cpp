/*
 * Turns a JSON map document into a checked MapData, or into one message naming the first thing
 * wrong with it. Load parses a file and hands the tree to FromJson, which reads the top-level
 * settings, then the worlds in order, and last weighs the size of the whole scene. Reader objects
 * wrap the JSON objects met on the way and write into one error string owned by FromJson, and a
 * false return carries the failure up through the Read functions. Bounds must be read before the
 * worlds, and the worlds from first to last, because the ground of a world starts at the fence of
 * the one before it.
 */
#include "content/MapLoader.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "game/shared/WeaponTable.h"
#include "platform/resources/Json.h"

namespace {

using nlohmann::json;

// What the rules of the game demand of the content, beyond its shape.
constexpr int kMinStructures = 10;                  // builders with nothing to mend pick one of the first ten
// Places are counted from 0, so place 5 exists only in a list of six.
constexpr int kMinZombiePlaces = 6;                 // the tutorial places hostages at zombie places 3 and 5
constexpr int kMinHostages = 20;                    // the hostage spawner cycles twenty of them
constexpr int kMoneyPileCoins = 120;                // claiming a money pile counts 120 coins onto the ground
constexpr float kPoolSeconds = 2.0f;                // a bullet is back in its pool at most 2 s after its shot
// Over kPoolSeconds this makes 2 x 2 = 4 bullets the smallest soldier pool a map may ask for.
constexpr float kSoldierShotsPerSecond = 2.0f;      // a soldier fires every 0.5 s
// Likewise 10 x 2 = 20 bullets is the smallest machine-gun pool.
constexpr float kMachineGunShotsPerSecond = 10.0f;  // a machine gun fires every 0.1 s
// Flights in the air at once: a gem hand-over every 0.05 s lasting 0.6 s; a payment every 0.13 s
// lasting 0.7 s.
constexpr int kMinCrystals = 13;
constexpr int kMinCoins = 6;

// The limits of the format: every number and count is checked against them where it is read, so
// that no map can make the game build without end, overflow a count or leave the physics' range.
constexpr double kMaxCoordinate = 10'000.0;  // any length or position, in units
constexpr int kMaxHostages = 200;
constexpr int kMaxZombies = 10'000;  // the crowd pass keeps a step of ten thousand within a 60 Hz frame
constexpr int kMaxPool = 1'000;      // bullets or pickups of one pool
// Holding each side to 100 keeps columns x rows x layers at or below 1 000 000, which fits an int,
// so the product can be computed first and then compared with kMaxStackSlots.
constexpr int kMaxStackSide = 100;
constexpr int kMaxStackSlots = 1'000;
constexpr int kMaxGemPile = 1'000;
// Stays below 2 147 483 647, the largest 32-bit int, so an accepted price fits its field.
constexpr int kMaxPrice = 1'000'000'000;
constexpr size_t kMaxWorlds = 64;
// The default limit of Reader::Array; the list of worlds passes its own, smaller one.
constexpr size_t kMaxListLength = 1'000;  // structures, mines, zombie places, piles, pads, colours
// Everything a map makes the scene hold, counted one for each thing it creates (a wall, a gem of a
// pile, a stack slot, a pooled zombie, bullet or pickup). Each within its own limit, they could
// still add up to gigabytes (a thousand piles of a thousand gems in each of 64 worlds); a scene
// thing costs about a kilobyte, so this keeps a map's scene within about 200 MiB. The default map
// holds about 1 800, the horde map about 4 700.
constexpr size_t kMaxSceneThings = 200'000;
// What every world holds beside its lists: base, collect place, the hiring, shop, decoy-mine and
// next-world pads, with their labels.
constexpr size_t kThingsPerWorld = 24;

// Takes a double so that the test comes before narrowing: 1e300 is still an ordinary double here
// but does not fit a float. The limit itself is accepted, on both sides of zero.
bool InRange(double number) { return std::isfinite(number) && std::abs(number) <= kMaxCoordinate; }

// Expects a map whose counts have already passed Reader::Int. A negative count would turn into a
// huge size_t in these casts.
size_t SceneThings(const MapData& map) {
    size_t things = static_cast<size_t>(map.hostages) + static_cast<size_t>(map.zombies) +
                    static_cast<size_t>(map.heroBullets) + static_cast<size_t>(map.soldierBullets) +
                    static_cast<size_t>(map.machineGunBullets) + static_cast<size_t>(map.crystalPool) +
                    static_cast<size_t>(map.coinPool);
    for (const MapData::World& world : map.worlds) {
        things += kThingsPerWorld + world.structures.size() + world.mines.size() + world.zombiePlaces.size() +
                  world.towerPads.size() + static_cast<size_t>(world.gemStack.slotCount());
        // The pile counts as one thing and each pickup in it as another, so a money pile of 120
        // coins adds 121.
        for (const MapData::RewardPile& pile : world.rewardPiles) things += 1 + static_cast<size_t>(pile.count);
    }
    return things;
}

// Rounds up, because a fraction of a bullet still needs a whole one: 3.3 shots per second over 2 s
// is 6.6, so 7.
int PoolNeed(float shotsPerSecond) { return static_cast<int>(std::ceil(shotsPerSecond * kPoolSeconds)); }

std::string Format(glm::vec2 point) { return fmt::format("[{}, {}]", point.x, point.y); }

// Reads the fields of one JSON object and keeps the first problem found, worded from the point of
// view of that object ("world 3 has no base", "world 3: mine 1 must be [x, z]").
class Reader {
public:
    // Keeps references to the object and the error string, so both must outlive the Reader. The
    // object may turn out to be something else, such as a list entry that is a number; Has then
    // answers false and the field is reported as missing.
    Reader(const json& object, std::string context, std::string& error)
        : object_(object), context_(std::move(context)), error_(error) {}

    const std::string& context() const { return context_; }
    bool ok() const { return error_.empty(); }

    // Later problems are dropped, since they may only follow from the first. The text is glued
    // straight to the context, so it must bring its own leading space or colon. The result is
    // false so that a caller can write "return Fail(...)".
    bool Fail(const std::string& problem) {
        if (error_.empty()) error_ = context_ + problem;
        return false;
    }

    // A key whose value is null counts as present: an optional field written as null is then read
    // and refused for its type, not skipped.
    bool Has(const char* key) const { return object_.is_object() && object_.contains(key); }

    // The value of `key`, or nullptr after recording that it is missing.
    const json* Field(const char* key, const char* what) {
        if (!Has(key)) {
            Fail(fmt::format(" has no {}", what));
            return nullptr;
        }
        // Points into the document itself, so the pointer is good only as long as the document
        // lives.
        return &object_.at(key);
    }

    // Like the other readers of single values, writes `out` only on success; an optional field
    // that is absent or refused leaves the default in place.
    bool Number(const char* key, const char* what, float& out) {
        const json* value = Field(key, what);
        if (!value) return false;
        if (!value->is_number()) return Fail(fmt::format(": {} must be a number", what));
        if (!InRange(value->get<double>())) return OutOfRange(what);
        out = value->get<float>();
        return true;
    }

    // Both limits are inclusive. Callers rely on them to keep later arithmetic within an int, so
    // widening a maximum means checking the sums and products made from that field.
    bool Int(const char* key, const char* what, int minimum, int maximum, int& out) {
        const json* value = Field(key, what);
        if (!value) return false;
        // A number written with a decimal point, such as 5.0, is held as floating point by the
        // JSON library and is refused here.
        if (!value->is_number_integer()) return Fail(fmt::format(": {} must be a whole number", what));
        // An unsigned number above the largest signed one would read as negative.
        const bool huge = value->is_number_unsigned() && value->get<unsigned long long>() > 1ULL << 62;
        // The 0 is only a placeholder that avoids the conversion; `huge` already forces the error
        // below, and dump() puts the number as the document gave it into the message.
        const long long number = huge ? 0 : value->get<long long>();
        if (huge || number > maximum)
            return Fail(fmt::format(": {} is {}; the most is {}", what, value->dump(), maximum));
        if (number < minimum) return Fail(fmt::format(": {} is {}, it must be at least {}", what, number, minimum));
        out = static_cast<int>(number);
        return true;
    }

    bool Text(const char* key, const char* what, std::string& out) {
        const json* value = Field(key, what);
        if (!value) return false;
        // The type test must come first: get_ref throws when the value is not a string.
        if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
            return Fail(fmt::format(": {} must be a non-empty text", what));
        }
        out = value->get<std::string>();
        return true;
    }

    bool Vec2(const char* key, const char* what, glm::vec2& out) {
        const json* value = Field(key, what);
        return value && Point(*value, what, out);
    }

    bool Vec3(const char* key, const char* what, glm::vec3& out) {
        const json* value = Field(key, what);
        if (!value) return false;
        if (!IsNumbers(*value, 3)) return Fail(fmt::format(": {} must be [x, y, z]", what));
        if (!AllInRange(*value)) return OutOfRange(what);
        out = {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
        return true;
    }

    // Works on a value, not a key, so that Vec2 and the entries of a point list share one rule.
    // The second number is a z on the ground, though it lands in the y of the glm::vec2.
    bool Point(const json& value, const std::string& what, glm::vec2& out) {
        if (!IsNumbers(value, 2)) return Fail(fmt::format(": {} must be [x, z]", what));
        if (!AllInRange(value)) return OutOfRange(what);
        out = {value[0].get<float>(), value[1].get<float>()};
        return true;
    }

    // The array under `key`, or nullptr after recording why not.
    const json* Array(const char* key, const char* what, size_t maxLength = kMaxListLength) {
        const json* value = Field(key, what);
        if (value && !value->is_array()) {
            Fail(fmt::format(": {} must be a list", what));
            return nullptr;
        }
        if (value && value->size() > maxLength) {
            Fail(fmt::format(" has {} {}; the most is {}", value->size(), what, maxLength));
            return nullptr;
        }
        return value;
    }

    // The object under `key`, or nullptr after recording why not.
    const json* Object(const char* key, const char* what) {
        const json* value = Field(key, what);
        if (value && !value->is_object()) {
            Fail(fmt::format(": {} must be an object", what));
            return nullptr;
        }
        return value;
    }

private:
    // Must pass before the entries are indexed or converted: it settles that the value is an array
    // of exactly `count` finite numbers.
    static bool IsNumbers(const json& value, size_t count) {
        if (!value.is_array() || value.size() != count) return false;
        for (const json& number : value) {
            if (!number.is_number() || !std::isfinite(number.get<double>())) return false;
        }
        return true;
    }

    // Relies on IsNumbers having passed, because get<double>() throws on an entry that is not a
    // number or boolean.
    static bool AllInRange(const json& numbers) {
        return std::all_of(numbers.begin(), numbers.end(), [](const json& n) { return InRange(n.get<double>()); });
    }

    bool OutOfRange(const std::string& what) {
        return Fail(fmt::format(": {} must lie within {} units of 0", what, kMaxCoordinate));
    }

    const json& object_;
    std::string context_;
    std::string& error_;
};

// Works in two passes. The first reads the pieces one by one; the second needs the complete list,
// since a gate leaf is judged by its neighbour and a name by the names before it.
bool ReadStructures(Reader& world, const json& list, MapData::World& out, std::string& error) {
    for (size_t i = 0; i < list.size(); ++i) {
        Reader piece(list[i], fmt::format("{}: structure {}", world.context(), i), error);
        if (!list[i].is_object()) return piece.Fail(" must be an object");
        MapData::Structure structure;
        if (!piece.Text("name", "name", structure.name) || !piece.Vec2("pos", "position", structure.position) ||
            !piece.Vec3("size", "size", structure.size)) {
            return false;
        }
        // Each side has to be above zero; a flat piece with one side of 0 is refused as well.
        if (structure.size.x <= 0.0f || structure.size.y <= 0.0f || structure.size.z <= 0.0f) {
            return piece.Fail(": size must be positive");
        }
        if (piece.Has("yaw") && !piece.Number("yaw", "yaw", structure.yaw)) return false;
        out.structures.push_back(std::move(structure));
    }
    const auto& structures = out.structures;
    if (static_cast<int>(structures.size()) < kMinStructures) {
        return world.Fail(
            fmt::format(" has {} structures; builders need at least {}", structures.size(), kMinStructures));
    }
    // Lives for one call, so names must differ within a world but may come back in another world.
    std::set<std::string> names;
    for (size_t i = 0; i < structures.size(); ++i) {
        const std::string& name = structures[i].name;
        if (!names.insert(name).second) {
            return world.Fail(fmt::format(": two structures are named \"{}\"", name));
        }
        if (!structures[i].isGateLeaf()) continue;
        // A gate leaf's visible copy is its child and takes the leaf's own scale and turn a second
        // time: only a leaf one unit long, turned 0 or 180 degrees, looks the same twice.
        const float turn = std::fmod(std::abs(structures[i].yaw), 180.0f);
        if (structures[i].size.x != 1.0f || turn != 0.0f) {
            return world.Fail(fmt::format(": gate leaf \"{}\" must be 1 unit long and turned 0 or 180 degrees", name));
        }
        // An even place looks to the next piece, an odd one to the piece before, which exists
        // because an odd index is at least 1. Leaves at 4 and 5 are a pair; leaves at 5 and 6 are
        // not, and the one at 5 fails first if 4 is a wall. Inserting a single wall ahead of a
        // pair therefore breaks it.
        const bool opensPair = i % 2 == 0;
        const bool partnered =
            opensPair ? i + 1 < structures.size() && structures[i + 1].isGateLeaf() : structures[i - 1].isGateLeaf();
        if (!partnered) {
            return world.Fail(
                fmt::format(": gate leaf \"{}\" (structure {}) has no partner; gate leaves come in "
                            "pairs, the first at an even place",
                            name, i));
        }
    }
    return true;
}

// `what` names the list as a plural and `each` a single entry, which is reported with its index
// from 0. Points are appended and the minimum is compared with the size of `out`, so `out` should
// start empty.
bool ReadPoints(Reader& reader, const char* key, const char* what, const char* each, int minimum,
                std::vector<glm::vec2>& out) {
    const json* list = reader.Array(key, what);
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        glm::vec2 point;
        if (!reader.Point((*list)[i], fmt::format("{} {}", each, i), point)) return false;
        out.push_back(point);
    }
    if (static_cast<int>(out.size()) < minimum) {
        return reader.Fail(fmt::format(" has {} {}; it needs at least {}", out.size(), what, minimum));
    }
    return true;
}

bool ReadGemStack(Reader& world, MapData::GemStack& out, std::string& error) {
    const json* stack = world.Object("gemStack", "gem stack");
    if (!stack) return false;
    Reader reader(*stack, world.context() + ": gem stack", error);
    // The order of this chain matters: the three sides are limited before slotCount() multiplies
    // them. A stack of 20 x 10 x 6 passes each side limit but has 1 200 slots and is refused.
    return reader.Vec2("pos", "position", out.position) &&
           reader.Int("columns", "columns", 1, kMaxStackSide, out.columns) &&
           reader.Int("rows", "rows", 1, kMaxStackSide, out.rows) &&
           reader.Int("layers", "layers", 1, kMaxStackSide, out.layers) &&
           (out.slotCount() <= kMaxStackSlots ||
            reader.Fail(fmt::format(" has {} slots; the most is {}", out.slotCount(), kMaxStackSlots))) &&
           reader.Number("spacing", "spacing", out.spacing) &&
           (out.spacing > 0.0f || reader.Fail(": spacing must be positive"));
}

bool ReadHiring(Reader& world, MapData::World& out, std::string& error) {
    const json* hiring = world.Object("hiring", "hiring pads");
    if (!hiring) return false;
    // Reuses the context of the world without naming the "hiring" object, so a missing pad reads
    // "world 1 has no miner pad".
    Reader reader(*hiring, world.context(), error);
    return reader.Vec2("miner", "miner pad", out.minerPad) && reader.Vec2("builder", "builder pad", out.builderPad) &&
           reader.Vec2("soldier", "soldier pad", out.soldierPad);
}

// The block is optional, and so is each pad in it. A pad left out keeps its std::optional empty,
// which is how the rest of the program can tell that the world lacks it.
bool ReadShops(Reader& world, MapData::World& out, std::string& error) {
    if (!world.Has("shops")) return true;
    const json* shops = world.Object("shops", "shop pads");
    if (!shops) return false;
    Reader reader(*shops, world.context(), error);
    glm::vec2 point;
    if (reader.Has("playerUpgrade")) {
        if (!reader.Vec2("playerUpgrade", "hero-upgrade pad", point)) return false;
        out.playerUpgradePad = point;
    }
    if (reader.Has("weaponUpgrade")) {
        if (!reader.Vec2("weaponUpgrade", "weapon-upgrade pad", point)) return false;
        out.weaponUpgradePad = point;
    }
    return true;
}

// Matches the two words exactly, capitals included; anything else is an error and does not fall
// back to money.
bool ReadCurrency(Reader& reader, bool& gems) {
    std::string currency;
    if (!reader.Text("currency", "currency", currency)) return false;
    if (currency != "money" && currency != "gem") return reader.Fail(": currency must be \"money\" or \"gem\"");
    gems = currency == "gem";
    return true;
}

bool ReadRewardPiles(Reader& world, MapData::World& out, std::string& error) {
    if (!world.Has("rewardPiles")) return true;
    const json* list = world.Array("rewardPiles", "reward piles");
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        Reader reader((*list)[i], fmt::format("{}: reward pile {}", world.context(), i), error);
        MapData::RewardPile pile;
        std::string kind;
        if (!reader.Vec2("pos", "position", pile.position) || !reader.Text("kind", "kind", kind) ||
            !reader.Int("count", "count", 1, kMaxGemPile, pile.count)) {
            return false;
        }
        if (kind != "money" && kind != "gem") return reader.Fail(": kind must be \"money\" or \"gem\"");
        pile.money = kind == "money";
        // Int above allows 1 to 1 000 for both kinds, but for money only the exact 120 passes. The
        // count is still spelled out in the map, and a gem pile uses the full range.
        if (pile.money && pile.count != kMoneyPileCoins) {
            return reader.Fail(fmt::format(" holds {} coins; a money pile holds {}", pile.count, kMoneyPileCoins));
        }
        out.rewardPiles.push_back(pile);
    }
    return true;
}

// `towerNames` belongs to the caller and is handed along from world to world, because save keys
// must differ across the whole map. A price of 0 is allowed.
bool ReadTowerPads(Reader& world, MapData::World& out, std::set<std::string>& towerNames, std::string& error) {
    if (!world.Has("towerPads")) return true;
    const json* list = world.Array("towerPads", "tower pads");
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        Reader reader((*list)[i], fmt::format("{}: tower pad {}", world.context(), i), error);
        MapData::TowerPad pad;
        if (!reader.Text("name", "name", pad.name) || !reader.Vec2("pos", "position", pad.position) ||
            !reader.Int("price", "price", 0, kMaxPrice, pad.price) || !ReadCurrency(reader, pad.gems)) {
            return false;
        }
        // The name is the pad's save key: keeping it apart from every other key of the store.
        if (!pad.name.starts_with("Tower")) return reader.Fail(": name must begin with \"Tower\"");
        if (!towerNames.insert(pad.name).second) {
            return reader.Fail(fmt::format(": the name \"{}\" is already used by another tower pad", pad.name));
        }
        out.towerPads.push_back(std::move(pad));
    }
    return true;
}

// The pad is required in every world but the last and forbidden there, so adding a world at the
// end of a map also means giving the former last one a pad. Unlike a tower, it must cost at least
// 1.
bool ReadNextWorld(Reader& world, bool last, MapData::World& out, std::string& error) {
    if (last) {
        if (world.Has("nextWorld")) return world.Fail(" is the last world and cannot open a next one");
        return true;
    }
    const json* next = world.Object("nextWorld", "pad to the next world");
    if (!next) return false;
    Reader reader(*next, world.context() + ": the pad to the next world", error);
    MapData::NextWorld pad;
    if (!reader.Vec2("pad", "position", pad.pad) || !reader.Int("price", "price", 1, kMaxPrice, pad.price) ||
        !reader.Number("gateX", "gate position", pad.gateX)) {
        return false;
    }
    out.nextWorld = pad;
    return true;
}

// Everything of a world must stand on its own stretch of ground, in front of the fog.
bool CheckInside(Reader& world, const MapData& map, size_t index) {
    // Reads the world from the map, so it must already have been appended at `index`.
    const MapData::World& w = map.worlds[index];
    const float front = map.bounds.fence;
    // The rear edge in this world's own coordinates is the fence of the world before. With bases
    // at z 0 and 40 and a fence of 17 it is 0 + 17 - 40 = -23, so points between -23 and 17 are
    // inside. The first world has no neighbour and uses bounds.back.
    const float back = index == 0 ? -map.bounds.back : map.worlds[index - 1].base.z + front - w.base.z;
    auto inside = [&](glm::vec2 point, const std::string& what) {
        // The comparisons are strict: a point exactly on an edge or on the fence is outside. Only
        // the centre is tested, not the extent of a wall or a stack.
        if (std::abs(point.x) < map.bounds.halfWidth && point.y > back && point.y < front) return true;
        return world.Fail(fmt::format(": {} at {} lies outside the world", what, Format(point)));
    };
    auto all = [&](const std::vector<glm::vec2>& points, const char* what) {
        for (size_t i = 0; i < points.size(); ++i) {
            if (!inside(points[i], fmt::format("{} {}", what, i))) return false;
        }
        return true;
    };
    for (const auto& structure : w.structures) {
        if (!inside(structure.position, fmt::format("structure \"{}\"", structure.name))) return false;
    }
    bool ok = all(w.mines, "mine") && all(w.zombiePlaces, "zombie place") &&
              inside(w.collectPlace, "the collect place") && inside(w.gemStack.position, "the gem stack") &&
              inside(w.minerPad, "the miner pad") && inside(w.builderPad, "the builder pad") &&
              inside(w.soldierPad, "the soldier pad");
    // Each step runs only while `ok` holds, which also ensures that an optional pad is read only
    // when it is present.
    if (ok && w.playerUpgradePad) ok = inside(*w.playerUpgradePad, "the hero-upgrade pad");
    if (ok && w.weaponUpgradePad) ok = inside(*w.weaponUpgradePad, "the weapon-upgrade pad");
    if (ok && w.decoyMinePad) ok = inside(*w.decoyMinePad, "the decoy-mine pad");
    for (size_t i = 0; ok && i < w.rewardPiles.size(); ++i) {
        ok = inside(w.rewardPiles[i].position, fmt::format("reward pile {}", i));
    }
    for (const auto& pad : w.towerPads) ok = ok && inside(pad.position, fmt::format("tower pad \"{}\"", pad.name));
    if (ok && w.nextWorld) {
        // The gate stands in the fence line, which the strict test would refuse, so its x is tried
        // half a unit in front: at z 16.5 for a fence at 17.
        ok = inside(w.nextWorld->pad, "the pad to the next world") &&
             inside({w.nextWorld->gateX, front - 0.5f}, "the gate to the next world");
    }
    return ok;
}

bool ReadWorld(const json& value, size_t index, bool last, MapData& map, std::set<std::string>& towerNames,
               std::string& error) {
    Reader world(value, fmt::format("world {}", index), error);
    if (!value.is_object()) return world.Fail(" must be an object");
    MapData::World w;
    if (!world.Vec3("base", "base", w.base)) return false;
    // The base must be strictly past the previous fence: with a base at 0 and a fence of 17, a
    // base at z 17 is refused and 18 passes. This keeps the rear edge computed in CheckInside
    // below zero, so the base lies on its own ground.
    if (index > 0 && w.base.z <= map.worlds[index - 1].base.z + map.bounds.fence) {
        return world.Fail(fmt::format(": base must lie beyond the fence of world {}", index - 1));
    }
    const json* structures = world.Array("structures", "structures");
    if (!structures || !ReadStructures(world, *structures, w, error)) return false;
    if (!ReadPoints(world, "mines", "gem mines", "mine", 1, w.mines)) return false;
    if (!world.Vec2("collectPlace", "collect place", w.collectPlace)) return false;
    if (!ReadGemStack(world, w.gemStack, error)) return false;
    if (!ReadPoints(world, "zombiePlaces", "zombie places", "zombie place", kMinZombiePlaces, w.zombiePlaces)) {
        return false;
    }
    if (!ReadHiring(world, w, error) || !ReadShops(world, w, error) || !ReadRewardPiles(world, w, error)) return false;
    if (world.Has("decoyMinePad")) {
        glm::vec2 pad;
        if (!world.Vec2("decoyMinePad", "decoy-mine pad", pad)) return false;
        w.decoyMinePad = pad;
    }
    if (!ReadTowerPads(world, w, towerNames, error) || !ReadNextWorld(world, last, w, error)) return false;
    // Appended before the check because CheckInside looks up this world and the one before it by
    // index. `w` is moved from here and must not be used afterwards. If the check fails the world
    // stays in `map`, but FromJson then returns only the error.
    map.worlds.push_back(std::move(w));
    return CheckInside(world, map, index);
}

// All five pool sizes are required; the defaults in MapData do not stand in for a missing one.
bool ReadPools(Reader& top, MapData& map, std::string& error) {
    const json* bullets = top.Object("bulletPools", "bullet pools");
    if (!bullets) return false;
    // Each pool must last the 2 s a bullet may fly at its shooter's fastest rate of fire.
    Reader pools(*bullets, "the map", error);
    // The hero's minimum follows the weapon table, so a faster weapon added there can make an
    // existing map fail to load until its pool grows.
    if (!pools.Int("hero", "bulletPools.hero", PoolNeed(WeaponTable::MaxBulletsPerSecond()), kMaxPool,
                   map.heroBullets) ||
        !pools.Int("soldier", "bulletPools.soldier", PoolNeed(kSoldierShotsPerSecond), kMaxPool, map.soldierBullets) ||
        !pools.Int("machineGun", "bulletPools.machineGun", PoolNeed(kMachineGunShotsPerSecond), kMaxPool,
                   map.machineGunBullets)) {
        return false;
    }
    const json* pickups = top.Object("pickupPools", "pickup pools");
    if (!pickups) return false;
    Reader flights(*pickups, "the map", error);
    return flights.Int("crystals", "pickupPools.crystals", kMinCrystals, kMaxPool, map.crystalPool) &&
           flights.Int("coins", "pickupPools.coins", kMinCoins, kMaxPool, map.coinPool);
}

// Three numbers get an alpha of 1, so [1, 0.5, 0] becomes (1, 0.5, 0, 1). Colours past the fifth
// are kept.
bool ReadPalette(Reader& top, MapData& map) {
    const json* palette = top.Array("palette", "palette");
    if (!palette) return false;
    for (size_t i = 0; i < palette->size(); ++i) {
        const json& colour = (*palette)[i];
        bool ok = colour.is_array() && (colour.size() == 3 || colour.size() == 4);
        for (size_t c = 0; ok && c < colour.size(); ++c) {
            // The type is tested first, as get<double>() throws on a text. `ok` in the loop
            // condition ends the loop at the first bad channel.
            ok = colour[c].is_number() && colour[c].get<double>() >= 0.0 && colour[c].get<double>() <= 1.0;
        }
        if (!ok) return top.Fail(fmt::format(": palette colour {} must be [r, g, b] or [r, g, b, a] in 0..1", i));
        const float alpha = colour.size() == 4 ? colour[3].get<float>() : 1.0f;
        map.palette.emplace_back(colour[0].get<float>(), colour[1].get<float>(), colour[2].get<float>(), alpha);
    }
    // The five roles are fixed by index, 0 to 4, so a shorter palette would leave one without a
    // colour.
    if (map.palette.size() < 5) {
        return top.Fail(fmt::format(": the palette has {} colours; it needs 5", map.palette.size()));
    }
    return true;
}

// The optional wave settings: `size` zombies per wave, `wait` seconds between waves.
bool ReadWaves(Reader& top, MapData& map, std::string& error) {
    if (!top.Has("waves")) return true;
    const json* waves = top.Object("waves", "waves");
    if (!waves) return false;
    Reader wave(*waves, "the map", error);
    if (wave.Has("size")) {
        int size = 0;
        if (!wave.Int("size", "waves.size", 1, kMaxZombies, size)) return false;
        map.waveSize = size;
    }
    if (wave.Has("wait")) {
        float wait = 0.0f;
        if (!wave.Number("wait", "waves.wait", wait)) return false;
        if (!(wait > 0.0f)) return wave.Fail(": waves.wait must be positive");
        map.waveWait = wait;
    }
    return true;
}

}  // namespace

// A parse failure passes on the parser's own message unchanged. `parsed` stays alive through the
// call, which the Readers need because they refer into its tree.
MapLoader::Result MapLoader::Load(const std::filesystem::path& path) {
    const Json::Result parsed = Json::ParseFile(path);
    if (!parsed) return {std::nullopt, parsed.error};
    return FromJson(parsed.value, path.string());
}

MapLoader::Result MapLoader::FromJson(const nlohmann::json& document, const std::string& source) {
    std::string error;
    MapData map;
    map.source = source;
    Reader top(document, "the map", error);
    // Captures by reference, so the message is built from whatever `error` holds at the moment of
    // the call. Something must have called Fail before it.
    auto failed = [&] { return Result{std::nullopt, source + ": " + error}; };
    if (!document.is_object()) {
        top.Fail(" is not a JSON object");
        return failed();
    }
    int format = 0;
    // The maximum is left wide open so that a format 2 map gets the message about formats below
    // and not one about a limit. This comes ahead of the other fields, whose layout depends on the
    // format.
    if (!top.Int("format", "format", 1, std::numeric_limits<int>::max(), format)) return failed();
    if (format != 1) {
        top.Fail(fmt::format(" has format {}; this game reads format 1", format));
        return failed();
    }
    const json* bounds = top.Object("bounds", "bounds");
    if (!bounds) return failed();
    Reader edges(*bounds, "the map", error);
    if (!edges.Number("halfWidth", "bounds.halfWidth", map.bounds.halfWidth) ||
        !edges.Number("back", "bounds.back", map.bounds.back) ||
        !edges.Number("fence", "bounds.fence", map.bounds.fence)) {
        return failed();
    }
    // CheckInside builds on these signs: with a positive fence and back, the first world has
    // ground on both sides of its base.
    if (map.bounds.halfWidth <= 0.0f || map.bounds.back <= 0.0f || map.bounds.fence <= 0.0f) {
        edges.Fail(": bounds.halfWidth, bounds.back and bounds.fence must be positive");
        return failed();
    }
    if (!top.Int("hostages", "hostage count", kMinHostages, kMaxHostages, map.hostages) ||
        !top.Int("zombies", "zombie count", 1, kMaxZombies, map.zombies) || !ReadPools(top, map, error) ||
        !ReadPalette(top, map)) {
        return failed();
    }
    if (!ReadWaves(top, map, error)) return failed();
    const json* camera = top.Object("camera", "camera");
    if (!camera) return failed();
    if (Reader view(*camera, "the camera", error); !view.Vec3("offset", "offset", map.cameraOffset)) return failed();

    const json* worlds = top.Array("worlds", "worlds", kMaxWorlds);
    if (!worlds) return failed();
    if (worlds->empty()) {
        top.Fail(" has no worlds");
        return failed();
    }
    // Declared outside the loop so that it gathers the tower names of all worlds.
    std::set<std::string> towerNames;
    for (size_t i = 0; i < worlds->size(); ++i) {
        // `last` is true for the final index only; in a map with one world that is world 0, which
        // then may not have a pad to a next world.
        if (!ReadWorld((*worlds)[i], i, i + 1 == worlds->size(), map, towerNames, error)) return failed();
    }
    // Only now are all counts known and checked. A single world with 200 piles of 1 000 gems
    // breaks no limit of its own, yet adds 200 x 1 001 = 200 200 things and is refused here.
    if (const size_t things = SceneThings(map); things > kMaxSceneThings) {
        top.Fail(
            fmt::format(" makes the scene hold {} things (walls, gems of piles, stack slots, pooled zombies, "
                        "bullets and pickups); the most is {}",
                        things, kMaxSceneThings));
        return failed();
    }
    // Success is a filled map with an empty error; each failure above returns no map and a text
    // that begins with the source.
    return {std::move(map), {}};
}
