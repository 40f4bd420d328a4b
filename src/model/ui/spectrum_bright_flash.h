// TSpectrumBrightFlash: picks a bright (mode false) or flash (mode true) value 0 or 1, or none
// (-1). A panel of two toggle buttons, effect0button and effect1button, that hold its state.
#pragma once
#include <QFrame>
#include <array>

class QToolButton;

namespace tessera {

class TSpectrumBrightFlash : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int Effect READ Effect WRITE SetEffect)
    Q_PROPERTY(bool mode READ Mode WRITE SetMode)
    Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE SetAllowAllUp)
public:
    explicit TSpectrumBrightFlash(QWidget* parent = nullptr);

    // Two buttons wide enough for their 8 x 16 pictures, so a layout never squeezes them away.
    QSize sizeHint() const override { return {36, 28}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // 0 or 1 for the button down, -1 when none.
    int Effect() const;
    // 0 or 1 puts that button down; anything else releases both.
    void SetEffect(int value);
    bool Mode() const { return mode_; }
    // Changing the mode re-lays the control out with the other pictures.
    void SetMode(bool flash);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allow) { allowAllUp_ = allow; }

signals:
    void ColourClick(QObject* sender);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Clicked(QToolButton* button);
    void Layout();

    // The buttons of values 0 and 1.
    std::array<QToolButton*, 2> buttons_{};
    bool mode_ = false;
    bool allowAllUp_ = true;
};

} // namespace tessera
