#pragma once
// Plain file access for tests that look at what the game left on disk.
#include <string>
#include <vector>

namespace testutil {

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
// Every entry of a directory, temporary files included, sorted.
std::vector<std::string> RawList(const std::string& dir);
// Whether a storage temporary file is lying in `dir`.
bool HasTempFile(const std::string& dir);

// What can stand where the game expects a file; false when it could not be put there.
enum class NonFile { Fifo, DevZeroLink, Directory };
bool PutNonFile(NonFile kind, const std::string& path);

}  // namespace testutil
