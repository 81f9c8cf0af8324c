#include "forms/Unit2.h"

#include "platform/failure.h"
#include "platform/fonts.h"

// The logo lives in a resource of the static forms library, which must be
// registered before the design loads it. (Not in an unnamed namespace: the
// macro declares the resource's registration function where it stands.)
static void LoadDesignResources()
{
    Q_INIT_RESOURCE(forms);
}

TForm2::TForm2(const platform::Services& services, QWidget* parent)
    : QDialog(parent), services_(services)
{
    LoadDesignResources();
    setupUi(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    platform::ApplyDesignedFontHeights(this);
    connect(Button1, &QPushButton::clicked, this,
            platform::Guarded(*services_.prompts, [this] { Button1Click(); }));
}

void TForm2::Button1Click()
{
    close();
}
