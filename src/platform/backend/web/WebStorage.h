#pragma once

#include <filesystem>

/// The page's saves: the data folder lives in memory and is kept in the browser's IndexedDB
/// (emscripten's IDBFS, mounted and read back by the page before the game starts). After a
/// commit changed a file of the folder, the folder is written back, at most once a `kInterval`,
/// so that a reload or a closed tab keeps everything committed up to then.
class WebStorage {
public:
    static constexpr double kInterval = 1.0;  // seconds of real time between write-backs

    /// `folder` is the mounted data folder.
    explicit WebStorage(std::filesystem::path folder);

    /// After a frame at real time `now` (seconds): writes back when a file changed since the last
    /// write-back and the interval has passed.
    void AfterFrame(double now);
    /// Writes back now if anything changed (the page is being hidden or closed).
    void Flush();

private:
    /// The newest change time of the folder's files.
    std::filesystem::file_time_type Newest() const;
    void WriteBack(std::filesystem::file_time_type newest);

    std::filesystem::path folder_;
    std::filesystem::file_time_type written_{};
    double lastWrite_ = -kInterval;
};
