#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Object.h"

class Enemy;
class GamePlay;

/// The books of one headless run, kept by watching the game from outside after every frame (no
/// game class is changed for it): the world index in the store, the zombies' `dead` flags, the
/// hero's `dead` flag, and the "Money" and "Gem" balances in the store. A rise of a balance over
/// one frame counts as earned, a fall as spent; a frame that both earns and spends shows only its
/// net change, so both sums are lower bounds when coins land while a pad takes payment.
class RunReport {
public:
    struct WorldReached {
        int world = 0;
        double gameTime = 0.0;
    };

    /// Reads the game's state after a frame at `gameTime` seconds. O(zombie pool) every few calls,
    /// O(1) otherwise.
    void Observe(double gameTime);

    const std::vector<WorldReached>& worlds() const { return worlds_; }
    int kills() const { return kills_; }
    int deaths() const { return deaths_; }
    long moneyEarned() const { return moneyEarned_; }
    long moneySpent() const { return moneySpent_; }
    long gemsEarned() const { return gemsEarned_; }
    long gemsSpent() const { return gemsSpent_; }

    /// The report as one JSON object {"report": {...}}.
    nlohmann::ordered_json ToJson() const;
    /// The report for people, several lines.
    std::string ToText() const;

private:
    static constexpr long kZombieLookEvery = 6;

    void Rescan();
    /// Notes which zombies fell since the last look; `counting` false only updates the flags.
    void CountKills(bool counting);

    bool started_ = false;
    long observations_ = 0;
    Ref<GamePlay> scene_;             // the GamePlay whose scene the enemy list below belongs to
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
};
