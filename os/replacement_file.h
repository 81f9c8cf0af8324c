#pragma once

#include "os/descriptor.h"

#include <QByteArray>

#include <sys/types.h>

namespace os {

// A new file written beside the one it is to replace, and renamed over it
// once it is whole and on the disk: whoever opens the name meanwhile, a
// program killed at any point, or a power cut, finds the old file or the new
// one, never a mixture.
//
// It is hidden and named after the file (".klass.olu.sparas-Xy12Zw"), so a
// file dialog shows it neither among the lists nor at all. One left behind by
// a program that was killed is removed by the next save of the same file
// (RemoveLeftovers). While it is being written it holds an exclusive lock, by
// which a leftover is told from a file that another program is still writing.
class ReplacementFile {
public:
    // Makes the file in the open folder; `mode` as for a new file (the umask
    // and a default ACL of the folder apply). Sets `error` when it cannot.
    ReplacementFile(int folder, const QByteArray& name, mode_t mode, int& error);
    // Removes the file unless it has replaced the old one.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    int get() const { return file_.get(); }

    // Writes all of the bytes and flushes them to the disk.
    bool WriteAndSync(const QByteArray& bytes);

    // Renames it over the file; 0, or the system's error number.
    int Replace();

    // Removes the replacement files that interrupted saves of `name` left in
    // the folder (which must be open for reading). A file another program
    // is still writing is locked, and stays.
    static void RemoveLeftovers(int folder, const QByteArray& name);

private:
    int folder_;
    QByteArray name_;
    QByteArray temporaryName_;
    Descriptor file_{-1};
};

// Flushes a folder's entries to the disk: a rename lasts only once they are.
bool SyncFolder(int folder);

// Writes all of the bytes at the offset, however many calls it takes.
bool WriteAllAt(int file, const char* bytes, qsizetype size, qint64 offset);

}  // namespace os
