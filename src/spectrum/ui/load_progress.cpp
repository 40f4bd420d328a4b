#include "spectrum/ui/load_progress.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <climits>

namespace tessera {

TLoadProgress::TLoadProgress(QProgressBar* bar, TProgressPacer pacer)
    : bar_(bar), pacer_(std::move(pacer)) {}

TLoadProgress::~TLoadProgress() {
    delete dialog_.data();
}

void TLoadProgress::ShowDialogWhenLong(QWidget* parent, const QString& label) {
    withDialog_ = true;
    dialogParent_ = parent;
    label_ = label;
}

QString TLoadProgress::LoadingLabel(const std::string& fileName) {
    return "Loading " + QFileInfo(QString::fromStdString(fileName)).fileName();
}

void TLoadProgress::SetMaximum(int64_t maximum) {
    // Qt's bars count in int.
    scale_ = maximum > INT_MAX ? maximum / INT_MAX + 1 : 1;
    maximum_ = static_cast<int>(maximum / scale_);
    if (bar_)
        bar_->setMaximum(maximum_);
    if (dialogBar_)
        dialogBar_->setMaximum(maximum_);
}

void TLoadProgress::SetPosition(int64_t position) {
    value_ = static_cast<int>(position / scale_);
    if (bar_)
        bar_->setValue(value_);
    if (pacer_.RefreshDue())
        Refresh();
}

void TLoadProgress::Finished() {
    withDialog_ = false;
    delete dialog_.data();
    dialogBar_ = nullptr;
}

void TLoadProgress::Refresh() {
    if (bar_ && bar_->isVisible())
        bar_->repaint();
    if (!pacer_.LongRunning())
        return;
    if (withDialog_ && !dialog_)
        OpenDialog();
    if (dialog_)
        dialogBar_->setValue(value_);
    // A click elsewhere or a message from another program must not start something else in
    // the middle of the load: the modal dialog takes the only input there is.
    QCoreApplication::processEvents(dialog_ ? QEventLoop::ExcludeSocketNotifiers
                                            : QEventLoop::ExcludeUserInputEvents |
                                                  QEventLoop::ExcludeSocketNotifiers);
}

void TLoadProgress::OpenDialog() {
    dialog_ = new QProgressDialog(label_, QStringLiteral("Cancel"), 0, maximum_, dialogParent_);
    dialog_->setObjectName("load_progress");
    dialog_->setWindowTitle(QStringLiteral("Loading..."));
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialogBar_ = new QProgressBar(dialog_);
    dialogBar_->setRange(0, maximum_);
    dialogBar_->setValue(value_);
    dialog_->setBar(dialogBar_);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    QObject::connect(dialog_, &QProgressDialog::canceled, [this] { cancelled_ = true; });
    dialog_->show();
}

} // namespace tessera
