#pragma once

#include <array>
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
/// change, so both sums are lower bounds when coins land while a pad takes payment.
class RunReport {
public:
    /// The units of one role: hired (an object new to the role's list) and fallen.
    struct Crew {
        int hired = 0;
        int fell = 0;
    };

    struct WorldReached {
        int world = 0;
        double gameTime = 0.0;
    };

    /// Reads the game's state after a frame at `gameTime` seconds. O(zombie pool) every few calls;
    /// every call also compares the unit lists with the last frame's, O(units²) on a handful of
    /// units, allocating nothing once the lists have had their largest size.
    void Observe(double gameTime);

    const std::vector<WorldReached>& worlds() const { return worlds_; }
    int kills() const { return kills_; }
    int deaths() const { return deaths_; }
    long moneyEarned() const { return moneyEarned_; }
    long moneySpent() const { return moneySpent_; }
    long gemsEarned() const { return gemsEarned_; }
    long gemsSpent() const { return gemsSpent_; }
    const Crew& miners() const { return crews_[0]; }
    const Crew& builders() const { return crews_[1]; }
    const Crew& soldiers() const { return crews_[2]; }
    int structuresRaised() const { return structures_; }

    /// The report as one JSON object {"report": {...}}.
    nlohmann::ordered_json ToJson() const;
    /// The report for people, several lines.
    std::string ToText() const;

private:
    static constexpr long kZombieLookEvery = 6;

    void Rescan();
    /// Notes which zombies fell since the last look; `counting` false only updates the flags.
    void CountKills(bool counting);
    /// Compares the game's unit lists and structure list with the last frame's.
    void CountUnits(bool counting);

    bool started_ = false;
    long observations_ = 0;
    Ref<GamePlay> scene_;              // the GamePlay whose scene the enemy list below belongs to
    std::vector<Ref<Enemy>> enemies_;  // the whole zombie pool of that scene
    std::vector<bool> wasDead_;
    bool heroWasDead_ = false;
    int world_ = 0;
    int money_ = 0;
    int gems_ = 0;
    std::vector<WorldReached> worlds_;
    int kills_ = 0;
    int deaths_ = 0;
    long moneyEarned_ = 0;
    long moneySpent_ = 0;
    long gemsEarned_ = 0;
    long gemsSpent_ = 0;
    // Last frame's miners, builders and soldiers lists, kept with their capacity between frames.
    std::array<std::vector<Ref<GameObject>>, 3> crewsSeen_;
    std::array<Crew, 3> crews_;
    size_t buildingsSeen_ = 0;
    int structures_ = 0;
};
