#include "platform/prompts.h"

#include "os/failure.h"
#include "platform/handlers.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {
// Messages may break their lines with a carriage return alone, which Qt's
// message box would not show as a line break.
QString Displayed(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// A box belongs to the window in front, so that window managers and
// compositors keep it above that window: the modal dialog that waits, else
// the active window, else the main window (a compositor may give no window
// the focus). None before the first window is shown.
QWidget* WindowInFront()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    }
    return nullptr;
}
}  // namespace

void MessageBoxPrompts::ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), Displayed(text), QMessageBox::Ok,
                    WindowInFront());
    box.exec();
}

bool MessageBoxPrompts::Confirm(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), Displayed(text),
                    QMessageBox::Yes | QMessageBox::No, WindowInFront());
    // Named here rather than left to the catalogues, so that the answer reads
    // "Ja" or "Nej" even where Qt's Swedish catalogue is missing.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Nej"));
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void ReportFailure(Prompts& prompts, const std::exception& failure)
{
    if (const auto* worded = dynamic_cast<const os::Failure*>(&failure))
        prompts.ShowMessage(worded->text());
    else
        prompts.ShowMessage(QString::fromLocal8Bit(failure.what()));
}

}  // namespace platform
