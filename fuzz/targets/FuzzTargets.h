#pragma once

#include <cstddef>
#include <cstdint>

/// The fuzz targets, one input each. The libFuzzer drivers call them, and so does the test that
/// replays the seed corpora and every saved crash. Each must return without crashing, hanging or
/// tripping a sanitizer, whatever the bytes.
namespace FuzzTargets {

/// The bytes as a map file: parsed and checked by the map loader.
void MapLoader(const uint8_t* data, size_t size);
/// The bytes as a script of timed inputs.
void Script(const uint8_t* data, size_t size);
/// The bytes as rows of a save store, any type and storage class, loaded and clamped as the
/// game does at start.
void StoreValues(const uint8_t* data, size_t size);
/// The bytes as the deployment's settings file.
void OVConfig(const uint8_t* data, size_t size);
/// The bytes as a language table, main or base.
void I18n(const uint8_t* data, size_t size);
/// The bytes as the scheduled notifications left by a previous run, then used and written again.
void Notifications(const uint8_t* data, size_t size);
/// The bytes as the queue of uploads left by a previous run, then added to and written again.
void Requests(const uint8_t* data, size_t size);
/// The bytes as the session record and its temporary, replaced by a record holding the bytes.
void SessionRecord(const uint8_t* data, size_t size);
/// The bytes as an event log (torn or not), appended to and read back.
void EventLogs(const uint8_t* data, size_t size);

}  // namespace FuzzTargets
