// The main window's tracing picture: its dialog, its key, and its part in painting the
// picture area. It is laid over the view as it is painted and nowhere else.
#include "common/ui/help_context.h"
#include "common/ui/tool_window.h"
#include "model/ui/picture_canvas.h"
#include "shell/ui/main_form.h"
#include "shell/ui/tracing_picture_form.h"

#include <QAction>

namespace tessera::editor {

namespace {
constexpr int TracingHelpContext = 2130;
} // namespace

void Tmainform::CreateTracing() {
    tracingForm_ = new Ttracingpictureform([this]() -> TDialogs& { return *dialogs_; }, this);
    SetHelpContext(tracingForm_, TracingHelpContext);
    canvas_->decorate = [this](TColourImage& region, int x, int y) {
        tracingForm_->Tracing().Blend(region, GetZoom(), x, y, document_.Picture().Pixels);
    };
    QAction* show = Action(TMenuCommand::ShowTracingPicture);
    const auto follow = [this, show] {
        show->setEnabled(tracingForm_->Tracing().Loaded());
        show->setChecked(tracingForm_->Tracing().Visible());
        canvas_->update();
    };
    connect(tracingForm_, &Ttracingpictureform::Changed, this, follow);
    follow();
}

void Tmainform::Menu_TracingPictureClick() {
    // Beside the picture the first time, so the tracing shows as it is set up; after that
    // where the user left it.
    if (!tracingForm_->isVisible() && !tracingForm_->testAttribute(Qt::WA_Moved)) {
        tracingForm_->adjustSize();
        PlaceBesidePicture(tracingForm_, canvas_);
    }
    tracingForm_->show();
    tracingForm_->raise();
    tracingForm_->activateWindow();
}

void Tmainform::Menu_ShowTracingPictureClick() {
    tracingForm_->SetShown(Action(TMenuCommand::ShowTracingPicture)->isChecked());
}

} // namespace tessera::editor
