// Saves of a participant list that do not run to their end: the program
// killed at each system call of the save (a crash, a power button, the
// session ended), and a flush to the disk that fails. Whatever happens, the
// file reads as the old list or the new one, never a mixture, and what the
// program says is true.
#include "tests/support/list_files.h"
#include "tests/support/save_child.h"
#include "tests/support/test_main.h"

#include "files/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using listfiles::AllEntries;
using listfiles::ReadFile;
using listfiles::Unconfirmed;
using listfiles::Utf16List;
using listfiles::Utf8List;
using listfiles::WriteError;
using listfiles::WriteFile;

// What a file reads as while a save writes it in place (see WriteInPlace).
const QString HalfWrittenInPlace = QStringLiteral(
    "Listan kan inte hämtas: rad 1 i filen innehåller ett nolltecken (NUL), och namnen efter det skulle gå "
    "förlorade. Deltagarlistan är oförändrad.");

const QStringList OldNames = {"Agnes Nybersson", "Birgitta Berg", "Cem Demir", "Dan Ek", "Eva Fors"};
const QStringList Shorter = {"Ny1", "Ny2"};
const QStringList Longer = {"Ny1", "Ny2", "Ny3", "Ny4", "Ny5", "Ny6", "Ny7", "Ny8", "Åsa Öberg"};

// What stands where the list is saved before the save.
enum class Before {
    OneName,   // the old list, with no other name: a new file takes its place
    TwoNames,  // the old list, with a second hard link: it is written in place
    Nothing,   // no file yet
};

}  // namespace

class TestInterruptedSave : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> folder_;

    QString ListPath() const { return folder_->filePath("klass.olu"); }
    QString OtherName() const { return folder_->filePath("samma.olu"); }

    // The folder as it is before each save: nothing in it but the list.
    void LayOut(Before before)
    {
        for (const QString& entry : AllEntries(folder_->path()))
            QFile::remove(folder_->filePath(entry));
        if (before == Before::Nothing)
            return;
        WriteFile(ListPath(), Utf8List(OldNames));
        if (before == Before::TwoNames)
            listfiles::HardLink(ListPath(), OtherName());
    }

    QStringList ListEntries(Before before) const
    {
        return before == Before::TwoNames ? QStringList{"klass.olu", "samma.olu"} : QStringList{"klass.olu"};
    }

private slots:
    void init() { folder_ = std::make_unique<QTemporaryDir>(); }

    // Killed at each system call of a save, the file reads as the old list or
    // the new one; written in place it may also read as a save broken off,
    // which is refused with a message. A left-over file of the save is never
    // shown as a list, and the next save removes it.
    void killedAtEachSystemCall_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        for (const Before before : {Before::OneName, Before::TwoNames}) {
            const char* how = before == Before::OneName ? "replaced" : "in place";
            QTest::addRow("%s, shorter, same encoding", how) << int(before) << Utf8List(Shorter) << Shorter;
            QTest::addRow("%s, longer, same encoding", how) << int(before) << Utf8List(Longer) << Longer;
            QTest::addRow("%s, shorter, other encoding", how) << int(before) << Utf16List(Shorter) << Shorter;
            QTest::addRow("%s, longer, other encoding", how) << int(before) << Utf16List(Longer) << Longer;
        }
        QTest::newRow("a new file") << int(Before::Nothing) << Utf16List(Longer) << Longer;
    }
    void killedAtEachSystemCall()
    {
        QFETCH(int, before);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        const std::optional<QString> strace = savechild::Strace();
        if (!strace)
            QSKIP("strace is missing, or may not trace a child here");
        LayOut(Before(before));
        const QList<savechild::Call> calls = savechild::CallsOfASave(*strace, ListPath(), bytes);
        QVERIFY2(calls.size() >= 10, "the trace holds no save");
        const QString missing = QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(ListPath());

        int oldList = 0;
        int newList = 0;
        int brokenOff = 0;
        for (const savechild::Call& call : calls) {
            LayOut(Before(before));
            const QByteArray where = call.name + " number " + QByteArray::number(call.number);
            QVERIFY2(savechild::SaveTampered(*strace, call, "signal=KILL", ListPath(), bytes).killed, where);

            const savechild::Loaded loaded = savechild::Load(ListPath());
            const bool wasOld = Before(before) == Before::Nothing
                                    ? loaded.message == missing
                                    : loaded.message.isEmpty() && loaded.names == OldNames;
            const bool isNew = loaded.message.isEmpty() && loaded.names == names;
            const bool inPlace = Before(before) == Before::TwoNames && loaded.message == HalfWrittenInPlace;
            QVERIFY2(wasOld || isNew || inPlace,
                     where + ": " + (loaded.message + loaded.names.join(QStringLiteral(", "))).toUtf8());
            oldList += wasOld ? 1 : 0;
            newList += isNew ? 1 : 0;
            brokenOff += inPlace ? 1 : 0;
            // Not among the lists, even with hidden files shown.
            const QStringList lists = QDir(folder_->path()).entryList({"*.olu"}, QDir::Files | QDir::Hidden);
            QCOMPARE(lists, Before(before) == Before::Nothing && !isNew ? QStringList() : ListEntries(Before(before)));
            if (Before(before) == Before::TwoNames)
                QCOMPARE(ReadFile(OtherName()), ReadFile(ListPath()));

            // The next save takes the file over and leaves nothing behind.
            QCOMPARE(files::ReplaceWholeFile(ListPath(), bytes), std::nullopt);
            QCOMPARE(savechild::Load(ListPath()).names, names);
            QCOMPARE(AllEntries(folder_->path()), ListEntries(Before(before)));
        }
        qInfo("%lld system calls killed: the old list %d times, the new one %d times, a save broken off %d times",
              qlonglong(calls.size()), oldList, newList, brokenOff);
        // The kills fell before and after the point where the new list takes the old one's place.
        QVERIFY(oldList > 0 && newList > 0);
    }

    // A flush to the disk that fails before the new list takes the old one's
    // place fails the save, and the old list stays; one that fails after it
    // leaves the new list, and the program says that the disk may not have it.
    void aFailingFlush_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("flush");  // which flush of the save fails, from 1
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("newList");
        const int replaced = int(Before::OneName);
        const int inPlace = int(Before::TwoNames);
        QTest::newRow("replaced: the new file") << replaced << 1 << 1 << WriteError << false;
        QTest::newRow("replaced: the folder after the rename") << replaced << 2 << 0 << Unconfirmed << true;
        QTest::newRow("in place: after the first bytes are made NUL") << inPlace << 1 << 1 << WriteError << false;
        QTest::newRow("in place: before the first bytes are written") << inPlace << 2 << 1 << WriteError << false;
        QTest::newRow("in place: at the end") << inPlace << 3 << 0 << Unconfirmed << true;
        QTest::newRow("a new file: the folder after the rename")
            << int(Before::Nothing) << 2 << 0 << Unconfirmed << true;
    }
    void aFailingFlush()
    {
        QFETCH(int, before);
        QFETCH(int, flush);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(bool, newList);
        const std::optional<QString> strace = savechild::Strace();
        if (!strace)
            QSKIP("strace is missing, or may not trace a child here");
        const QByteArray bytes = Utf16List(Shorter);
        LayOut(Before(before));
        QList<savechild::Call> flushes;
        for (const savechild::Call& call : savechild::CallsOfASave(*strace, ListPath(), bytes)) {
            if (call.name == "fsync")
                flushes.append(call);
        }
        QVERIFY(flush <= flushes.size());

        LayOut(Before(before));
        const savechild::End end = savechild::SaveTampered(*strace, flushes[flush - 1], "error=EIO", ListPath(), bytes);
        QVERIFY(!end.killed);
        QCOMPARE(end.exitCode, exitCode);
        QCOMPARE(end.output, message);
        QCOMPARE(savechild::Load(ListPath()).names, newList ? Shorter : OldNames);
        QCOMPARE(AllEntries(folder_->path()), ListEntries(Before(before)));
    }
};

ORDILUNA_TEST_MAIN(TestInterruptedSave)
#include "tst_interrupted_save.moc"
