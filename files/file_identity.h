#pragma once

#include <sys/stat.h>

namespace files {

// Gives a new file everything that decides who may use the old one: owner,
// group, permission bits, and the extended attributes (an ACL among them),
// then checks that it has them all. False where the system does not let the
// user give one of them (another user's file, a group the user is not in, a
// security label): the old file then cannot be replaced by a new one without
// changing who may use it.
bool GiveIdentity(int oldFile, const struct stat& old, int newFile);

}  // namespace files
