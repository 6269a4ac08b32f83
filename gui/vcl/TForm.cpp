#include "vcl/TForm.h"

#include <QFontMetrics>
#include <QMetaMethod>
#include <QVariant>

#include <cmath>
#include <cstdlib>

#include "vcl/TButton.h"
#include "vcl/TLabel.h"

namespace {

// The stored outer size includes the frame of the system the form was
// designed on: a 4-pixel sizeable border on each side and a 19-pixel caption.
constexpr int kStoredFrameWidth = 2 * 4;
constexpr int kStoredFrameHeight = 2 * 4 + 19;

// `value` × numerator / denominator, rounded to the nearest integer.
int MulDiv(int value, int numerator, int denominator)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// The form's direct children: the controls of the stored description.
QList<QWidget*> Controls(const QWidget& form)
{
    return form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

} // namespace

TForm::TForm(QWidget* parent) : QWidget(parent) {}

QRect TForm::ScaledBounds(const QRect& bounds, int textHeight, int storedTextHeight)
{
    const int left = MulDiv(bounds.x(), textHeight, storedTextHeight);
    const int top = MulDiv(bounds.y(), textHeight, storedTextHeight);
    const int right = MulDiv(bounds.x() + bounds.width(), textHeight, storedTextHeight);
    const int bottom = MulDiv(bounds.y() + bounds.height(), textHeight, storedTextHeight);
    return QRect(left, top, right - left, bottom - top);
}

int TForm::TextHeight() const
{
    return QFontMetrics(font()).height();
}

void TForm::Loaded()
{
    ApplyFontHeight(std::abs(StoredInt("FontHeight")));
    const int storedTextHeight = StoredInt("TextHeight");
    const int textHeight = TextHeight();
    ScaleControls(textHeight, storedTextHeight);
    BindHandlers();
    AdjustLabels();

    const QRect client = ScaledBounds(QRect(0, 0, StoredInt("Width") - kStoredFrameWidth,
                                            StoredInt("Height") - kStoredFrameHeight),
                                      textHeight, storedTextHeight);
    resize(client.size());
    // The window's position is in screen pixels and is not scaled.
    move(StoredInt("Left"), StoredInt("Top"));
}

int TForm::StoredInt(const char* name) const
{
    bool ok = false;
    const int value = property(name).toInt(&ok);
    if (!ok)
        qFatal("Form %s: its description has no integer property %s", qPrintable(objectName()), name);
    return value;
}

void TForm::ApplyFontHeight(int pixelHeight)
{
    // A Designer form stores font sizes in whole points only; the stored
    // pixel height is exact. Each control keeps its own family and style.
    QList<QWidget*> widgets = Controls(*this);
    widgets.prepend(this);
    for (QWidget* widget : widgets) {
        QFont font = widget->font();
        font.setPixelSize(pixelHeight);
        widget->setFont(font);
    }
}

void TForm::ScaleControls(int textHeight, int storedTextHeight)
{
    if (textHeight == storedTextHeight)
        return;
    for (QWidget* control : Controls(*this))
        control->setGeometry(ScaledBounds(control->geometry(), textHeight, storedTextHeight));
}

void TForm::BindHandlers()
{
    for (TButton* button : findChildren<TButton*>(Qt::FindDirectChildrenOnly)) {
        const QByteArray name = button->property("OnClick").toByteArray();
        if (name.isEmpty())
            continue;
        const int index = metaObject()->indexOfMethod(name + "(QObject*)");
        if (index < 0)
            qFatal("Form %s: %s.OnClick names %s, which the form does not publish", qPrintable(objectName()),
                   qPrintable(button->objectName()), name.constData());
        const QMetaMethod handler = metaObject()->method(index);
        button->OnClick = [this, handler](QObject* sender) {
            handler.invoke(this, Qt::DirectConnection, Q_ARG(QObject*, sender));
        };
    }
}

void TForm::AdjustLabels()
{
    for (TLabel* label : findChildren<TLabel*>(Qt::FindDirectChildrenOnly))
        label->AdjustBounds();
}
