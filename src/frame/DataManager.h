#pragma once

#include <string>
#include <string_view>

#include "frame/ADataManager.h"
#include "platform/ui/UiEvent.h"

namespace Orvane {

/// The game template's data: the level, the player's name and the chosen character.
class DataManager : public ADataManager {
public:
    static constexpr const char* PSEUDO = "PSEUDO";
    static constexpr const char* LEVEL = "LEVEL";
    static constexpr const char* NUMCHARACTER = "NUMCHARACTER";
    static constexpr int DEFAULT_LEVEL = 1;

    DataManager() : ADataManager("", 1) {}

    int GetLevel() const;
    /// Stores level + 1 and returns it.
    int NextLevel() const;
    /// Stores level − 1, never below the first level, and returns it.
    int PrevLevel() const;
    std::string GetPseudo() const;
    void SetPseudo(std::string_view pseudo) const;
    /// The chosen character, −1 for none.
    int GetNumCharacter() const;
    void SetNumCharacter(int num) const;
    void UnlockNumCharacter(int num) const;
    /// Character 0 is always unlocked (and stored so on every ask).
    bool IsUnlockNumCharacter(int num) const;

    /// Fired when the app quits and when it pauses; listeners persist what they keep in memory.
    UiEvent<>& onSave() { return onSave_; }

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    UiEvent<> onSave_;
};

}  // namespace Orvane
