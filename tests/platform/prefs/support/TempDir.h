/*
 * Gives a test its own folder on disk, with helpers to write and read whole files as raw bytes.
 * The folder lives exactly as long as the object, so anything that has files open in it should be
 * destroyed first.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "holdout-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so on success pattern holds the real name.
        // On failure path_ stays empty, which the destructor checks.
        if (mkdtemp(pattern.data())) path_ = pattern;
        EXPECT_FALSE(path_.empty()) << "cannot create a temp folder from " << pattern;
    }
    ~TempDir() {
        // With an error_code, remove_all reports failure without throwing a filesystem error out
        // of the destructor.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `bytes` to `relative`, creating its folders.
    std::filesystem::path Write(const std::filesystem::path& relative, const std::string& bytes) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so it is flushed and closed before the path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path path_;
};
