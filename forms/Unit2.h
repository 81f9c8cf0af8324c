#pragma once

#include "ui_Unit2.h"

#include "platform/services.h"

#include <QDialog>
#include <QUrl>

// The maker's web page as configured for the build.
QUrl MakerPage();
// An address as the About box shows it: without its scheme and trailing slash.
QString AddressCaption(const QUrl& address);

// The About box: what the program is for, its author and maker, and a link
// to the maker's web page. Shown once, without blocking, after start-up;
// closing it only hides it.
class TForm2 : public QDialog, private Ui::TForm2 {
    Q_OBJECT
public:
    explicit TForm2(const platform::Services& services, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowMakerAddress();
    void CentreOnScreen();

    void Button1Click();
    void Memo1MouseDown();
    void Image1Click();

    platform::Services services_;
};
