#include "fuzz/sound_open_checks.h"

#include "os/failure.h"
#include "platform/sound_file.h"

#include <QFile>

#include <vector>

namespace filecheck {

namespace {

// Reads a sound as a play streams it, block by block and from its start
// twice, so that the decoders behind the header are reached too; a cap keeps
// a header's huge claim quick.
std::optional<QString> CheckSoundStream(const QString& path)
{
    constexpr std::size_t BlockFrames = 4096;
    constexpr std::size_t MostFrames = 1 << 20;
    const std::shared_ptr<platform::SoundFile> sound = platform::SoundFile::Open(path, QStringLiteral("fuzz.wav"));
    std::vector<float> block(BlockFrames * std::size_t(sound->Channels()));
    for (int play = 0; play < 2 && sound->Rewind(); ++play) {
        std::size_t got = 0;
        for (std::size_t frames = 0; frames < MostFrames; frames += got) {
            got = sound->Read(block.data(), BlockFrames);
            if (got == 0)
                break;
            if (got > BlockFrames)
                return QStringLiteral("a read gave %1 frames for a block of %2").arg(got).arg(BlockFrames);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> CheckSoundOpen(const QByteArray& fileBytes, const QDir& folder)
{
    const QString name = QStringLiteral("SLUT0.wav");
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(fileBytes) != fileBytes.size())
        return QStringLiteral("cannot write the sound file into %1").arg(folder.path());
    file.close();

    // What a play opens on the sound output's thread: a file that cannot be
    // played must say why, and one that opens must stream to its end.
    try {
        platform::SoundFile::Open(folder.filePath(name), name);
    } catch (const os::Failure& error) {
        if (error.text().isEmpty())
            return QStringLiteral("a sound that cannot be opened gave no message");
        return std::nullopt;
    }
    return CheckSoundStream(folder.filePath(name));
}

}  // namespace filecheck
