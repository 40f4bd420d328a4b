// TSpectrumColourGrid: picks an ink and a paper colour, each possibly none (-1). A panel of 16
// toggle buttons (ink0button .. ink7button, paper0button .. paper7button) that hold all its
// state; at most one button of each row is down.
#pragma once
#include <QFrame>
#include <array>

class QToolButton;

namespace tessera {

class TSpectrumColourGrid : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int InkColour READ InkColour WRITE SetInkColour)
    Q_PROPERTY(int PaperColour READ PaperColour WRITE SetPaperColour)
    Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE SetAllowAllUp)
public:
    explicit TSpectrumColourGrid(QWidget* parent = nullptr);

    // Nine 16-pixel columns (the row letters and eight swatches) by two 14-pixel rows, so a
    // layout never squeezes the swatches away.
    QSize sizeHint() const override { return {144, 28}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The colour of the button down in that row, -1 when none.
    int InkColour() const { return Chosen(Ink); }
    int PaperColour() const { return Chosen(Paper); }
    // 0..7 puts that button down; anything else releases the row.
    void SetInkColour(int colour) { Choose(Ink, colour); }
    void SetPaperColour(int colour) { Choose(Paper, colour); }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allow) { allowAllUp_ = allow; }
    // Paints the swatches anew in the display palette in use, after it changed.
    void ShowDisplayPalette() { Layout(); }

signals:
    // After any swatch click, the button already changed; sender is the clicked button.
    void ColourClick(QObject* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum TRow { Ink, Paper, RowCount };
    using TRowButtons = std::array<QToolButton*, 8>;

    int Chosen(TRow row) const;
    void Choose(TRow row, int colour);
    void Clicked(QToolButton* button, TRow row);
    void Layout();

    std::array<TRowButtons, RowCount> buttons_{};
    bool allowAllUp_ = true;
};

} // namespace tessera
