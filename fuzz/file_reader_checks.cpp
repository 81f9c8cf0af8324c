#include "fuzz/file_reader_checks.h"

#include "files/code_page.h"
#include "files/list_file.h"
#include "platform/failure.h"
#include "platform/sound_file.h"

#include <QFile>

#include <vector>

namespace filecheck {

namespace {

QString Describe(const QStringList& names)
{
    QStringList shown;
    for (const QString& name : names)
        shown.append(QString::fromLatin1(name.toUtf8().toPercentEncoding()));
    return QStringLiteral("[%1]").arg(shown.join(QStringLiteral(", ")));
}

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

QList<QByteArray> ListCodePages()
{
    QList<QByteArray> codePages;
    for (const char* codeSet : {"UTF-8", "WINDOWS-1252", "ANSI_X3.4-1968"}) {
        const QByteArray codePage = QByteArray::fromStdString(core::ListCodePage(codeSet));
        if (!codePages.contains(codePage))
            codePages.append(codePage);
    }
    return codePages;
}

std::optional<QString> CheckListFile(const QByteArray& fileBytes, const QByteArray& systemCodePage)
{
    files::ListFile list;
    try {
        list = files::DecodeListFile(fileBytes, systemCodePage);
    } catch (const platform::PlatformError& error) {
        if (error.text().isEmpty())
            return QStringLiteral("a list that cannot be read gave no message");
        return std::nullopt;
    }

    const files::EncodedListFile saved = files::EncodeListFile(list.names, list.encoding, systemCodePage);
    if (saved.encoding != list.encoding && saved.encoding != core::ListEncoding::Utf8)
        return QStringLiteral("the list is saved in an encoding that is neither its own nor UTF-8");
    files::ListFile readBack;
    try {
        readBack = files::DecodeListFile(saved.bytes, systemCodePage);
    } catch (const platform::PlatformError& error) {
        return QStringLiteral("the saved list cannot be read back: %1").arg(error.text());
    }
    if (readBack.names != list.names)
        return QStringLiteral("the saved list reads back as %1 instead of %2")
            .arg(Describe(readBack.names), Describe(list.names));
    // Loading and saving once more changes no byte. The encoding read back may
    // differ from the one saved only where both write the names alike (ASCII
    // names in either code page without a mark).
    if (files::EncodeListFile(readBack.names, readBack.encoding, systemCodePage).bytes != saved.bytes)
        return QStringLiteral("saving the list a second time gives other bytes");
    return std::nullopt;
}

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
    } catch (const platform::PlatformError& error) {
        if (error.text().isEmpty())
            return QStringLiteral("a sound that cannot be opened gave no message");
        return std::nullopt;
    }
    return CheckSoundStream(folder.filePath(name));
}

}  // namespace filecheck
