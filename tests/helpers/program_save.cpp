// Child process for tst_shared_list: the whole program, started as its entry
// starts it, adds NAMES names to the participants and saves them to PATH
// through "Spara lista" and the real file dialog, then ends.
//
//   program_save PATH NAMES
//
// Every message box the program shows is written to standard output, one
// line each, and closed. Exits with the program's own exit code.
#include "forms/Settings.h"
#include "forms/program.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

TSettingForm* SettingsDialog()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* settings = qobject_cast<TSettingForm*>(window))
            return settings;
    }
    qFatal("no settings dialog");
}

// Answers the file dialog with the path, and notes and closes each message box.
void AnswerDialogs(const QString& path)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        files->selectFile(path);
        static_cast<QDialog*>(files)->accept();
    } else if (auto* message = qobject_cast<QMessageBox*>(modal)) {
        std::printf("%s\n", message->text().toLocal8Bit().constData());
        std::fflush(stdout);
        message->accept();
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PATH NAMES\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int names = std::atoi(argv[2]);
    return RunProgram(argc, argv, [&](QWidget&) {
        QTimer::singleShot(0, [path, names] {
            auto* answerer = new QTimer(qApp);
            QObject::connect(answerer, &QTimer::timeout, [path] { AnswerDialogs(path); });
            answerer->start(20);
            TSettingForm* settings = SettingsDialog();
            for (int i = 1; i < names; ++i)
                settings->AppendParticipant(QStringLiteral("Elev nummer %1").arg(i));
            // The last one as the teacher adds a name, which enables "Spara lista".
            settings->findChild<QLineEdit*>(QStringLiteral("Edit2"))
                ->setText(QStringLiteral("Elev nummer %1").arg(names));
            settings->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
            settings->findChild<QPushButton*>(QStringLiteral("Button5"))->click();
            QApplication::exit(0);
        });
    });
}
