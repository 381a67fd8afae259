#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Object.h"

class Enemy;
class GameObject;
class GamePlay;

/// The books of one headless run, kept by watching the game from outside after every frame (no
/// game class is changed for it): the world index in the store, the zombies' `dead` flags, the
/// hero's `dead` flag, the "Money" and "Gem" balances in the store, the game's lists of miners,
/// builders and soldiers, and its list of raised structures. A rise of a balance over one frame
/// counts as earned, a fall as spent; a frame that both earns and spends shows only its net
/// change, so both sums are lower bounds when coins land while a pad takes payment. The books are
/// kept per world: what happens in a frame goes to the world the frame began in, so the gems
/// that pay for a new world are spent in the old one.
class RunReport {
public:
    /// The units of one role: hired (an object new to the role's list) and fallen.
    struct Crew {
        int hired = 0;
        int fell = 0;
    };

    /// What happened while one world was the current one, or in the whole run.
    struct Books {
        int kills = 0;
        int deaths = 0;
        long moneyEarned = 0;
        long moneySpent = 0;
        long gemsEarned = 0;
        long gemsSpent = 0;
        /// Miners, builders, soldiers.
        std::array<Crew, 3> crews{};
        int structures = 0;

        Books& operator+=(const Books& other);
    };

    struct WorldReached {
        int world = 0;
        /// Game time when it became the current world (the run's start for the first).
        double gameTime = 0.0;
        /// Game time it stayed the current world: until the next world, or the last observation.
        double seconds = 0.0;
        Books books;
    };

    /// Reads the game's state after a frame at `gameTime` seconds. O(zombie pool) every few calls;
    /// every call also compares the unit lists with the last frame's, O(units²) on a handful of
    /// units, allocating nothing once the lists have had their largest size.
    void Observe(double gameTime);

    /// The worlds in the order they were reached, each with its books.
    const std::vector<WorldReached>& worlds() const { return worlds_; }
    /// The books of the whole run: the sum over the worlds.
    Books total() const;
    int kills() const { return total().kills; }
    int deaths() const { return total().deaths; }
    long moneyEarned() const { return total().moneyEarned; }
    long moneySpent() const { return total().moneySpent; }
    long gemsEarned() const { return total().gemsEarned; }
    long gemsSpent() const { return total().gemsSpent; }
    Crew miners() const { return total().crews[0]; }
    Crew builders() const { return total().crews[1]; }
    Crew soldiers() const { return total().crews[2]; }
    int structuresRaised() const { return total().structures; }

    /// The report as one JSON object {"report": {...}}: the run's totals and, under "worlds", the
    /// books of each world.
    nlohmann::ordered_json ToJson() const;
    /// One set of books as a JSON object (kills, deaths, money, gems, crews, structures).
    static nlohmann::ordered_json ToJson(const Books& books);
    /// The report for people, several lines: the totals, then one line per world.
    std::string ToText() const;

private:
    static constexpr long kZombieLookEvery = 6;

    void Rescan();
    /// Notes which zombies fell since the last look; `counting` false only updates the flags.
    void CountKills(bool counting);
    /// Compares the game's unit lists and structure list with the last frame's.
    void CountUnits(bool counting);
    Books& books() { return worlds_.back().books; }

    bool started_ = false;
    long observations_ = 0;
    Ref<GamePlay> scene_;              // the GamePlay whose scene the enemy list below belongs to
    std::vector<Ref<Enemy>> enemies_;  // the whole zombie pool of that scene
    std::vector<bool> wasDead_;
    bool heroWasDead_ = false;
    int world_ = 0;
    int money_ = 0;
    int gems_ = 0;
    // The store's world, money and gems as last read, and its stamp then (0: never read).
    struct Stored {
        int world = 0;
        int money = 0;
        int gems = 0;
    };
    Stored stored_;
    uint64_t prefsSeen_ = 0;
    std::vector<WorldReached> worlds_;
    // Last frame's miners, builders and soldiers lists, kept with their capacity between frames.
    std::array<std::vector<Ref<GameObject>>, 3> crewsSeen_;
    size_t buildingsSeen_ = 0;
};
