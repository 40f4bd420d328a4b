#include "spectrum/ui/replay_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace tessera {

namespace {

constexpr int TickMs = 20;
// The slider counts tenths of a second of tape.
constexpr TTapeTime SliderStep = TapeClockHz / 10;

struct TSpeedChoice {
    const char* caption;
    double speed; // 0: every frame drawn as fast as the computer can
};
const TSpeedChoice SpeedChoices[] = {
    {"1x", 1}, {"2x", 2}, {"4x", 4}, {"16x", 16}, {"As fast as possible", 0}};

QString Seconds(TTapeTime t) {
    return QString::number(double(t) / double(TapeClockHz), 'f', 1);
}

} // namespace

// The frame, as large as whole multiples of its pixels allow (smaller only when the panel is
// smaller than the frame), in the middle of the panel.
class TReplayPanel::TFrameView : public QWidget {
public:
    TFrameView(const QImage& frame, QWidget* parent) : QWidget(parent), frame_(frame) {
        setObjectName("replayframe");
        setMinimumSize(160, 120);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    QSize sizeHint() const override {
        return frame_.size().isEmpty() ? QSize(352, 296) : frame_.size();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        if (frame_.isNull())
            return;
        const double fit =
            std::min(double(width()) / frame_.width(), double(height()) / frame_.height());
        const double scale = fit >= 1 ? std::floor(fit) : fit;
        const QSize size(int(frame_.width() * scale), int(frame_.height() * scale));
        const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2),
                           size);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1);
        painter.drawImage(target, frame_);
    }

private:
    const QImage& frame_;
};

TReplayPanel::TReplayPanel(const TSpectrumFile& file, std::vector<uint8_t> font, QWidget* parent)
    : QWidget(parent), file_(file), font_(std::move(font)) {
    setObjectName("replaypanel");
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &TReplayPanel::Tick);
    BuildControls();
}

TReplayPanel::~TReplayPanel() = default;

void TReplayPanel::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    frameView_ = new TFrameView(frame_, this);
    layout->addWidget(frameView_, 1);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 0, 4, 2);
    pauseButton_ = new QToolButton(this);
    pauseButton_->setObjectName("replaypausebutton");
    pauseButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(pauseButton_, &QToolButton::clicked, this, [this] { SetPlaying(!Playing()); });
    bar->addWidget(pauseButton_);

    speedBox_ = new QComboBox(this);
    speedBox_->setObjectName("replayspeed_ComboBox");
    speedBox_->setToolTip("the speed of the replay against the tape's own");
    for (const TSpeedChoice& choice : SpeedChoices)
        speedBox_->addItem(choice.caption);
    connect(speedBox_, &QComboBox::currentIndexChanged, this, &TReplayPanel::SpeedChanged);
    bar->addWidget(speedBox_);

    machineBox_ = new QComboBox(this);
    machineBox_->setObjectName("replaymachine_ComboBox");
    machineBox_->setToolTip("the machine whose timing draws the border");
    machineBox_->addItems({"48K", "128K"});
    connect(machineBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const TTapeTime t = Time();
        view_.model = index == 1 ? TSpectrumModel::Spectrum128k : TSpectrumModel::Spectrum48k;
        std::string reason;
        if (Rebuild(reason))
            SeekTo(t);
    });
    bar->addWidget(machineBox_);

    positionSlider_ = new QSlider(Qt::Horizontal, this);
    positionSlider_->setObjectName("replayposition_Slider");
    positionSlider_->setToolTip("the position on the tape");
    connect(positionSlider_, &QSlider::valueChanged, this,
            [this](int value) { SeekTo(TTapeTime(value) * SliderStep); });
    bar->addWidget(positionSlider_, 1);

    timeLabel_ = new QLabel(this);
    timeLabel_->setObjectName("replaytime_Label");
    // Wide enough for long tapes, so that the slider does not jump as the digits change.
    timeLabel_->setMinimumWidth(
        timeLabel_->fontMetrics().horizontalAdvance("0000.0 s of 0000.0 s"));
    timeLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar->addWidget(timeLabel_);

    stopButton_ = new QToolButton(this);
    stopButton_->setObjectName("replaystopbutton");
    stopButton_->setText("Stop");
    stopButton_->setToolTip("ends the replay and shows the picture again (Esc)");
    stopButton_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    stopButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(stopButton_, &QToolButton::clicked, this, &TReplayPanel::Stopped);
    bar->addWidget(stopButton_);
    layout->addLayout(bar);
    SetPlaying(false);
}

bool TReplayPanel::Rebuild(std::string& reason) {
    screen_.reset();
    if (!BuildTapeTimeline(file_, view_.model, timeline_, reason))
        return false;
    screen_ = std::make_unique<TReplayScreen>(timeline_, font_);
    const QSignalBlocker block(positionSlider_);
    positionSlider_->setRange(0, int((timeline_.Duration() + SliderStep - 1) / SliderStep));
    positionSlider_->setPageStep(50);
    return true;
}

bool TReplayPanel::Start(std::string& reason) {
    if (!Rebuild(reason))
        return false;
    SeekTo(0);
    SetPlaying(true);
    return true;
}

TTapeTime TReplayPanel::Time() const {
    return screen_ ? screen_->Time() : 0;
}

bool TReplayPanel::Playing() const {
    return timer_->isActive();
}

double TReplayPanel::Speed() const {
    return SpeedChoices[std::max(speedBox_->currentIndex(), 0)].speed;
}

void TReplayPanel::SetPlaying(bool playing) {
    if (playing && screen_ && Time() >= Duration())
        SeekTo(0); // play again from the start
    if (playing && screen_) {
        clock_.restart();
        pendingTicks_ = 0;
        timer_->start(TickMs);
    } else {
        timer_->stop();
    }
    pauseButton_->setText(Playing() ? "Pause" : "Play");
    pauseButton_->setIcon(
        style()->standardIcon(Playing() ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

void TReplayPanel::SpeedChanged() {
    clock_.restart(); // the new speed counts from now
    pendingTicks_ = 0;
}

void TReplayPanel::Tick() {
    if (!screen_)
        return;
    if (Speed() == 0) {
        // Every frame of the machine is drawn, as many as a tick has time for; the last is
        // shown.
        const TTapeTime frame = static_cast<TTapeTime>(MachineTiming(view_.model).FrameTapeTicks());
        QElapsedTimer budget;
        budget.start();
        do {
            screen_->SeekTo(std::min(Time() + frame, Duration()));
            RenderReplayFrame(timeline_, *screen_, view_, image_);
        } while (budget.elapsed() < TickMs / 2 && Time() < Duration());
    } else {
        // Real time since the last tick, so that a slow paint does not slow the tape down.
        pendingTicks_ += double(clock_.restart()) * double(TapeTicksPerMs) * Speed();
        const auto step = static_cast<TTapeTime>(pendingTicks_);
        pendingTicks_ -= double(step);
        screen_->SeekTo(std::min(Time() + step, Duration()));
    }
    ShowFrame();
    if (Time() >= Duration())
        SetPlaying(false);
}

void TReplayPanel::SeekTo(TTapeTime t) {
    if (!screen_)
        return;
    screen_->SeekTo(std::clamp<TTapeTime>(t, 0, Duration()));
    ShowFrame();
}

void TReplayPanel::ShowFrame() {
    RenderReplayFrame(timeline_, *screen_, view_, image_);
    frame_ = QImage(reinterpret_cast<const uchar*>(image_.Data()), image_.Width(), image_.Height(),
                    image_.Width() * 4, QImage::Format_RGB32);
    {
        const QSignalBlocker block(positionSlider_);
        positionSlider_->setValue(int(Time() / SliderStep));
    }
    timeLabel_->setText(Seconds(Time()) + " s of " + Seconds(Duration()) + " s");
    frameView_->update();
}

// Keys the controls leave unused come here: Esc stops, the space bar pauses and plays.
void TReplayPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        emit Stopped();
    else if (event->key() == Qt::Key_Space)
        SetPlaying(!Playing());
    else
        QWidget::keyPressEvent(event);
}

} // namespace tessera
