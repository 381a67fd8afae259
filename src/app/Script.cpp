/*
 * Turns a JSON document into a checked Script, or into one message that tells what is wrong with
 * it. Load parses the file and hands the result to FromJson, which gives "prefs" to ReadPrefs and
 * "events" to ReadEvents; there each event gets its kind from the table and an EventReader checks
 * the rest. An empty string means success, the first fault stops the reading, and each level puts
 * its own context in front of the message. Two values carry over between events: the earliest time
 * allowed and whether the pointer is down.
 */
#include "app/Script.h"

#include <fmt/format.h>
#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/input/InputSystem.h"
#include "platform/resources/Json.h"

namespace {

struct KindInfo {
    std::string_view name;
    ScriptEvent::Kind kind;
};

// The array size has to match the rows: with a larger one, the left-over row would have an empty
// name and turn an empty "do" into Press, the first kind.
constexpr std::array<KindInfo, 8> kKinds{{
    {"press", ScriptEvent::Kind::Press},
    {"drag", ScriptEvent::Kind::Drag},
    {"release", ScriptEvent::Kind::Release},
    {"tap", ScriptEvent::Kind::Tap},
    {"key", ScriptEvent::Kind::Key},
    {"teleport", ScriptEvent::Kind::Teleport},
    {"snapshot", ScriptEvent::Kind::Snapshot},
    {"quit", ScriptEvent::Kind::Quit},
}};

const char* TypeName(const nlohmann::json& value) {
    if (value.is_boolean()) return "true or false";
    if (value.is_null()) return "null";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    if (value.is_string()) return "a text";
    return "a number";
}

// Reads one event; on a fault returns why (without the event's name, which the caller adds).
class EventReader {
public:
    EventReader(const nlohmann::json& event, ScriptEvent& out) : event_(event), out_(out) {}

    // `out_.kind` must be set before this call, since the allowed fields and the pointer rules
    // depend on it. `earliest` is the previous event's time; `pointerDown` is the state that event
    // left, updated here for the next one.
    std::string Read(double earliest, bool& pointerDown) {
        for (const auto& [field, value] : event_.items()) {
            if (field != "t" && field != "do" && !Allowed(field)) return fmt::format("unknown field \"{}\"", field);
        }
        // An event without "t" is due together with the one before it, or at 0 if it is the first.
        // After an event at 2.5, another 2.5 passes and 2.4 is refused.
        out_.t = earliest;
        if (event_.contains("t")) {
            const nlohmann::json& t = event_["t"];
            if (!t.is_number()) return fmt::format("\"t\" must be a number of seconds, not {}", TypeName(t));
            out_.t = t.get<double>();
            if (out_.t < 0.0) return fmt::format("\"t\" {} is negative", out_.t);
            if (out_.t < earliest)
                return fmt::format("\"t\" {} comes before the previous event's {}", out_.t, earliest);
        }
        switch (out_.kind) {
            case ScriptEvent::Kind::Press:
            case ScriptEvent::Kind::Tap:
                // A tap needs the pointer up and leaves it up, while a press leaves it down:
                // press, drag, release is accepted, press, tap is not.
                if (pointerDown) return "the pointer is already down";
                pointerDown = out_.kind == ScriptEvent::Kind::Press;
                return Pointer();
            case ScriptEvent::Kind::Drag:
                if (!pointerDown) return "the pointer is up (press first)";
                return Pointer();
            case ScriptEvent::Kind::Release:
                if (!pointerDown) return "the pointer is already up";
                pointerDown = false;
                return {};
            case ScriptEvent::Kind::Key:
                return Key();
            case ScriptEvent::Kind::Teleport:
                return Teleport();
            case ScriptEvent::Kind::Snapshot:
            case ScriptEvent::Kind::Quit:
                return {};
        }
        return {};
    }

private:
    bool Allowed(const std::string& field) const {
        switch (out_.kind) {
            case ScriptEvent::Kind::Press:
            case ScriptEvent::Kind::Drag:
            case ScriptEvent::Kind::Tap:
                return field == "x" || field == "y";
            case ScriptEvent::Kind::Key:
                return field == "key";
            case ScriptEvent::Kind::Teleport:
                return field == "x" || field == "z" || field == "to";
            // Release, snapshot and quit have no fields of their own; Read lets "t" and "do"
            // through before it asks here.
            default:
                return false;
        }
    }

    std::string Number(const char* field, float& value) const {
        // The test for presence has to come first, because operator[] on a const JSON object must
        // not be given an absent key. On a fault `value` keeps what it had.
        if (!event_.contains(field)) return fmt::format("needs a number \"{}\"", field);
        const nlohmann::json& v = event_[field];
        if (!v.is_number()) return fmt::format("\"{}\" must be a number, not {}", field, TypeName(v));
        value = v.get<float>();
        return {};
    }

    std::string Pointer() const {
        if (std::string error = Number("x", out_.x); !error.empty()) return error;
        if (std::string error = Number("y", out_.y); !error.empty()) return error;
        constexpr int w = InputSystem::kDefaultScreenWidth, h = InputSystem::kDefaultScreenHeight;
        // Both edges count as on the screen, so 0 and the full width or height pass.
        if (out_.x < 0.0f || out_.x > static_cast<float>(w) || out_.y < 0.0f || out_.y > static_cast<float>(h)) {
            return fmt::format("({}, {}) lies off the {} x {} screen", out_.x, out_.y, w, h);
        }
        return {};
    }

    std::string Key() const {
        if (!event_.contains("key") || !event_["key"].is_string())
            return "needs a key name \"key\" (\"z\", \"Escape\")";
        const auto name = event_["key"].get<std::string>();
        const std::optional<KeyCode> key = KeyCodeFromName(name);
        if (!key || *key == KeyCode::None) return fmt::format("unknown key \"{}\"", name);
        out_.key = *key;
        return {};
    }

    std::string Teleport() const {
        if (event_.contains("to")) {
            // One of "x" and "z" next to "to" is already a fault, so a coordinate is never
            // silently ignored.
            if (event_.contains("x") || event_.contains("z")) return "takes either \"to\" or \"x\" and \"z\", not both";
            const nlohmann::json& to = event_["to"];
            if (!to.is_string() || to.get<std::string>().empty()) return "\"to\" must name an object";
            out_.to = to.get<std::string>();
            return {};
        }
        if (std::string error = Number("x", out_.x); !error.empty()) return error;
        if (std::string error = Number("z", out_.z); !error.empty()) return error;
        // The limit itself is allowed: 10000 and -10000 pass, 10001 does not. The message prints
        // the JSON values, so the number appears as parsed and not after rounding to float.
        if (std::abs(out_.x) > Script::kMaxCoordinate || std::abs(out_.z) > Script::kMaxCoordinate) {
            return fmt::format("({}, {}) lies more than {} units from the origin", event_["x"].dump(),
                               event_["z"].dump(), Script::kMaxCoordinate);
        }
        return {};
    }

    const nlohmann::json& event_;
    ScriptEvent& out_;
};

std::string ReadPrefs(const nlohmann::json& prefs, Script& script) {
    if (!prefs.is_object()) return fmt::format("\"prefs\" must be an object of store values, not {}", TypeName(prefs));
    for (const auto& [key, value] : prefs.items()) {
        // The way a number is written decides its stored type: 5 becomes an int, 5.0 a float.
        if (value.is_number_integer()) {
            // Unsigned values are compared as uint64_t, because one above the int64_t range would
            // turn negative when read as signed and could pass. 2147483647 is accepted, 2147483648
            // is not.
            const bool fits = value.is_number_unsigned()
                                  ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                                  : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                        value.get<int64_t>() <= std::numeric_limits<int>::max();
            if (!fits) return fmt::format("prefs \"{}\": {} does not fit a stored int", key, value.dump());
            script.prefs.emplace_back(key, PrefValue(static_cast<int>(value.get<int64_t>())));
        } else if (value.is_number_float()) {
            const double number = value.get<double>();
            // The negated form also refuses NaN, for which the comparison is false. Testing the
            // double before the cast catches values such as 1e39, which no float can hold.
            if (!(std::abs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) {
                return fmt::format("prefs \"{}\": {} does not fit a stored number", key, value.dump());
            }
            script.prefs.emplace_back(key, PrefValue(static_cast<float>(number)));
        } else if (value.is_string()) {
            script.prefs.emplace_back(key, PrefValue(value.get<std::string>()));
        } else {
            return fmt::format("prefs \"{}\": must be an integer, a number or a text, not {}", key, TypeName(value));
        }
    }
    return {};
}

std::string ReadEvents(const nlohmann::json& events, Script& script) {
    if (!events.is_array()) return fmt::format("\"events\" must be an array, not {}", TypeName(events));
    double earliest = 0.0;
    bool pointerDown = false;
    for (size_t i = 0; i < events.size(); ++i) {
        const nlohmann::json& event = events[i];
        if (!event.is_object()) return fmt::format("event {}: must be an object, not {}", i, TypeName(event));
        if (!event.contains("do") || !event["do"].is_string())
            return fmt::format("event {}: needs an action \"do\"", i);
        const auto action = event["do"].get<std::string>();
        ScriptEvent parsed;
        bool known = false;
        for (const KindInfo& info : kKinds) {
            if (info.name == action) {
                parsed.kind = info.kind;
                known = true;
            }
        }
        if (!known) return fmt::format("event {}: unknown action \"{}\"", i, action);
        if (std::string error = EventReader(event, parsed).Read(earliest, pointerDown); !error.empty()) {
            return fmt::format("event {} ({}): {}", i, action, error);
        }
        earliest = parsed.t;
        script.events.push_back(std::move(parsed));
    }
    return {};
}

}  // namespace

std::string Script::FromJson(const nlohmann::json& document, const std::string& source, Script& out) {
    if (!document.is_object()) {
        return fmt::format("{}: a script is an object with \"prefs\" and \"events\", not {}", source,
                           TypeName(document));
    }
    // The parts are read into a local script and moved to `out` only when all are valid, so after
    // a fault `out` keeps its old content. Keys come sorted by name, not as written, so with
    // faults in both parts the one in "events" is reported.
    Script script;
    for (const auto& [key, value] : document.items()) {
        std::string error;
        if (key == "prefs") {
            error = ReadPrefs(value, script);
        } else if (key == "events") {
            error = ReadEvents(value, script);
        } else {
            error = fmt::format("unknown key \"{}\" (a script has \"prefs\" and \"events\")", key);
        }
        if (!error.empty()) return fmt::format("{}: {}", source, error);
    }
    out = std::move(script);
    return {};
}

std::string Script::Load(const std::filesystem::path& path, Script& out) {
    const Json::Result parsed = Json::ParseFile(path);
    if (!parsed) return parsed.error;
    return FromJson(parsed.value, path.string(), out);
}
