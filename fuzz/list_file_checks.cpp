/*
 * Checks that the participant list reader copes with any bytes. Decoding either succeeds or fails
 * with a worded message. A decoded list that is saved and reread gives the same names, and saving
 * it again gives the same bytes. ListCodePages gathers the distinct system code pages that each
 * input is run under.
 */
#include "fuzz/list_file_checks.h"

#include "files/code_page.h"
#include "files/list_file.h"
#include "os/failure.h"

namespace filecheck {

namespace {

// Percent-encodes each name's UTF-8 so that control bytes and odd characters show plainly in a
// report; for example, the name "a b" shows as [a%20b].
QString Describe(const QStringList& names)
{
    QStringList shown;
    for (const QString& name : names)
        shown.append(QString::fromLatin1(name.toUtf8().toPercentEncoding()));
    return QStringLiteral("[%1]").arg(shown.join(QStringLiteral(", ")));
}

}  // namespace

QList<QByteArray> ListCodePages()
{
    QList<QByteArray> codePages;
    for (const char* codeSet : {"UTF-8", "WINDOWS-1252", "ANSI_X3.4-1968"}) {
        // Locales whose code sets give the same list code page are run only once.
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
    } catch (const os::Failure& error) {
        if (error.text().isEmpty())
            return QStringLiteral("a list that cannot be read gave no message");
        // An unreadable list that says why is an accepted outcome, not a fault.
        return std::nullopt;
    }

    const files::EncodedListFile saved = files::EncodeListFile(list.names, list.encoding, systemCodePage);
    if (saved.encoding != list.encoding && saved.encoding != core::ListEncoding::Utf8)
        return QStringLiteral("the list is saved in an encoding that is neither its own nor UTF-8");
    files::ListFile readBack;
    try {
        readBack = files::DecodeListFile(saved.bytes, systemCodePage);
    } catch (const os::Failure& error) {
        return QStringLiteral("the saved list cannot be read back: %1").arg(error.text());
    }
    // Comparing the names alone lets an encoding change to UTF-8 pass, as long as the text
    // survives.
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

}  // namespace filecheck
