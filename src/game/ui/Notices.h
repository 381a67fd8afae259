#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/StaticReset.h"

class GameObject;
class Text;

/// What the player is told as it happens: a banner under the counters for the moments that
/// change play (the hero's fall and his return, a fallen worker, a new world) and short notes
/// rising over the hero for what a purchase or a reward gave. The banner keeps game time; notes
/// run on real time, so a purchase in a shop, where game time stands still, still shows its note.
class Notices : public Behaviour {
public:
    inline static Ref<Notices> instance;
    inline static StaticReset resetStatics{[] { instance = nullptr; }};

    Ref<GameObject> banner;        // (scene) an opaque plate; hidden while nothing is announced
    Ref<Text> title;               // (scene) the banner's first line
    Ref<Text> detail;              // (scene) its second line
    std::vector<Ref<Text>> notes;  // (scene) the rising notes, reused in turn

    /// Shows the banner with `titleText` and `detailText` (translated) for `seconds` of game time,
    /// replacing whatever it showed, unless it counts down the hero's return.
    static void Announce(std::string titleText, std::string detailText, float seconds);
    /// The hero fell: the banner counts down the `seconds` until he is back at the base and says
    /// where his followers went.
    static void HeroFell(float seconds);
    /// A note rising over the hero: `text` as it is (already translated, with its amount).
    static void Note(std::string text, glm::vec4 colour = kGain);
    /// A note rising from the screen point over `worldPoint` (a fallen worker).
    static void NoteOver(std::string text, glm::vec3 worldPoint, glm::vec4 colour);

    static constexpr glm::vec4 kGain{1.0f, 0.86f, 0.25f, 1.0f};
    static constexpr glm::vec4 kLoss{1.0f, 0.35f, 0.30f, 1.0f};

    /// How long a note rises, in seconds of real time.
    static constexpr float kNoteSeconds = 1.6f;

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(std::string titleText, std::string detailText, float seconds);
    Sequence CountDown(float seconds);

    bool countingDown_ = false;    // the hero's return is on the banner: nothing replaces it
    float bannerLeft_ = 0.0f;      // seconds of game time before the banner hides
    std::vector<float> noteAges_;  // per note: seconds since it rose; negative while unused
    size_t nextNote_ = 0;
};
