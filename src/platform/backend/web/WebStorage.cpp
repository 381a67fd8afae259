/*
 * Copies the in-memory data folder to the browser's storage when its newest file time has moved
 * past `written_`; AfterFrame also limits how often, while Flush does not wait.
 */
#include "platform/backend/web/WebStorage.h"

#include <emscripten.h>

// Files present at the start count as already saved. Newest reads `folder_`, so that member must
// stay declared before `written_`.
WebStorage::WebStorage(std::filesystem::path folder) : folder_(std::move(folder)), written_(Newest()) {}

void WebStorage::AfterFrame(double now) {
    if (now - lastWrite_ < kInterval) return;
    const std::filesystem::file_time_type newest = Newest();
    if (newest <= written_) return;
    lastWrite_ = now;
    WriteBack(newest);
}

void WebStorage::Flush() {
    const std::filesystem::file_time_type newest = Newest();
    if (newest > written_) WriteBack(newest);
}

std::filesystem::file_time_type WebStorage::Newest() const {
    std::filesystem::file_time_type newest{};
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        newest = std::max(newest, entry.last_write_time(error));
    }
    return newest;
}

void WebStorage::WriteBack(std::filesystem::file_time_type newest) {
    // Recorded when the copy starts; syncfs finishes later and reports through its callback.
    written_ = newest;
    // IDBFS copies the folder's files as they are now, between two frames: never half a commit.
    EM_ASM({
        Module.holdoutSaves = (Module.holdoutSaves || 0) + 1;
        FS.syncfs(
            false, function(error) {
                if (error) console.error('holdout: saving to IndexedDB failed', error);
                Module.holdoutSaved = (Module.holdoutSaved || 0) + 1;
            });
    });
}
