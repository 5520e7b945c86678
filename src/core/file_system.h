#pragma once
// What the file layer asks of the operating system, one source per system
// (file_system_posix.cpp, file_system_windows.cpp). Paths are the layer's
// 8-bit text; every call sets errno where it fails as the C library does.

#include <cstdio>
#include <string>

namespace files::file_system {

std::FILE *OpenForReading(const std::string &path);

// A file that must not exist yet, opened for writing; null, with errno set
// (EEXIST when it exists), otherwise.
std::FILE *CreateNewFile(const std::string &path);

void RemoveFile(const std::string &path);

// Puts the temporary file in the target's place; the error text, or empty.
std::string ReplaceTarget(const std::string &temporary_path, const std::string &target_path);

// 64-bit positions, whatever the width of long.
int Seek(std::FILE *file, long long offset, int origin);
long long Tell(std::FILE *file);

// Hands the file's written content to the disk; 0 on success.
int SyncToDisk(std::FILE *file);

int ProcessId();

}  // namespace files::file_system
