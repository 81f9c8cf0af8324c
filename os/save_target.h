#pragma once

#include "os/descriptor.h"

#include <QByteArray>

namespace os {

// A folder open for the steps of a save: for reading where the user may read
// it, so that it can be listed and flushed; else only for finding names in it.
struct OpenFolder {
    Descriptor folder{-1};
    bool readable = false;
    int error = 0;  // why it could not be opened
};
OpenFolder OpenFolderAt(int from, const QByteArray& path);

// The file a save writes: the folder that holds it, open, and its name there,
// after following links to their end. Every later step works relative to the
// open folder, so a folder renamed or replaced meanwhile cannot redirect it.
struct SaveTarget {
    OpenFolder folder;
    QByteArray name;
    int error = 0;
};

// Finds the file that a save to `path` writes. A link is followed to its
// target, the target's folder included, unless it lies in a folder that
// someone other than the user can write and is owned neither by the user nor
// by the owner of the file it names: a link planted there could send the
// user's list over a file of their own (the kernel's rule for links in shared
// temporary folders, applied to every shared folder). The error is the
// system's error number: EACCES for such a link, ELOOP for too many links.
SaveTarget ResolveSaveTarget(const QByteArray& path);

}  // namespace os
