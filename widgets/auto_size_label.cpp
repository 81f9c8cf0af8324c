/*
 * Labels fit their size hint whenever their text or font changes, unless an ancestor carries the
 * deferral property; then they only note that a fit is owed. A DeferredLabelSizing scope marks a
 * widget, and when it ends as the outermost scope on that widget, it clears the mark and makes
 * each owed fit.
 */
#include "widgets/auto_size_label.h"

#include <QEvent>
#include <QVariant>

namespace widgets {

namespace {
// Kept on the widget being built, so that the labels inside it can tell.
constexpr char SizingDeferredProperty[] = "labelSizingDeferred";

bool SizingDeferredAround(const QWidget* label)
{
    // The search starts at the parent, and any ancestor up to the top counts.
    for (const QWidget* widget = label->parentWidget(); widget != nullptr; widget = widget->parentWidget()) {
        if (widget->property(SizingDeferredProperty).toBool())
            return true;
    }
    return false;
}
}  // namespace

AutoSizeLabel::AutoSizeLabel(QWidget* parent) : QLabel(parent)
{
    setMargin(0);
    // With no margins, adjustSize fits the text alone.
    setContentsMargins(0, 0, 0, 0);
}

void AutoSizeLabel::setText(const QString& text)
{
    QLabel::setText(text);
    FitToContents();
}

void AutoSizeLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitToContents();
}

void AutoSizeLabel::FitToContents()
{
    if (SizingDeferredAround(this)) {
        fitOwed_ = true;
        return;
    }
    fitOwed_ = false;
    adjustSize();
}

void AutoSizeLabel::FitIfOwed()
{
    if (fitOwed_)
        FitToContents();
}

DeferredLabelSizing::DeferredLabelSizing(QWidget* widget)
    : widget_(widget), outermost_(!widget->property(SizingDeferredProperty).toBool())
{
    if (outermost_)
        widget_->setProperty(SizingDeferredProperty, true);
}

DeferredLabelSizing::~DeferredLabelSizing()
{
    if (!outermost_)
        return;
    // Cleared before the fits; otherwise each label would still see the mark and only defer again.
    widget_->setProperty(SizingDeferredProperty, QVariant());
    // A label still under another marked ancestor keeps its debt until that scope ends.
    for (AutoSizeLabel* label : widget_->findChildren<AutoSizeLabel*>())
        label->FitIfOwed();
}

}  // namespace widgets
