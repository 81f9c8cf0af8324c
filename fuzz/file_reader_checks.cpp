#include "fuzz/file_reader_checks.h"

#include "platform/failure.h"
#include "platform/list_file.h"
#include "platform/sound_player.h"

#include <QFile>

namespace filecheck {

namespace {

QString Describe(const QStringList& names)
{
    QStringList shown;
    for (const QString& name : names)
        shown.append(QString::fromLatin1(name.toUtf8().toPercentEncoding()));
    return QStringLiteral("[%1]").arg(shown.join(QStringLiteral(", ")));
}

}  // namespace

std::optional<QString> CheckListFile(const QByteArray& fileBytes, const QByteArray& systemCodePage)
{
    const core::ListEncoding encoding = platform::ListFileEncoding(fileBytes);
    QStringList names;
    try {
        names = platform::ListFileNames(fileBytes, systemCodePage);
    } catch (const platform::PlatformError& error) {
        if (error.text().isEmpty())
            return QStringLiteral("a list that cannot be read gave no message");
        return std::nullopt;
    }

    const QByteArray saved = platform::ListFileBytes(names, encoding, systemCodePage);
    if (platform::ListFileEncoding(saved) != encoding)
        return QStringLiteral("the saved list reads back in another encoding");
    QStringList readBack;
    try {
        readBack = platform::ListFileNames(saved, systemCodePage);
    } catch (const platform::PlatformError& error) {
        return QStringLiteral("the saved list cannot be read back: %1").arg(error.text());
    }
    if (readBack != names)
        return QStringLiteral("the saved list reads back as %1 instead of %2").arg(Describe(readBack), Describe(names));
    return std::nullopt;
}

std::optional<QString> CheckSoundOpen(const QByteArray& fileBytes, const QDir& folder)
{
    const QString name = QStringLiteral("SLUT0.wav");
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(fileBytes) != fileBytes.size())
        return QStringLiteral("cannot write the sound file into %1").arg(folder.path());
    file.close();

    platform::SoundPlayer player(folder);
    player.SetFileName(name);
    try {
        player.Open();
    } catch (const platform::PlatformError& error) {
        if (error.text().isEmpty())
            return QStringLiteral("a sound that cannot be opened gave no message");
        if (player.IsOpen())
            return QStringLiteral("a failed open left the player open");
        return std::nullopt;
    }
    if (!player.IsOpen())
        return QStringLiteral("the open succeeded but the player is not open");
    player.Close();
    return std::nullopt;
}

}  // namespace filecheck
