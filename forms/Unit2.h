#pragma once

#include "ui_Unit2.h"

#include "platform/services.h"

#include <QDialog>

// The About box: what the program is for, its author and maker, and a link
// to the maker's web page. Shown once, without blocking, after start-up.
class TForm2 : public QDialog, private Ui::TForm2 {
    Q_OBJECT
public:
    explicit TForm2(const platform::Services& services, QWidget* parent = nullptr);

private:
    void Button1Click();

    platform::Services services_;
};
