#include "game/ui/Notices.h"

#include <algorithm>
#include <cmath>

#include "game/player/PlayerController.h"
#include "game/ui/GameTexts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kNoteRise = 220.0f;  // reference pixels a note climbs over its life
constexpr float kNoteStep = 70.0f;   // notes shown together stack upward
constexpr glm::vec3 kOverHead{0.0f, 2.2f, 0.0f};
constexpr float kScreenMargin = 0.2f;  // of the screen's size, kept clear of notes at each edge

}  // namespace

void Notices::Awake() {
    instance = this;
    noteAges_.assign(notes.size(), -1.0f);
    if (banner) banner->SetActive(false);
    for (const Ref<Text>& note : notes) {
        if (note) note->gameObject().SetActive(false);
    }
}

void Notices::Announce(std::string titleText, std::string detailText, float seconds) {
    if (!instance || instance->countingDown_) return;
    instance->Show(std::move(titleText), std::move(detailText), seconds);
}

void Notices::HeroFell(float seconds) {
    if (!instance) return;
    instance->StopAllSequences();
    instance->StartSequence(instance->CountDown(seconds));
}

Sequence Notices::CountDown(float seconds) {
    // Counted in game time, as the hero's return is; each step ends at the next whole second left.
    countingDown_ = true;
    for (float left = seconds; left > 1e-3f;) {
        const int shown = static_cast<int>(std::ceil(left - 1e-3f));
        Show(GameTexts::Say("YOU FELL"),
             GameTexts::Say("BACK AT THE BASE IN {n} S", shown) + "\n" +
                 GameTexts::Say("YOUR FOLLOWERS WAIT WHERE YOU FELL"),
             1.5f);
        const float step = left - static_cast<float>(shown - 1);
        co_await Wait(step);
        left -= step;
    }
    countingDown_ = false;
    Show(GameTexts::Say("YOU ARE BACK"), GameTexts::Say("RESCUE YOUR FOLLOWERS AGAIN"), 2.5f);
}

void Notices::Note(std::string text, glm::vec4 colour) {
    const PlayerController* hero = PlayerController::instance.get();
    NoteOver(std::move(text), hero ? hero->gameObject().position() : glm::vec3(0.0f), colour);
}

void Notices::NoteOver(std::string text, glm::vec3 worldPoint, glm::vec4 colour) {
    if (!instance || instance->notes.empty()) return;
    Notices& self = *instance;
    const size_t index = self.nextNote_;
    self.nextNote_ = (index + 1) % self.notes.size();
    Text* note = self.notes[index].get();
    if (!note) return;
    note->text = std::move(text);
    note->color = colour;
    note->gameObject().SetActive(true);
    if (const Camera* camera = Camera::main()) {
        // Kept on the screen: a point behind the camera or past an edge (the camera still on its way
        // to the hero) gives the middle of the screen or its nearest edge.
        const glm::vec3 over = camera->WorldToScreenPoint(worldPoint + kOverHead);
        const glm::vec2 size(camera->pixelWidth(), camera->pixelHeight());
        const glm::vec2 at = over.z > 0.0f
                                 ? glm::clamp(glm::vec2(over), size * kScreenMargin, size * (1.0f - kScreenMargin))
                                 : size * 0.5f;
        note->rectTransform()->SetScreenPosition(at);
    }
    // A note that rises while others still climb starts above them.
    for (size_t i = 0; i < self.notes.size(); ++i) {
        if (i == index || self.noteAges_[i] < 0.0f || self.noteAges_[i] > kNoteSeconds * 0.5f) continue;
        note->rectTransform()->anchoredPosition.y += kNoteStep;
    }
    self.noteAges_[index] = 0.0f;
}

void Notices::Show(std::string titleText, std::string detailText, float seconds) {
    if (title) title->text = std::move(titleText);
    if (detail) detail->text = std::move(detailText);
    if (banner) banner->SetActive(true);
    bannerLeft_ = seconds;
}

void Notices::Update() {
    // The banner keeps game time, as the moments it tells of do (it waits while a panel covers
    // it); the notes keep real time, so a purchase in a shop, where game time stands still, rises.
    if (bannerLeft_ > 0.0f) {
        bannerLeft_ -= Time::deltaTime();
        if (bannerLeft_ <= 0.0f && banner) banner->SetActive(false);
    }
    const float step = Time::unscaledDeltaTime();
    for (size_t i = 0; i < notes.size(); ++i) {
        float& age = noteAges_[i];
        Text* note = notes[i].get();
        if (age < 0.0f || !note) continue;
        age += step;
        if (age >= kNoteSeconds) {
            age = -1.0f;
            note->gameObject().SetActive(false);
            continue;
        }
        note->rectTransform()->anchoredPosition.y += kNoteRise * step / kNoteSeconds;
        // Full for the first half, then fading out.
        note->color.a = std::clamp(2.0f * (1.0f - age / kNoteSeconds), 0.0f, 1.0f);
    }
}
