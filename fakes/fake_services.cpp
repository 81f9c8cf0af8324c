/*
 * Test doubles that record each request made of them and answer from fields a test sets
 * beforehand. Callbacks let a test act while a message, question or wait is under way.
 */
#include "fakes/fake_services.h"

#include <QCoreApplication>

void FakePrompts::ShowMessage(const QString& text)
{
    messages.append(text);
    if (whileShown)
        whileShown();
}

bool FakePrompts::Confirm(const QString& text)
{
    questions.append(text);
    if (whileShown)
        whileShown();
    // Each question consumes the next scripted answer.
    return !answers.isEmpty() && answers.takeFirst();
}

void InstantPacer::Wait(int msecs)
{
    waits.append(msecs);
    // Pending events are handled before duringWait runs, so the callback sees their effects.
    QCoreApplication::processEvents();
    if (duringWait)
        duringWait();
}

std::optional<QString> FakeFileChooser::ChooseSavePath(QWidget*, const platform::FileDialogRequest& request)
{
    asked.append(request);
    return answer;
}

std::optional<QString> FakeFileChooser::ChooseOpenPath(QWidget*, const platform::FileDialogRequest& request)
{
    asked.append(request);
    return answer;
}
