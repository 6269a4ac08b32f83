#pragma once

#include <QLabel>

// A static text that sizes itself to its caption and paints its own
// background, so that it shows in its palette's window colour.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);

    // The text shown.
    QString Caption() const;
    // Shows `caption` and resizes the label to it, keeping its top-left corner.
    void SetCaption(const QString& caption);
    // Resizes the label to its current caption, keeping its top-left corner.
    void AdjustBounds();
};
