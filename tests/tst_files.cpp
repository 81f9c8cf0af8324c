// The files layer's own helpers, without the windows: whether a name in a
// folder is a file, links followed.
#include "files/files.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void fileExistsFollowsLinks()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("real.wav")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Five names cover the cases: a plain file, a link to it, a link to a name that does not
        // exist, a folder, and a name with nothing behind it.
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("real.wav")), folder.filePath(QStringLiteral("link.wav"))));
        QVERIFY(
            QFile::link(folder.filePath(QStringLiteral("gone.wav")), folder.filePath(QStringLiteral("dangling.wav"))));
        // The folder ends in .wav so that the answer cannot rest on the name alone. Only a file,
        // reached directly or through a link, counts.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.wav")));
        const QDir dir(folder.path());
        QVERIFY(files::FileExists(dir, QStringLiteral("real.wav")));
        QVERIFY(files::FileExists(dir, QStringLiteral("link.wav")));
        QVERIFY(!files::FileExists(dir, QStringLiteral("dangling.wav")));
        QVERIFY(!files::FileExists(dir, QStringLiteral("folder.wav")));
        QVERIFY(!files::FileExists(dir, QStringLiteral("missing.wav")));
    }
};

ORDILUNA_TEST_MAIN(TestFiles)
#include "tst_files.moc"
