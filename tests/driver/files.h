// Files as a driver writes and reads them, byte for byte.
#pragma once
#include <cstddef>
#include <map>
#include <string>

namespace driver {
void writeFile(const std::string& path, const std::string& bytes);
// The file's bytes; empty when it cannot be read.
std::string readFile(const std::string& path);
// Whether anything is there, a dangling symbolic link included.
bool exists(const std::string& path);
// The bytes of every file under root, by path; a directory reads as "<dir>", a symbolic link as
// "<link> " and its target, without being followed, and any other entry that is no regular file as
// "<special>".
std::map<std::string, std::string> fileTree(const std::string& root);
// A name of that many bytes.
std::string nameOfBytes(size_t bytes);
}  // namespace driver
