// A load's progress on screen. The window's bar (if any) follows every step. Once the load has
// run for longer than a moment, a progress dialog with a Cancel button can show over the given
// window, and now and then the bar and dialog are repainted and every window gets its paint
// events, so nothing stays blank while the load runs. The dialog is application-modal: while
// it shows, only its Cancel button takes input; without it, user input waits for the end.
#pragma once
#include "common/progress_pacer.h"
#include "spectrum/progress.h"

#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <string>

class QProgressBar;

namespace tessera {

class TLoadProgress : public TProgress {
public:
    TLoadProgress(QProgressBar* bar, TProgressPacer pacer);
    // Closes the dialog.
    ~TLoadProgress() override;
    TLoadProgress(const TLoadProgress&) = delete;
    TLoadProgress& operator=(const TLoadProgress&) = delete;

    // A long load shows a dialog with label over parent (a window of its own when nullptr).
    void ShowDialogWhenLong(QWidget* parent, const QString& label);
    // The dialog's label for a load of fileName: "Loading NAME".
    static QString LoadingLabel(const std::string& fileName);
    // The dialog once it shows, else nullptr.
    QProgressDialog* Dialog() const { return dialog_; }

    void SetMaximum(int64_t maximum) override;
    void SetPosition(int64_t position) override;
    // The dialog's Cancel button was pressed.
    bool Cancelled() const override { return cancelled_; }
    // Closes the dialog for good: what follows the load (a question) is not covered by it.
    void Finished() override;

private:
    void Refresh();
    void OpenDialog();

    QProgressBar* bar_;
    TProgressPacer pacer_;
    bool withDialog_ = false;
    QPointer<QWidget> dialogParent_;
    QString label_;
    QPointer<QProgressDialog> dialog_;
    // The dialog's own bar, set directly: the dialog's setValue would hand out every kind of
    // event, socket notifiers included, at each step.
    QProgressBar* dialogBar_ = nullptr;
    bool cancelled_ = false;
    int64_t scale_ = 1;
    int maximum_ = 0;
    int value_ = 0;
};

} // namespace tessera
