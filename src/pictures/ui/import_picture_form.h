// The import dialog: turns a colour picture into a Spectrum picture with a live preview. The
// conversion runs on a worker thread; a newer setting cancels a computation still running, so
// the dialog never waits for a large picture.
#pragma once
#include "common/colour_image.h"
#include "model/picture.h"
#include "pictures/import_conversion.h"

#include <QDialog>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;
class QToolButton;

namespace tessera {

class TImportImageView;

class Timportpictureform : public QDialog {
    Q_OBJECT
public:
    explicit Timportpictureform(QWidget* parent = nullptr);
    ~Timportpictureform() override;

    // Runs the dialog modally on source; true with result filled when the user confirmed.
    bool Execute(const TColourImage& source, TSpectrumPicture& result);

    // The steps of Execute for callers that show the dialog themselves: Start resets the
    // per-run settings and computes the first preview; after acceptance Result holds the
    // picture.
    void Start(const TColourImage& source);
    const TSpectrumPicture& Result() const { return result_; }
    TImportSettings Settings() const;
    const TColourImage& AdjustedImage() const { return adjusted_; }
    const TColourImage& PreviewImage() const { return preview_; }
    // The method the dialogs start with: the one last chosen in any of them, Best at first.
    static TImportMethod LastMethod();
    // True while a computation is running or waiting for the timer.
    bool Busy() const;
    // Closing in any way stops a computation in flight and drops its result.
    void done(int result) override;

private:
    void BuildControls();
    QGroupBox* BuildMethodControls();
    QGroupBox* BuildToneControls();
    void Connect();
    void SettingChanged();
    void UpdateOkEnabled();
    void ResizeChanged(bool width);
    // Shows the size, shifts and selection of s without computing.
    void ShowSize(const TImportSettings& s);
    void ScreenSizeClicked();
    void UpdateLevelLabels();
    void UpdateSelectionControls();
    void UpdateMethodControls();
    void ShowRememberedMethod();
    void Compute(bool withOutput);
    void StopWorker();
    void Delivered(int generation, std::shared_ptr<TImportResult> result, bool converted,
                   bool withOutput);
    void ShowAdjusted();
    void ConfirmClicked();
    void DragStarted(QPoint at);
    void DragMoved(QPoint at);
    void DragEnded(QPoint at);
    void DrawDragRect();

    std::shared_ptr<const TColourImage> source_;
    TColourImage adjusted_;
    TColourImage preview_;
    TSpectrumPicture result_;

    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::shared_ptr<std::atomic<int>> progress_;
    int generation_ = 0;
    bool computing_ = false;

    std::optional<QPoint> dragStart_;
    QPoint dragEnd_;

    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QCheckBox* keepAspect_ = nullptr;
    QPushButton* screenSize_ = nullptr;
    bool keepingAspect_ = false;
    QSlider* brightness_ = nullptr;
    QSlider* contrast_ = nullptr;
    QComboBox* method_ = nullptr;
    QSlider* ditherStrength_ = nullptr;
    QLabel* ditherStrengthLabel_ = nullptr;
    QComboBox* bright_ = nullptr;
    QComboBox* paper_ = nullptr;
    QSlider* saturation_ = nullptr;
    QLabel* saturationLabel_ = nullptr;
    QSlider* gamma_ = nullptr;
    QLabel* gammaLabel_ = nullptr;
    QLabel* brightnessLabel_ = nullptr;
    QLabel* contrastLabel_ = nullptr;
    QSpinBox* shiftLeft_ = nullptr;
    QSpinBox* shiftTop_ = nullptr;
    QSpinBox* selectionLeft_ = nullptr;
    QSpinBox* selectionTop_ = nullptr;
    QSpinBox* selectionWidth_ = nullptr;
    QSpinBox* selectionHeight_ = nullptr;
    QToolButton* stretch_ = nullptr;
    QToolButton* greyscale_ = nullptr;
    QToolButton* selection_ = nullptr;
    QToolButton* previewButton_ = nullptr;
    QToolButton* colours_ = nullptr;
    TImportImageView* originalView_ = nullptr;
    TImportImageView* previewView_ = nullptr;
    QLabel* originalLabel_ = nullptr;
    QLabel* previewLabel_ = nullptr;
    QTimer* previewTimer_ = nullptr;
    QTimer* progressTimer_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace tessera
