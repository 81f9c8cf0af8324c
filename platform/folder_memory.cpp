#include "platform/folder_memory.h"

#include "os/regular_file.h"
#include "os/replacement_file.h"
#include "os/save_target.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace {

// A path of some thousand characters, with room to spare.
constexpr qint64 LargestSettingsFile = 8 * 1024;

const QByteArray Section = QByteArrayLiteral("[General]");
const QByteArray Key = QByteArrayLiteral("listFolder");

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The value as Qt writes a string into an INI file, always quoted: a
// backslash or a quote escaped, a control character as \x and its code (and
// a hex digit right after it too, since Qt reads all the digits that follow),
// everything else as UTF-8. A leading @ is doubled.
QByteArray Quoted(const QString& value)
{
    const QByteArray utf8 = (value.startsWith(u'@') ? QStringLiteral("@") + value : value).toUtf8();
    QByteArray quoted = "\"";
    bool afterCode = false;
    for (const char c : utf8) {
        const bool control = quint8(c) < 0x20 || c == 0x7F;
        if (control || (afterCode && IsHexDigit(c)))
            quoted += "\\x" + QByteArray::number(quint8(c), 16);
        else if (c == '\\' || c == '"')
            quoted += '\\' + QByteArray(1, c);
        else
            quoted += c;
        afterCode = control || (afterCode && IsHexDigit(c));
    }
    return quoted + '"';
}

// Reads a value as Qt's INI reader does: quotes are dropped, backslash
// escapes are read, and outside quotes a comma makes a list (no folder) and
// a semicolon starts a comment.
std::optional<QString> Unquoted(const QByteArray& value)
{
    QByteArray bytes;
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && i + 1 < value.size()) {
            const char escaped = value[++i];
            static const QByteArray named = QByteArrayLiteral("a\ab\bf\fn\nr\rt\tv\v");
            const qsizetype at = named.indexOf(escaped);
            if (escaped == 'x' || (escaped >= '0' && escaped <= '7')) {
                const bool hex = escaped == 'x';
                qsizetype end = hex ? i + 1 : i;
                while (end < value.size() && (hex ? IsHexDigit(value[end]) : value[end] >= '0' && value[end] <= '7'))
                    ++end;
                const qsizetype start = hex ? i + 1 : i;
                const uint code = value.mid(start, end - start).toUInt(nullptr, hex ? 16 : 8);
                bytes += QString(QChar(char16_t(code))).toUtf8();
                i = end - 1;
            } else if (at >= 0 && at % 2 == 0) {
                bytes += named[at + 1];
            } else {
                bytes += escaped;
            }
        } else if (!quoted && c == ';') {
            break;
        } else if (!quoted && c == ',') {
            return std::nullopt;
        } else {
            bytes += c;
        }
    }
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QStringLiteral("@@")))
        return text.mid(1);
    if (text.startsWith(u'@'))
        return std::nullopt;
    return text;
}

}  // namespace

QString FolderMemory::DefaultSettingsFile()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!config.startsWith(u'/')) {
        const QString home = qEnvironmentVariable("HOME");
        if (!home.startsWith(u'/'))
            return {};
        config = home + QStringLiteral("/.config");
    }
    return config + QStringLiteral("/ordiluna.conf");
}

QByteArray FolderMemory::TextFor(const QString& folder)
{
    return Section + '\n' + Key + '=' + Quoted(folder) + '\n';
}

std::optional<QString> FolderMemory::FolderIn(const QByteArray& text)
{
    bool inSection = false;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inSection = line == Section;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (inSection && equals > 0 && line.left(equals).trimmed() == Key)
            return Unquoted(line.mid(equals + 1).trimmed());
    }
    return std::nullopt;
}

std::optional<QString> FolderMemory::Read() const
{
    if (settingsFile_.isEmpty())
        return std::nullopt;
    const os::RegularFile opened = os::OpenRegularFile(AT_FDCWD, QFile::encodeName(settingsFile_), O_RDONLY);
    if (opened.error != 0)
        return std::nullopt;
    const os::WholeFile whole = os::ReadToEnd(opened, LargestSettingsFile);
    if (whole.error != 0)
        return std::nullopt;
    // A relative path would lead into the working folder.
    const std::optional<QString> folder = FolderIn(whole.bytes);
    return folder && folder->startsWith(u'/') ? folder : std::nullopt;
}

void FolderMemory::Write(const QString& folder) const
{
    if (settingsFile_.isEmpty())
        return;
    os::SaveTarget target = os::ResolveSaveTarget(QFile::encodeName(settingsFile_));
    // The settings folder itself may be made, within a folder that exists.
    if (target.error == ENOENT && mkdir(QFile::encodeName(QFileInfo(settingsFile_).path()).constData(), 0700) == 0)
        target = os::ResolveSaveTarget(QFile::encodeName(settingsFile_));
    if (target.error != 0)
        return;
    const int folderDescriptor = target.folder.folder.get();
    // Only a regular file is replaced: a link to a device or a FIFO stays as it is.
    struct stat status = {};
    if (fstatat(folderDescriptor, target.name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(status.st_mode))
        return;
    if (target.folder.readable)
        os::ReplacementFile::RemoveLeftovers(folderDescriptor, target.name);
    int error = 0;
    os::ReplacementFile file(folderDescriptor, target.name, 0600, error);
    if (error == 0 && file.WriteAndSync(TextFor(folder)))
        file.Replace();
}

}  // namespace platform
