// Directories of the run-time library: existence test, creation with parents, search.
#pragma once
#include <string>

// True for any directory entry at path: a file, a directory, a link (even one pointing nowhere).
bool PathExists(const std::string& path);

// True when path is a directory, or a link to one.
bool DirectoryExists(const std::string& path);

// Creates every missing directory along path, parents first; true when the whole path is a directory.
bool ForceDirectories(const std::string& path);

// Attribute bits of a search entry.
constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;  // a name that begins with a dot
constexpr int faSysFile = 0x04;
constexpr int faVolumeId = 0x08;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faAnyFile = 0x3F;

struct TSearchRec {
    std::string Name;  // the entry's name, no directory part, exactly as stored
    int Attr = 0;      // attribute bits of what the entry points to
    // Private to the search.
    void* handle = nullptr;
    std::string dir;
    std::string pattern;
    int mask = 0;
};

// A search over the entries of a directory whose names match a pattern ("./dir/*": '*' and '?' wildcards,
// matching names that begin with a dot too; "." and ".." are reported). A link is judged by what it
// points to; a link that points nowhere is not reported. Entries whose faHidden, faSysFile, faVolumeId
// or faDirectory bits are not in the mask are skipped. First and next return 0 while they deliver an
// entry, and a non-zero error code otherwise. When FindFirst fails, the search is released already.
int FindFirst(const std::string& pathPattern, int attrMask, TSearchRec& rec);
int FindNext(TSearchRec& rec);
void FindClose(TSearchRec& rec);
