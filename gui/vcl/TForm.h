#pragma once

#include <QRect>
#include <QWidget>

// A top-level window built from a stored form description (a Qt Designer
// form). Besides Qt's own properties the description stores, as dynamic
// properties, the values Qt has no place for: the window's outer bounds
// (Left, Top, Width, Height), the font's pixel height (FontHeight, negative
// as stored), the text height the layout was designed for (TextHeight), and
// each button's OnClick handler by name. PixelsPerInch and OldCreateOrder
// are kept as the design recorded them; nothing here reads them.
class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

    // `bounds` scaled by textHeight / storedTextHeight: its edges are scaled
    // and rounded, so controls that touch or align still do.
    static QRect ScaledBounds(const QRect& bounds, int textHeight, int storedTextHeight);

    // The text height of the form's font on this display.
    int TextHeight() const;

protected:
    // Finishes the form once its description is read: sets the stored font
    // height, scales the layout to this display's text height, binds the
    // buttons' handlers, sizes the labels to their captions and places the
    // window.
    void Loaded();

private:
    int StoredInt(const char* name) const;
    void ApplyFontHeight(int pixelHeight);
    void ScaleControls(int textHeight, int storedTextHeight);
    void BindHandlers();
    void AdjustLabels();
};
