#include "platform/prompts.h"

#include "platform/failure.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace platform {

void MessageBoxPrompts::ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok);
    box.exec();
}

bool MessageBoxPrompts::Confirm(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), text,
                    QMessageBox::Yes | QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void ReportFailure(Prompts& prompts, const std::exception& failure)
{
    if (const auto* platformError = dynamic_cast<const PlatformError*>(&failure))
        prompts.ShowMessage(platformError->text());
    else
        prompts.ShowMessage(QString::fromLocal8Bit(failure.what()));
}

}  // namespace platform
