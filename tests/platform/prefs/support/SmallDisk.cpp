/*
 * Puts a thin file system between SQLite and the system's own that counts how many bytes files may
 * still grow by. Constructing a SmallDisk makes it the default, so connections opened afterwards
 * get files whose calls pass through here to the real ones, with Write charging the room and
 * Truncate and Delete giving it back. The state lives at file scope because SQLite calls plain
 * functions, so one SmallDisk can be in use at a time. A store opened on it may also be closed
 * after the object is gone, and its calls still need that state.
 */
#include "platform/prefs/support/SmallDisk.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

sqlite3_vfs* real = nullptr;
sqlite3_vfs shim{};
// One budget for all files together, the database as well as its journal or log.
sqlite3_int64 roomLeft = 0;

// What SQLite holds as its file handle. The base must come first, because SQLite sees only a
// sqlite3_file pointer and Real casts it back to this type.
struct File {
    sqlite3_file base;
    sqlite3_file* real;  // the system's file, in the bytes after this
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

sqlite3_int64 SizeOf(sqlite3_file* file) {
    sqlite3_int64 size = 0;
    Real(file)->pMethods->xFileSize(Real(file), &size);
    return size;
}

int Close(sqlite3_file* file) { return Real(file)->pMethods->xClose(Real(file)); }
int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), data, amount, offset);
}
int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    // Only bytes beyond the present end cost room. In a file of 4096 bytes, writing 4096 at offset
    // 0 costs nothing, at offset 4096 it costs 4096, and at offset 8192 it costs 8192, as the gap
    // counts too.
    const sqlite3_int64 growth = std::max<sqlite3_int64>(0, offset + amount - SizeOf(file));
    // Refused before anything is written, so a full disk leaves the file and the count as they
    // were.
    if (growth > roomLeft) return SQLITE_FULL;
    roomLeft -= growth;
    return Real(file)->pMethods->xWrite(Real(file), data, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    // Taken before the cut, since the old size is needed for the refund: from 12288 down to 4096
    // gives back 8192.
    const sqlite3_int64 before = SizeOf(file);
    const int result = Real(file)->pMethods->xTruncate(Real(file), size);
    if (result == SQLITE_OK) roomLeft += std::max<sqlite3_int64>(0, before - size);
    return result;
}
int Sync(sqlite3_file* file, int flags) { return Real(file)->pMethods->xSync(Real(file), flags); }
int FileSize(sqlite3_file* file, sqlite3_int64* size) { return Real(file)->pMethods->xFileSize(Real(file), size); }
int Lock(sqlite3_file* file, int level) { return Real(file)->pMethods->xLock(Real(file), level); }
int Unlock(sqlite3_file* file, int level) { return Real(file)->pMethods->xUnlock(Real(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    // Growing a file in chunks ahead of its writes would bypass the room check.
    if (op == SQLITE_FCNTL_SIZE_HINT || op == SQLITE_FCNTL_CHUNK_SIZE) return SQLITE_OK;
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }
int DeviceCharacteristics(sqlite3_file* file) { return Real(file)->pMethods->xDeviceCharacteristics(Real(file)); }

// Version 1: no shared memory and no memory mapping, as the browser's file system offers.
const sqlite3_io_methods kMethods = [] {
    sqlite3_io_methods methods{};
    methods.iVersion = 1;
    methods.xClose = Close;
    methods.xRead = Read;
    methods.xWrite = Write;
    methods.xTruncate = Truncate;
    methods.xSync = Sync;
    methods.xFileSize = FileSize;
    methods.xLock = Lock;
    methods.xUnlock = Unlock;
    methods.xCheckReservedLock = CheckReservedLock;
    methods.xFileControl = FileControl;
    methods.xSectorSize = SectorSize;
    methods.xDeviceCharacteristics = DeviceCharacteristics;
    return methods;
}();

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* own = reinterpret_cast<File*>(file);
    // The system's file starts right behind our header, in the same block that SQLite allocated by
    // szOsFile.
    own->real = reinterpret_cast<sqlite3_file*>(own + 1);
    const int result = real->xOpen(real, name, own->real, flags, outFlags);
    // SQLite calls xClose only on a file whose methods are set.
    own->base.pMethods = own->real->pMethods ? &kMethods : nullptr;
    return result;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    struct stat info {};
    // The size has to be asked for before the deletion; afterwards there is nothing left to
    // measure. Room is returned only if both calls succeed.
    const bool known = stat(name, &info) == 0;
    const int result = real->xDelete(real, name, syncDir);
    if (result == SQLITE_OK && known) roomLeft += info.st_size;
    return result;
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return real->xAccess(real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return real->xFullPathname(real, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) { return real->xRandomness(real, size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return real->xSleep(real, microseconds); }
int CurrentTime(sqlite3_vfs*, double* now) { return real->xCurrentTime(real, now); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return real->xGetLastError(real, size, out); }

}  // namespace

SmallDisk::SmallDisk(sqlite3_int64 roomBytes) {
    roomLeft = roomBytes;
    // Must come before the shim is registered: afterwards the default would be the shim itself,
    // and each call would end up calling itself.
    real = sqlite3_vfs_find(nullptr);
    shim = {};
    shim.iVersion = 1;
    // SQLite allocates this many bytes for a file before xOpen, so it has to cover our header and
    // the system's file behind it.
    shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    shim.mxPathname = real->mxPathname;
    shim.zName = "small-disk";
    shim.xOpen = Open;
    shim.xDelete = Delete;
    shim.xAccess = Access;
    shim.xFullPathname = FullPathname;
    shim.xRandomness = Randomness;
    shim.xSleep = Sleep;
    shim.xCurrentTime = CurrentTime;
    shim.xGetLastError = GetLastError;
    // The 1 makes it the default, which a connection gets when it names no file system. Those
    // already open keep the one they have.
    sqlite3_vfs_register(&shim, 1);
}

SmallDisk::~SmallDisk() {
    sqlite3_vfs_unregister(&shim);
    // Registering a file system that is already known just makes it the default again.
    sqlite3_vfs_register(real, 1);
}

sqlite3_int64 SmallDisk::room() const { return roomLeft; }
void SmallDisk::SetRoom(sqlite3_int64 bytes) { roomLeft = bytes; }
