// Child process for tst_list_file: saves a participant list file as another
// user would. Started as root, it first becomes that user, with the group
// given as its only group, for good; otherwise it saves as the caller.
//
//   save_as_user UID GID PATH TEXT    (UID and GID "-": stay the caller)
//
// Exits 0 when the file was saved (with what the program would add, where it
// could not confirm the save on the disk, on standard output); 1 when the
// save failed, with the message the program shows on standard output; 77
// when it could not become the user.
#include "files/text_file.h"
#include "os/failure.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <unistd.h>

namespace {

bool BecomeUser(const char* uidText, const char* gidText)
{
    if (QByteArray(uidText) == "-")
        return true;
    const uid_t uid = uid_t(std::strtoul(uidText, nullptr, 10));
    const gid_t gid = gid_t(std::strtoul(gidText, nullptr, 10));
    // Groups first: only root may change them.
    return setgroups(1, &gid) == 0 && setgid(gid) == 0 && setuid(uid) == 0 && geteuid() == uid;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s UID GID PATH TEXT\n", argv[0]);
        return 2;
    }
    if (!BecomeUser(argv[1], argv[2])) {
        std::perror("cannot become the user");
        return 77;
    }
    try {
        if (const std::optional<QString> doubt = files::ReplaceWholeFile(QString::fromLocal8Bit(argv[3]), argv[4]))
            std::fputs(doubt->toLocal8Bit().constData(), stdout);
    } catch (const os::Failure& error) {
        std::fputs(error.text().toLocal8Bit().constData(), stdout);
        return 1;
    }
    return 0;
}
