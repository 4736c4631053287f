// Writing a file's whole content in one call, so that a failure or a crash never leaves it cut short,
// and a file keeps the permission bits, owner and group it had.
#pragma once
#include <string>

// Where the functions below write a new content first: a folder of that name inside the file's own
// directory, made when needed and removed again once empty. It is used only when it is a real directory
// owned by this user, never through a link; a folder of that name it does not use is never removed.
struct ScratchFolder {
    std::string name;
};

// Replaces the content of dir + name (dir ends with '/') with content.
// - An entry the user may not write (what a link leads to included) is never touched: EACCES.
// - Wherever it can, the new content is written in full in the scratch folder, given the old file's
//   permission bits (0777 only), owner and group, and renamed over the entry: a failure leaves the old
//   content whole. A link in dir is so replaced by a file; what it pointed to is left as it was.
// - Where that cannot keep the file as it was (a hard link, an owner or group this user cannot give, no
//   scratch folder: a directory that takes no new file), a regular file is rewritten in place, never
//   through a link: its size changes only by the write of the new content, so that a kill leaves the
//   old content or the new one whenever the new one is not shorter; what was there is written back
//   should the new content not fit.
// Every failure raises EInOutError carrying the errno value behind it.
void ReplaceWholeFile(const std::string& dir, const std::string& name, const std::string& content,
                      const ScratchFolder& scratch);

// Creates dir + name holding content, and never empties or replaces an entry that is there: false when
// one is. The file appears with its whole content at once: written in the scratch folder, then linked
// into place, or where the file system has no hard links (FAT), renamed into place by a rename that
// never replaces. Only where it can do neither is the file created exclusively, then written, and
// removed again should its content not be written in full. The new file gets read and write permission
// for everyone, less the process's umask. Other failures raise EInOutError.
bool CreateWholeFile(const std::string& dir, const std::string& name, const std::string& content,
                     const ScratchFolder& scratch);
