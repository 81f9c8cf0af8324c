// Every seed of the fuzz targets and every input that ever made one fail,
// through the same checks the fuzzers make.
#include "files/list_file.h"
#include "fuzz/list_file_checks.h"
#include "fuzz/sound_open_checks.h"
#include "platform/sound_file.h"
#include "tests/support/list_files.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString SourceDir = QStringLiteral(ORDILUNA_SOURCE_DIR);

// Every file of the target's seed folder and of its fixture folder, as test
// rows named after folder and file. Seeds are good files of their kind.
void AddFileRows(const QString& target)
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("seed");
    int rows = 0;
    for (const bool seed : {true, false}) {
        const QString folder =
            (seed ? QStringLiteral("/fuzz/corpus/") : QStringLiteral("/tests/fixtures/fuzz/")) + target;
        QDirIterator files(SourceDir + folder, QDir::Files | QDir::NoDotAndDotDot);
        while (files.hasNext()) {
            const QString path = files.next();
            if (files.fileName().startsWith(QLatin1Char('.')))
                continue;
            QTest::newRow(qPrintable(folder + QLatin1Char('/') + files.fileName())) << path << seed;
            ++rows;
        }
    }
    if (rows == 0)
        qFatal("no inputs found under %s", qPrintable(SourceDir));
}

}  // namespace

class FileReaderInputs : public QObject {
    Q_OBJECT
private slots:
    void listFile_data() { AddFileRows(QStringLiteral("list_file")); }
    void listFile()
    {
        QFETCH(QString, path);
        QFETCH(bool, seed);
        const QByteArray bytes = listfiles::ReadFile(path);
        for (const QByteArray& codePage : filecheck::ListCodePages()) {
            const std::optional<QString> fault = filecheck::CheckListFile(bytes, codePage);
            QVERIFY2(!fault,
                     qPrintable(QString::fromLatin1(codePage) + QLatin1String(": ") + fault.value_or(QString())));
            // A good list reads without a message and holds names.
            if (seed)
                QVERIFY(!files::DecodeListFile(bytes, codePage).names.isEmpty());
        }
    }

    void soundOpen_data() { AddFileRows(QStringLiteral("sound_open")); }
    void soundOpen()
    {
        QFETCH(QString, path);
        QFETCH(bool, seed);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::optional<QString> fault = filecheck::CheckSoundOpen(listfiles::ReadFile(path), QDir(folder.path()));
        QVERIFY2(!fault, qPrintable(fault.value_or(QString())));
        // A good sound opens.
        if (seed) {
            const QString seedPath = folder.filePath(QStringLiteral("seed.wav"));
            QVERIFY(QFile::copy(path, seedPath));
            QVERIFY(platform::SoundFile::Open(seedPath, QStringLiteral("seed.wav"))->Channels() > 0);
        }
    }
};

QTEST_GUILESS_MAIN(FileReaderInputs)
#include "tst_file_reader_inputs.moc"
