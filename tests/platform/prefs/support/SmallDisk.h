#pragma once

#include <sqlite3.h>

// A disk with little room, as SQLite sees it: while one is alive it is SQLite's default file
// system, over the system's own. A write that would grow a file beyond the room left fails as
// on a full disk (SQLITE_FULL); a write within a file's size always lands; truncating or deleting
// a file gives its room back. Its files offer no shared memory, as in the browser.
class SmallDisk {
public:
    explicit SmallDisk(sqlite3_int64 roomBytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // The bytes files may still grow by.
    sqlite3_int64 room() const;
    void SetRoom(sqlite3_int64 bytes);
};
