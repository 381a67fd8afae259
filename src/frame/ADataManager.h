#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "frame/OVBehaviour.h"

namespace Orvane {

/// The frame's typed layer over the preference store. Every name is stored under prefix + name +
/// version ("LEVEL" with prefix "" and version 1 is the key LEVEL1); bools are the ints 1 and 0,
/// objects are JSON text.
class ADataManager : public OVBehaviour {
public:
    std::string GetKey(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key) const;
    /// Empties the whole store (the game's keys too) when `forceDeletion`; otherwise nothing.
    void DeleteAll(bool forceDeletion) const;
    /// Writes the store to disk now.
    void ForceSave() const;

    int GetInt(std::string_view key, int defaultValue) const;
    void SetInt(std::string_view key, int value) const;
    /// True only when the stored int is exactly 1.
    bool GetBool(std::string_view key, bool defaultValue) const;
    void SetBool(std::string_view key, bool value) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    void SetFloat(std::string_view key, float value) const;
    std::string GetString(std::string_view key, std::string_view value) const;
    void SetString(std::string_view key, std::string_view value) const;
    /// The stored JSON text (default `value`, a JSON text) decoded as T. A text that does not
    /// decode as T gives the decoding of `value` instead, and a log line naming the key.
    template <class T>
    T GetObject(std::string_view key, std::string_view value) const;
    template <class T>
    void SetObject(std::string_view key, const T& value) const {
        SetString(key, nlohmann::json(value).dump());
    }

protected:
    ADataManager(std::string prefix, int version) : _version(version), _prefix(std::move(prefix)) {}

    int _version = 1;
    std::string _prefix;

private:
    static void LogUndecodable(const std::string& storedKey);
};

template <class T>
T ADataManager::GetObject(std::string_view key, std::string_view value) const {
    try {
        return nlohmann::json::parse(GetString(key, value)).get<T>();
    } catch (const nlohmann::json::exception&) {
        LogUndecodable(GetKey(key));
        return nlohmann::json::parse(value).get<T>();
    }
}

}  // namespace Orvane
