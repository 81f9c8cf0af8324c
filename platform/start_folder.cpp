#include "platform/start_folder.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <thread>

namespace platform {

namespace {

// The kernel's own file systems, by the magic numbers of <linux/magic.h>.
constexpr std::array<unsigned long, 16> PseudoFileSystems = {
    0x9fa0,      // proc
    0x62656572,  // sysfs
    0x1cd1,      // devpts
    0x27e0eb,    // cgroup
    0x63677270,  // cgroup2
    0x64626720,  // debugfs
    0x74726163,  // tracefs
    0x73636673,  // securityfs
    0xcafe4a11,  // bpf
    0x62656570,  // configfs
    0x6165676c,  // pstore
    0xde5e81e4,  // efivarfs
    0x65735543,  // fusectl
    0x42494e4d,  // binfmt_misc
    0x19800202,  // mqueue
    0x958458f6,  // hugetlbfs
};

// /dev is a tmpfs like any other by its magic number; it is known by its place.
bool UnderKernelFolder(const QByteArray& realPath)
{
    for (const QByteArray& kernelFolder :
         {QByteArrayLiteral("/dev"), QByteArrayLiteral("/proc"), QByteArrayLiteral("/sys")}) {
        if (realPath == kernelFolder || realPath.startsWith(kernelFolder + '/'))
            return true;
    }
    return false;
}

// What the candidates answered, shared with their threads, which may outlive the wait.
struct Answers {
    std::mutex mutex;
    std::condition_variable answered;
    std::vector<std::optional<QString>> folders;  // nothing yet; an empty path: not usable
};

// The first usable folder in order, once every candidate before it has answered.
std::optional<QString> Decided(const Answers& answers, bool passOverSilent)
{
    for (const std::optional<QString>& folder : answers.folders) {
        if (!folder) {
            if (passOverSilent)
                continue;
            return std::nullopt;
        }
        if (!folder->isEmpty())
            return *folder;
    }
    return QDir::rootPath();
}

}  // namespace

bool IsUsableFolder(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    struct stat status = {};
    struct statfs system = {};
    if (folder.isEmpty() || stat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        statfs(name.constData(), &system) != 0)
        return false;
    const auto kind = static_cast<unsigned long>(system.f_type);
    if (std::find(PseudoFileSystems.begin(), PseudoFileSystems.end(), kind) != PseudoFileSystems.end())
        return false;
    const std::unique_ptr<char, decltype(&std::free)> realPath(realpath(name.constData(), nullptr), &std::free);
    return realPath && !UnderKernelFolder(QByteArray(realPath.get()));
}

QString FirstUsableFolder(const std::vector<FolderCandidate>& candidates, std::chrono::milliseconds patience)
{
    const auto answers = std::make_shared<Answers>();
    answers->folders.resize(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        std::thread([answers, i, candidate = candidates[i]] {
            QString folder = candidate();
            if (!IsUsableFolder(folder))
                folder = QStringLiteral("");
            const std::lock_guard lock(answers->mutex);
            answers->folders[i] = folder;
            answers->answered.notify_all();
        }).detach();
    }
    std::unique_lock lock(answers->mutex);
    std::optional<QString> folder;
    answers->answered.wait_for(lock, patience, [&] { return (folder = Decided(*answers, false)).has_value(); });
    return folder ? *folder : *Decided(*answers, true);
}

}  // namespace platform
