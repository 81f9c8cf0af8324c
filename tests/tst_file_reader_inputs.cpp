// Every seed of the fuzz targets and every input that ever made one fail,
// through the same checks the fuzzers make.
#include "fuzz/file_reader_checks.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString SourceDir = QStringLiteral(ORDILUNA_SOURCE_DIR);

// Every file of these folders, as test rows named after folder and file.
void AddFileRows(const QStringList& folders)
{
    QTest::addColumn<QString>("path");
    int rows = 0;
    for (const QString& folder : folders) {
        QDirIterator files(SourceDir + folder, QDir::Files | QDir::NoDotAndDotDot);
        while (files.hasNext()) {
            const QString path = files.next();
            if (files.fileName().startsWith(QLatin1Char('.')))
                continue;
            QTest::newRow(qPrintable(folder + QLatin1Char('/') + files.fileName())) << path;
            ++rows;
        }
    }
    if (rows == 0)
        qFatal("no inputs found under %s", qPrintable(SourceDir));
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

}  // namespace

class FileReaderInputs : public QObject {
    Q_OBJECT
private slots:
    void listFile_data() { AddFileRows({"/fuzz/corpus/list_file", "/tests/fixtures/fuzz/list_file"}); }
    void listFile()
    {
        QFETCH(QString, path);
        const QByteArray bytes = Contents(path);
        for (const QByteArray& codePage : {QByteArray("UTF-8"), QByteArray("WINDOWS-1252")}) {
            const std::optional<QString> fault = filecheck::CheckListFile(bytes, codePage);
            QVERIFY2(!fault, qPrintable(QString::fromLatin1(codePage) + QLatin1String(": ") + fault.value_or(QString())));
        }
    }

    void soundOpen_data() { AddFileRows({"/fuzz/corpus/sound_open", "/tests/fixtures/fuzz/sound_open"}); }
    void soundOpen()
    {
        QFETCH(QString, path);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::optional<QString> fault = filecheck::CheckSoundOpen(Contents(path), QDir(folder.path()));
        QVERIFY2(!fault, qPrintable(fault.value_or(QString())));
    }
};

QTEST_GUILESS_MAIN(FileReaderInputs)
#include "tst_file_reader_inputs.moc"
