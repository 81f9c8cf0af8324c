#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <vector>

namespace platform {

// Where a file dialog starts. Looking at a folder on a network share that has
// stopped answering (a laptop taken home with the school's share still
// mounted) waits as long as the share is silent, so each candidate is looked
// at on a thread of its own while the window waits a bounded time.

// How long the window waits for the candidates to answer.
inline constexpr std::chrono::milliseconds FolderPatience{800};

// A place to start in: a function that finds the folder (it may read a file,
// so it runs on the candidate's thread too), giving an empty path for none.
using FolderCandidate = std::function<QString()>;

// The first candidate, in their order, that is a folder a dialog can show.
// One that has not answered within `patience` is passed over for the next.
// The root folder when none is.
QString FirstUsableFolder(const std::vector<FolderCandidate>& candidates,
                          std::chrono::milliseconds patience = FolderPatience);

// Whether a dialog can start in the folder: it exists, and it is no
// pseudo-file-system of the kernel (/proc, /sys, /dev and their kind), whose
// files Qt's dialog would read and some of which never end.
bool IsUsableFolder(const QString& folder);

}  // namespace platform
