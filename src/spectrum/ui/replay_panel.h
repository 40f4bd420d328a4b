// The loading replay in the editor: a panel laid over the picture that plays a tape's loading
// with its border at 1x, 2x, 4x, 16x or as fast as frames can be drawn, with pause, a slider
// over the tape's time and Esc to stop. The picture being edited is never touched.
#pragma once
#include "spectrum/replay_frame.h"

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QSlider;
class QTimer;
class QToolButton;

namespace tessera {

class TReplayPanel : public QWidget {
    Q_OBJECT
public:
    // file: the tape to play; font: the character set of the header messages.
    TReplayPanel(const TSpectrumFile& file, std::vector<uint8_t> font, QWidget* parent);
    ~TReplayPanel() override;

    // False (reason set) when nothing on the tape plays; the panel then shows nothing.
    bool Start(std::string& reason);
    TTapeTime Time() const;
    TTapeTime Duration() const { return timeline_.Duration(); }
    bool Playing() const;
    void SetPlaying(bool playing);
    // Jumps to tape time t (the slider does this).
    void SeekTo(TTapeTime t);
    const QImage& Frame() const { return frame_; }

signals:
    // The user stopped the replay (Esc or the stop button): the host removes the panel.
    void Stopped();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class TFrameView;

    void BuildControls();
    bool Rebuild(std::string& reason);
    void Tick();
    void ShowFrame();
    void SpeedChanged();
    double Speed() const;

    const TSpectrumFile& file_;
    std::vector<uint8_t> font_;
    TReplayView view_;
    TTapeTimeline timeline_;
    std::unique_ptr<TReplayScreen> screen_;
    TColourImage image_;
    QImage frame_;
    QElapsedTimer clock_;
    double pendingTicks_ = 0;

    TFrameView* frameView_ = nullptr;
    QToolButton* pauseButton_ = nullptr;
    QToolButton* stopButton_ = nullptr;
    QComboBox* speedBox_ = nullptr;
    QComboBox* machineBox_ = nullptr;
    QSlider* positionSlider_ = nullptr;
    QLabel* timeLabel_ = nullptr;
    QTimer* timer_ = nullptr;
};

} // namespace tessera
