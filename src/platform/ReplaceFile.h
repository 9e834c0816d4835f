#pragma once
#include <sys/types.h>

#include <string>

enum class FileReplacement { Done, NotCreated, NotWritten };

// Replaces the file at path by the bytes, or leaves it as it was: the bytes go
// into a new file beside it (created exclusively, so nothing planted there is
// written), which is checked whole and then takes its place in one step. A
// link is written through. The file that is there must be a regular file this
// user may open for writing (NotCreated otherwise: a folder, a device, a pipe
// or a refused open); its replacement keeps its mode, owner and group, and a
// save that could not keep them is refused (NotCreated). Temporary files of
// the same target left by a process that no longer runs are removed. On
// failure errno holds the system's reason.
FileReplacement ReplaceFile(const std::string& path, const std::string& bytes);

// 0 for a regular file; EISDIR for a folder and ENOTSUP for anything else (a
// device or a pipe is never a document, and opening one may wait or harm).
int NotRegularFileError(mode_t mode);
