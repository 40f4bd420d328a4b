// The main window's navigation: zoom around the mouse or the view's centre, fit to window,
// and the canvas navigation's wheel and panning.
#include "model/ui/canvas_navigation.h"
#include "model/ui/picture_canvas.h"
#include "model/zoom_steps.h"
#include "shell/ui/main_form.h"

#include <QAction>
#include <QScrollArea>
#include <QScrollBar>

namespace tessera::editor {

void Tmainform::CreateNavigation() {
    auto* navigation = new TCanvasNavigation(scrollBox_, canvas_);
    connect(navigation, &TCanvasNavigation::ZoomRequested, this,
            [this](TZoomDirection direction, QPoint anchor) {
                ZoomAround(NextZoomStep(GetZoom(), direction), anchor);
            });
    // Ctrl+= as well: the plus sign needs Shift on most keyboards.
    Action(TMenuCommand::ZoomIn)
        ->setShortcuts(
            {QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))});
}

void Tmainform::ZoomAround(int n, QPoint anchor) {
    const int oldZoom = GetZoom();
    const QPoint canvasOffset = canvas_->pos();
    SetZoom(n);
    if (GetZoom() == oldZoom)
        return;
    scrollBox_->horizontalScrollBar()->setValue(
        ScrollKeepingPoint(canvasOffset.x(), anchor.x(), oldZoom, GetZoom()));
    scrollBox_->verticalScrollBar()->setValue(
        ScrollKeepingPoint(canvasOffset.y(), anchor.y(), oldZoom, GetZoom()));
}

void Tmainform::Menu_ZoomInClick() {
    ZoomAround(NextZoomStep(GetZoom(), TZoomDirection::In),
               scrollBox_->viewport()->rect().center());
}

void Tmainform::Menu_ZoomOutClick() {
    ZoomAround(NextZoomStep(GetZoom(), TZoomDirection::Out),
               scrollBox_->viewport()->rect().center());
}

void Tmainform::Menu_FitToWindowClick() {
    // The scroll bars go when the picture fits, so the view without them is what counts.
    const QSize view = scrollBox_->maximumViewportSize();
    SetZoom(FitZoom(document_.Picture().Width(), document_.Picture().Height(), view.width(),
                    view.height()));
}

} // namespace tessera::editor
