/*
 * Turns begun and ended touches into ordered events. `Begin` and `End` edit a map sorted by key; a
 * touch that ends moves its sides into a queue of owed exits, provided its enter was marked as
 * sent. `TakeStepEvents` drains that queue and then reports the touches still in the map, which
 * read as Enter until `MarkEntered` is called for them.
 */
#include "platform/physics/TriggerContacts.h"

#include <algorithm>

namespace {

TriggerContacts::Key MakeKey(uint64_t a, uint64_t b) { return a < b ? std::make_pair(a, b) : std::make_pair(b, a); }

}  // namespace

void TriggerContacts::Begin(Side a, Side b) {
    if (a.index > b.index) std::swap(a, b);
    // Sides 7 and 3 land under key (3, 7). Beginning a pair again replaces its touch, which then
    // counts as not entered.
    touching_.insert_or_assign(Key{a.index, b.index}, Touch{std::move(a), std::move(b), false});
}

void TriggerContacts::Ended(const Key& key, Touch& touch) {
    if (touch.entered) exits_.push_back(Event{Kind::Exit, key, std::move(touch.first), std::move(touch.second)});
}

void TriggerContacts::End(uint64_t indexA, uint64_t indexB) {
    auto it = touching_.find(MakeKey(indexA, indexB));
    if (it == touching_.end()) return;
    Ended(it->first, it->second);
    touching_.erase(it);
}

void TriggerContacts::EndAllOf(uint64_t index) {
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->first.first == index || it->first.second == index) {
            Ended(it->first, it->second);
            it = touching_.erase(it);
        } else {
            ++it;
        }
    }
}

const std::vector<TriggerContacts::Event>& TriggerContacts::TakeStepEvents() {
    stepEvents_.assign(exits_.begin(), exits_.end());
    exits_.clear();
    // Exits were queued in the order the touches ended; the map loop below is already in key
    // order.
    std::stable_sort(stepEvents_.begin(), stepEvents_.end(),
                     [](const Event& a, const Event& b) { return a.key < b.key; });
    for (const auto& [key, touch] : touching_) {
        stepEvents_.push_back(Event{touch.entered ? Kind::Stay : Kind::Enter, key, touch.first, touch.second});
    }
    return stepEvents_;
}

bool TriggerContacts::MarkEntered(const Key& key) {
    auto it = touching_.find(key);
    if (it == touching_.end()) return false;
    it->second.entered = true;
    return true;
}

std::vector<TriggerContacts::Event> TriggerContacts::TakeExitsOf(uint64_t index) {
    std::vector<Event> taken;
    // Removing them from the queue keeps `TakeStepEvents` from handing out the same exits again.
    std::erase_if(exits_, [&taken, index](Event& event) {
        if (event.key.first != index && event.key.second != index) return false;
        taken.push_back(std::move(event));
        return true;
    });
    return taken;
}
