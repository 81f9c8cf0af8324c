#include "forms/Unit2.h"

#include "core/layout.h"
#include "platform/handlers.h"
#include "platform/url_opener.h"
#include "widgets/fonts.h"
#include "widgets/images.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTextDocument>
#include <QTextOption>

// The logo lives in a resource of the static forms library, which must be
// registered before it is read. (Not in an unnamed namespace: the macro
// declares the resource's registration function where it stands.)
static void RegisterLogoResource()
{
    Q_INIT_RESOURCE(forms);
}

namespace {
// A click as labels and pictures know it: the left button let go over the
// control that it was pressed on (the press grabs the mouse).
bool IsClick(const QWidget* control, const QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    return mouse->button() == Qt::LeftButton && control->rect().contains(mouse->position().toPoint());
}
}  // namespace

QUrl MakerPage()
{
    return QUrl(QStringLiteral(ORDILUNA_MAKER_URL));
}

QString AddressCaption(const QUrl& address)
{
    QString caption = address.toDisplayString(QUrl::RemoveScheme | QUrl::StripTrailingSlash);
    // Without its scheme an address with a host still starts with "//", and
    // the path "/" alone counts as no trailing slash.
    if (caption.startsWith(QLatin1String("//")))
        caption.remove(0, 2);
    if (caption.endsWith(QLatin1Char('/')))
        caption.chop(1);
    return caption;
}

TForm2::TForm2(const platform::Services& services, QWidget* parent) : QDialog(parent), services_(services)
{
    RegisterLogoResource();
    widgets::BuildFromDesign(this, [this] { setupUi(this); });
    Image1->setPixmap(widgets::ReadPicture(QStringLiteral(":/forms/logo.bmp"), "bmp"));
    // A fixed dialog frame: a title bar and a close button, nothing to resize with.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_QuitOnClose, false);

    QTextOption centred = Memo1->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    Memo1->document()->setDefaultTextOption(centred);
    ShowMakerAddress();

    const platform::Handlers on(this, *services_.prompts);
    on(Button1, &QPushButton::clicked, &TForm2::Button1Click);
    // Presses land on the memo's viewport, not on the memo itself.
    Memo1->viewport()->installEventFilter(this);
    Image1->installEventFilter(this);
    Label1->installEventFilter(this);
}

void TForm2::ShowMakerAddress()
{
    Label1->setText(AddressCaption(MakerPage()));
    // The label has taken its new width; keep it centred under the logo.
    Label1->move(core::CentredOffset(Panel1->width(), Label1->width()), Label1->y());
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo1->viewport() && event->type() == QEvent::MouseButtonPress)
        Memo1MouseDown();
    else if ((watched == Image1 || watched == Label1) && IsClick(static_cast<QWidget*>(watched), event))
        Image1Click();
    return QDialog::eventFilter(watched, event);
}

void TForm2::showEvent(QShowEvent* event)
{
    // Placed before the window appears, so it never shows elsewhere first.
    if (!event->spontaneous())
        CentreOnScreen();
    QDialog::showEvent(event);
}

void TForm2::CentreOnScreen()
{
    const QScreen* where = screen();
    if (where == nullptr)
        return;
    QRect outer = frameGeometry();
    outer.moveCenter(where->geometry().center());
    move(outer.topLeft());
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    // Only "Stäng" and the frame close the box; a dialog would otherwise
    // take Esc as a close as well.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm2::Button1Click()
{
    close();
}

void TForm2::Memo1MouseDown()
{
    Button1->setFocus(Qt::MouseFocusReason);
}

void TForm2::Image1Click()
{
    // Whether a browser could be started is not examined; the box stays open.
    services_.urls->Open(MakerPage());
}
