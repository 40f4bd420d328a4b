#include "pictures/ui/import_picture_form.h"

#include "model/render.h"
#include "pictures/ui/import_image_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessera {

namespace {

constexpr int PreviewDelayMs = 500;
constexpr int ProgressPollMs = 50;
constexpr int LevelPageStep = 16;
constexpr int PercentPageStep = 10;

// Shared by the open-file and the paste dialogs.
TImportMethod lastMethod = TImportMethod::Best;

const char* const PaperNames[] = {"any",   "black", "blue",   "red",  "magenta",
                                  "green", "cyan",  "yellow", "white"};
const char* const BrightCaptions[] = {"never", "per cell", "always"};

QSpinBox* SpinBox(const QString& name, int minimum, int maximum, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    return box;
}

QSlider* LevelSlider(const QString& name, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    slider->setRange(-ImportLevelLimit, ImportLevelLimit);
    slider->setPageStep(LevelPageStep);
    return slider;
}

QSlider* RangeSlider(const QString& name, int minimum, int maximum, int value, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    slider->setRange(minimum, maximum);
    slider->setPageStep(PercentPageStep);
    slider->setValue(value);
    return slider;
}

QLabel* NamedLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

QToolButton* Toggle(const QString& name, const QString& text, const QString& hint, bool on,
                    QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setCheckable(true);
    button->setChecked(on);
    return button;
}

void SetQuietly(QSpinBox* box, int value) {
    const QSignalBlocker blocker(box);
    box->setValue(value);
}

QString SizeText(const QString& caption, const TColourImage& image) {
    return caption + QString("[%1,%2]").arg(image.Width()).arg(image.Height());
}

} // namespace

Timportpictureform::Timportpictureform(QWidget* parent) : QDialog(parent) {
    setObjectName("importpictureform");
    setWindowTitle("Import picture...");
    BuildControls();
    ShowRememberedMethod();
    Connect();
    UpdateLevelLabels();
    UpdateSelectionControls();
    UpdateMethodControls();
}

Timportpictureform::~Timportpictureform() {
    StopWorker();
}

void Timportpictureform::BuildControls() {
    auto* controls = new QVBoxLayout;

    auto* sizeBox = new QGroupBox("Picture size:", this);
    auto* sizeGrid = new QGridLayout(sizeBox);
    width_ = SpinBox("width_SpinEdit", 0, MaxImportSide, sizeBox);
    height_ = SpinBox("height_SpinEdit", 0, MaxImportSide, sizeBox);
    sizeGrid->addWidget(new QLabel("Width:", sizeBox), 0, 0);
    sizeGrid->addWidget(width_, 0, 1);
    sizeGrid->addWidget(new QLabel("Height:", sizeBox), 1, 0);
    sizeGrid->addWidget(height_, 1, 1);
    keepAspect_ = new QCheckBox("Keep aspect", sizeBox);
    keepAspect_->setObjectName("keepAspect_CheckBox");
    keepAspect_->setToolTip("changing the width changes the height to keep the picture's shape, "
                            "and the other way round");
    keepAspect_->setChecked(true);
    sizeGrid->addWidget(keepAspect_, 2, 0, 1, 2);
    screenSize_ = new QPushButton("Screen size", sizeBox);
    screenSize_->setObjectName("screenSize_Button");
    screenSize_->setToolTip("scales the picture to cover 256 x 192 with its shape kept and "
                            "selects the middle screen of it; move the selection to crop "
                            "elsewhere");
    sizeGrid->addWidget(screenSize_, 3, 0, 1, 2);
    controls->addWidget(sizeBox);

    brightnessLabel_ = new QLabel(this);
    brightnessLabel_->setObjectName("brightness_Label");
    brightness_ = LevelSlider("brightness_TrackBar", this);
    contrastLabel_ = new QLabel(this);
    contrastLabel_->setObjectName("contrast_Label");
    contrast_ = LevelSlider("contrast_TrackBar", this);
    controls->addWidget(brightnessLabel_);
    controls->addWidget(brightness_);
    controls->addWidget(contrastLabel_);
    controls->addWidget(contrast_);

    auto* shiftBox = new QGroupBox("Shifting:", this);
    auto* shiftGrid = new QGridLayout(shiftBox);
    shiftLeft_ = SpinBox("shiftLeft_SpinEdit", -MaxImportShift, MaxImportShift, shiftBox);
    shiftTop_ = SpinBox("shiftTop_SpinEdit", -MaxImportShift, MaxImportShift, shiftBox);
    shiftGrid->addWidget(new QLabel("Left:", shiftBox), 0, 0);
    shiftGrid->addWidget(shiftLeft_, 0, 1);
    shiftGrid->addWidget(new QLabel("Top:", shiftBox), 1, 0);
    shiftGrid->addWidget(shiftTop_, 1, 1);
    controls->addWidget(shiftBox);

    auto* selectionBox = new QGroupBox("Selection:", this);
    auto* selectionGrid = new QGridLayout(selectionBox);
    selectionLeft_ = SpinBox("selectionLeft_SpinEdit", 0, MaxImportSide, selectionBox);
    selectionTop_ = SpinBox("selectionTop_SpinEdit", 0, MaxImportSide, selectionBox);
    selectionWidth_ = SpinBox("selectionWidth_SpinEdit", 0, MaxImportSide, selectionBox);
    selectionHeight_ = SpinBox("selectionHeight_SpinEdit", 0, MaxImportSide, selectionBox);
    const std::pair<const char*, QSpinBox*> fields[] = {{"Left:", selectionLeft_},
                                                        {"Top:", selectionTop_},
                                                        {"Width:", selectionWidth_},
                                                        {"Height:", selectionHeight_}};
    for (int i = 0; i < 4; ++i) {
        selectionGrid->addWidget(new QLabel(fields[i].first, selectionBox), i, 0);
        selectionGrid->addWidget(fields[i].second, i, 1);
    }
    controls->addWidget(selectionBox);

    auto* toggles = new QHBoxLayout;
    stretch_ = Toggle("stretch_SpeedButton", "Stretch",
                      "shows the pictures in real or in stretched size", true, this);
    greyscale_ = Toggle("greyscale_SpeedButton", "Grey", "greyscale mode", false, this);
    selection_ = Toggle("selection_SpeedButton", "Select", "enables/disables the selection area",
                        false, this);
    previewButton_ =
        Toggle("preview_SpeedButton", "Preview",
               "enable/disable preview calculation of the Spectrum-compatible picture", true, this);
    colours_ = Toggle("colours_SpeedButton", "Colours",
                      "sets the preview to colour- or to greyscale mode", true, this);
    for (QToolButton* b : {stretch_, greyscale_, selection_, previewButton_, colours_})
        toggles->addWidget(b);
    controls->addLayout(toggles);
    controls->addStretch(1);

    originalView_ = new TImportImageView("original_Image", this);
    previewView_ = new TImportImageView("preview_Image", this);
    originalLabel_ = new QLabel(this);
    originalLabel_->setObjectName("original_Label");
    previewLabel_ = new QLabel(this);
    previewLabel_->setObjectName("preview_Label");
    auto* originalPanel = new QVBoxLayout;
    originalPanel->addWidget(originalLabel_);
    originalPanel->addWidget(originalView_, 1);
    auto* previewPanel = new QVBoxLayout;
    previewPanel->addWidget(previewLabel_);
    previewPanel->addWidget(previewView_, 1);

    auto* conversion = new QVBoxLayout;
    conversion->addWidget(BuildMethodControls());
    conversion->addWidget(BuildToneControls());
    conversion->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addLayout(controls);
    top->addLayout(conversion);
    // Equal stretch: the left picture takes half of the width both pictures share.
    top->addLayout(originalPanel, 1);
    top->addLayout(previewPanel, 1);

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName("progress_ProgressBar");
    progressBar_->setTextVisible(false);
    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("ok_button");
    ok_->setDefault(true);
    cancelButton_ = new QPushButton("Cancel", this);
    cancelButton_->setObjectName("cancel_button");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(progressBar_, 1);
    bottom->addWidget(ok_);
    bottom->addWidget(cancelButton_);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addLayout(bottom);

    previewTimer_ = new QTimer(this);
    previewTimer_->setObjectName("preview_Timer");
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(PreviewDelayMs);
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(ProgressPollMs);
    resize(1100, 600);
}

QGroupBox* Timportpictureform::BuildMethodControls() {
    auto* box = new QGroupBox("Conversion:", this);
    auto* grid = new QGridLayout(box);
    method_ = new QComboBox(box);
    method_->setObjectName("method_ComboBox");
    method_->setToolTip("how the cells' colours are chosen and the pixels dithered");
    for (const TImportMethodName& entry : ImportMethodNames)
        method_->addItem(QString::fromUtf8(entry.caption.data(), entry.caption.size()),
                         static_cast<int>(entry.method));
    ditherStrengthLabel_ = NamedLabel("ditherStrength_Label", box);
    ditherStrength_ =
        RangeSlider("ditherStrength_TrackBar", 0, MaxDitherStrength, MaxDitherStrength, box);
    bright_ = new QComboBox(box);
    bright_->setObjectName("bright_ComboBox");
    for (const char* caption : BrightCaptions)
        bright_->addItem(caption);
    bright_->setCurrentIndex(static_cast<int>(TBrightPreference::PerCell));
    paper_ = new QComboBox(box);
    paper_->setObjectName("paper_ComboBox");
    for (const char* name : PaperNames)
        paper_->addItem(name);
    grid->addWidget(new QLabel("Method:", box), 0, 0);
    grid->addWidget(method_, 0, 1);
    grid->addWidget(ditherStrengthLabel_, 1, 0, 1, 2);
    grid->addWidget(ditherStrength_, 2, 0, 1, 2);
    grid->addWidget(new QLabel("Bright:", box), 3, 0);
    grid->addWidget(bright_, 3, 1);
    grid->addWidget(new QLabel("Paper:", box), 4, 0);
    grid->addWidget(paper_, 4, 1);
    return box;
}

QGroupBox* Timportpictureform::BuildToneControls() {
    auto* box = new QGroupBox("Colours:", this);
    auto* column = new QVBoxLayout(box);
    saturationLabel_ = NamedLabel("saturation_Label", box);
    saturation_ = RangeSlider("saturation_TrackBar", -MaxSaturation, MaxSaturation, 0, box);
    gammaLabel_ = NamedLabel("gamma_Label", box);
    gamma_ =
        RangeSlider("gamma_TrackBar", MinGammaPercent, MaxGammaPercent, NeutralGammaPercent, box);
    for (QWidget* w :
         std::initializer_list<QWidget*>{saturationLabel_, saturation_, gammaLabel_, gamma_})
        column->addWidget(w);
    return box;
}

void Timportpictureform::Connect() {
    for (QSpinBox* box :
         {shiftLeft_, shiftTop_, selectionLeft_, selectionTop_, selectionWidth_, selectionHeight_})
        connect(box, &QSpinBox::valueChanged, this, &Timportpictureform::SettingChanged);
    connect(width_, &QSpinBox::valueChanged, this, [this] { ResizeChanged(true); });
    connect(height_, &QSpinBox::valueChanged, this, [this] { ResizeChanged(false); });
    connect(screenSize_, &QPushButton::clicked, this, &Timportpictureform::ScreenSizeClicked);
    for (QSlider* slider : {brightness_, contrast_, ditherStrength_, saturation_, gamma_})
        connect(slider, &QSlider::valueChanged, this, [this] {
            UpdateLevelLabels();
            SettingChanged();
        });
    for (QToolButton* b : {greyscale_, previewButton_, colours_})
        connect(b, &QToolButton::toggled, this, [this] { Compute(false); });
    connect(method_, &QComboBox::currentIndexChanged, this, [this] {
        lastMethod = Settings().method;
        UpdateMethodControls();
        Compute(false);
    });
    for (QComboBox* box : {bright_, paper_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { Compute(false); });
    connect(selection_, &QToolButton::toggled, this, [this] {
        UpdateSelectionControls();
        Compute(false);
    });
    connect(stretch_, &QToolButton::toggled, this, [this](bool on) {
        originalView_->SetStretched(on);
        previewView_->SetStretched(on);
    });
    connect(previewTimer_, &QTimer::timeout, this, [this] { Compute(false); });
    connect(progressTimer_, &QTimer::timeout, this, [this] {
        if (progress_)
            progressBar_->setValue(progress_->load());
    });
    connect(originalView_, &TImportImageView::DragStarted, this, &Timportpictureform::DragStarted);
    connect(originalView_, &TImportImageView::DragMoved, this, &Timportpictureform::DragMoved);
    connect(originalView_, &TImportImageView::DragEnded, this, &Timportpictureform::DragEnded);
    connect(ok_, &QPushButton::clicked, this, &Timportpictureform::ConfirmClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

bool Timportpictureform::Execute(const TColourImage& source, TSpectrumPicture& result) {
    Start(source);
    const bool confirmed = exec() == QDialog::Accepted;
    if (confirmed)
        result = result_;
    return confirmed;
}

void Timportpictureform::Start(const TColourImage& source) {
    StopWorker();
    source_ = std::make_shared<const TColourImage>(source);
    result_ = TSpectrumPicture();
    dragStart_.reset();
    ShowSize(StartImportSettings(source.Width(), source.Height(), Settings()));
    ShowRememberedMethod();
    UpdateMethodControls();
    stretch_->setChecked(true);
    originalView_->SetStretched(true);
    previewView_->SetStretched(true);
    Compute(false);
}

TImportSettings Timportpictureform::Settings() const {
    TImportSettings s;
    s.width = width_->value();
    s.height = height_->value();
    s.brightness = brightness_->value();
    s.contrast = contrast_->value();
    s.greyscale = greyscale_->isChecked();
    s.colours = colours_->isChecked();
    s.shiftLeft = shiftLeft_->value();
    s.shiftTop = shiftTop_->value();
    s.selectionOn = selection_->isChecked();
    s.selectionLeft = selectionLeft_->value();
    s.selectionTop = selectionTop_->value();
    s.selectionWidth = selectionWidth_->value();
    s.selectionHeight = selectionHeight_->value();
    s.method = static_cast<TImportMethod>(method_->currentData().toInt());
    s.ditherStrength = ditherStrength_->value();
    s.bright = static_cast<TBrightPreference>(bright_->currentIndex());
    s.forcedPaper = paper_->currentIndex() - 1;
    s.saturation = saturation_->value();
    s.gammaPercent = gamma_->value();
    return s;
}

// Another dialog may have changed the method since this one was last shown.
void Timportpictureform::ShowRememberedMethod() {
    const QSignalBlocker blocker(method_);
    method_->setCurrentIndex(method_->findData(static_cast<int>(lastMethod)));
}

TImportMethod Timportpictureform::LastMethod() {
    return lastMethod;
}

bool Timportpictureform::Busy() const {
    return computing_ || previewTimer_->isActive();
}

void Timportpictureform::SettingChanged() {
    UpdateOkEnabled();
    previewTimer_->start();
}

// An empty working area makes no picture, so there is nothing to confirm.
void Timportpictureform::UpdateOkEnabled() {
    const TImportSettings s = Settings();
    const TAreaSize area = WorkingAreaSize(s.width, s.height, s);
    ok_->setEnabled(area.width > 0 && area.height > 0);
}

void Timportpictureform::ShowSize(const TImportSettings& s) {
    SetQuietly(width_, s.width);
    SetQuietly(height_, s.height);
    SetQuietly(shiftLeft_, s.shiftLeft);
    SetQuietly(shiftTop_, s.shiftTop);
    SetQuietly(selectionLeft_, s.selectionLeft);
    SetQuietly(selectionTop_, s.selectionTop);
    SetQuietly(selectionWidth_, s.selectionWidth);
    SetQuietly(selectionHeight_, s.selectionHeight);
    {
        const QSignalBlocker blocker(selection_);
        selection_->setChecked(s.selectionOn);
    }
    UpdateSelectionControls();
}

void Timportpictureform::ScreenSizeClicked() {
    if (!source_)
        return;
    ShowSize(ScreenCropSettings(source_->Width(), source_->Height(), Settings()));
    UpdateOkEnabled();
    Compute(false);
}

void Timportpictureform::ResizeChanged(bool width) {
    // The other side follows from the source's shape; its own change must not come back.
    if (keepAspect_->isChecked() && source_ && !keepingAspect_) {
        keepingAspect_ = true;
        if (width)
            height_->setValue(SideForAspect(width_->value(), source_->Width(), source_->Height()));
        else
            width_->setValue(SideForAspect(height_->value(), source_->Height(), source_->Width()));
        keepingAspect_ = false;
    }
    if (width) {
        selectionLeft_->setValue(0);
        selectionWidth_->setValue(width_->value());
    } else {
        selectionTop_->setValue(0);
        selectionHeight_->setValue(height_->value());
    }
    SettingChanged();
}

void Timportpictureform::UpdateLevelLabels() {
    brightnessLabel_->setText(QString("Brightness: %1").arg(brightness_->value()));
    contrastLabel_->setText(QString("Contrast: %1").arg(contrast_->value()));
    ditherStrengthLabel_->setText(QString("Dither strength: %1 %").arg(ditherStrength_->value()));
    saturationLabel_->setText(QString("Saturation: %1").arg(saturation_->value()));
    gammaLabel_->setText(QString("Gamma: %1").arg(gamma_->value() / 100.0, 0, 'f', 2));
}

// The classic conversion has none of the newer options; nearest colour does not dither.
void Timportpictureform::UpdateMethodControls() {
    const TImportMethod method = Settings().method;
    const bool newer = method != TImportMethod::Classic;
    ditherStrength_->setEnabled(newer && method != TImportMethod::Nearest);
    bright_->setEnabled(newer);
    paper_->setEnabled(newer);
}

void Timportpictureform::UpdateSelectionControls() {
    const bool on = selection_->isChecked();
    for (QSpinBox* box : {selectionLeft_, selectionTop_, selectionWidth_, selectionHeight_})
        box->setEnabled(on);
    shiftLeft_->setEnabled(!on);
    shiftTop_->setEnabled(!on);
}

void Timportpictureform::done(int result) {
    StopWorker();
    QDialog::done(result);
}

// A result the stopped worker already queued is dropped by its old generation.
void Timportpictureform::StopWorker() {
    ++generation_;
    if (cancel_)
        cancel_->store(true);
    if (worker_.joinable())
        worker_.join();
    computing_ = false;
    progressTimer_->stop();
}

void Timportpictureform::Compute(bool withOutput) {
    previewTimer_->stop();
    StopWorker();
    if (!source_)
        return;
    const TImportSettings s = Settings();
    const TAreaSize area = WorkingAreaSize(s.width, s.height, s);
    const bool withPreview = previewButton_->isChecked();
    const int generation = ++generation_;
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    progress_ = std::make_shared<std::atomic<int>>(0);
    progressBar_->setRange(0, std::max(1, area.height));
    progressBar_->setValue(0);
    if (withOutput)
        ok_->setEnabled(false);
    else
        UpdateOkEnabled();
    computing_ = true;
    progressTimer_->start();
    worker_ = std::thread([this, source = source_, s, withPreview, withOutput, generation,
                           cancel = cancel_, progress = progress_] {
        auto result = std::make_shared<TImportResult>();
        if (!ComputeImport(*source, s, withPreview, withOutput, *result, cancel.get(),
                           progress.get()))
            return;
        // Queued to the dialog's thread; dropped if the dialog is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, generation, result, converted = withPreview || withOutput, withOutput] {
                Delivered(generation, result, converted, withOutput);
            },
            Qt::QueuedConnection);
    });
}

void Timportpictureform::Delivered(int generation, std::shared_ptr<TImportResult> result,
                                   bool converted, bool withOutput) {
    if (generation != generation_)
        return;
    StopWorker();
    progressBar_->setValue(0);
    adjusted_ = std::move(result->adjusted);
    ShowAdjusted();
    if (converted) {
        preview_ = std::move(result->preview);
        previewView_->SetImage(&preview_);
    }
    originalLabel_->setText(SizeText("original picture: ", adjusted_));
    previewLabel_->setText(SizeText("Spectrum preview: ", preview_));
    UpdateLevelLabels();
    UpdateOkEnabled();
    if (withOutput && result->hasPicture) {
        result_ = std::move(result->picture);
        accept();
    }
}

void Timportpictureform::ShowAdjusted() {
    const TImportSettings s = Settings();
    if (s.selectionOn)
        DrawMarkerRect(adjusted_,
                       {s.selectionLeft, s.selectionTop, s.selectionLeft + s.selectionWidth,
                        s.selectionTop + s.selectionHeight},
                       BlackPen, TMarkerLine::Dotted);
    if (dragStart_)
        DrawDragRect();
    originalView_->SetImage(&adjusted_);
}

void Timportpictureform::ConfirmClicked() {
    Compute(true);
}

// The rectangle is drawn by inverting, so drawing it again erases it.
void Timportpictureform::DrawDragRect() {
    const TRect r{std::min(dragStart_->x(), dragEnd_.x()), std::min(dragStart_->y(), dragEnd_.y()),
                  std::max(dragStart_->x(), dragEnd_.x()), std::max(dragStart_->y(), dragEnd_.y())};
    DrawMarkerRect(adjusted_, r, BlackPen, TMarkerLine::Dotted);
    originalView_->Canvas()->update();
}

void Timportpictureform::DragStarted(QPoint at) {
    dragStart_ = at;
    dragEnd_ = at;
    DrawDragRect();
}

void Timportpictureform::DragMoved(QPoint at) {
    if (!dragStart_)
        return;
    DrawDragRect();
    dragEnd_ = at;
    DrawDragRect();
}

void Timportpictureform::DragEnded(QPoint at) {
    if (!dragStart_)
        return;
    DrawDragRect();
    const QPoint start = *dragStart_;
    dragStart_.reset();
    const int width = std::abs(at.x() - start.x());
    const int height = std::abs(at.y() - start.y());
    SetQuietly(selectionLeft_, std::min(start.x(), at.x()));
    SetQuietly(selectionTop_, std::min(start.y(), at.y()));
    SetQuietly(selectionWidth_, width);
    SetQuietly(selectionHeight_, height);
    {
        const QSignalBlocker blocker(selection_);
        selection_->setChecked(width > 0 && height > 0);
    }
    UpdateSelectionControls();
    Compute(false);
}

} // namespace tessera
