#include "shell/ui/file_drops.h"

#include "common/korvane.h"
#include "pictures/image_decode.h"
#include "shell/ui/main_form.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace tessera {

namespace {

std::string PasteQuestion(const std::string& fileName) {
    return "Paste " + QFileInfo(QString::fromStdString(fileName)).fileName().toStdString() +
           " into the picture as a floating overlay?\n\nNo opens it as a new picture instead.";
}

// The file is only read: a proposed move would let the source delete it.
bool AcceptAsCopy(QDropEvent& event) {
    if (DroppedFileName(event.mimeData()).empty() ||
        !event.possibleActions().testFlag(Qt::CopyAction))
        return false;
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
}

} // namespace

std::string DroppedFileName(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile().toStdString();
    return {};
}

TFileDrops::TFileDrops(editor::Tmainform& window, QWidget* picture)
    : QObject(&window), window_(window), picture_(picture) {
    window_.setAcceptDrops(true);
    window_.installEventFilter(this);
}

bool TFileDrops::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        return AcceptAsCopy(*static_cast<QDropEvent*>(event));
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!AcceptAsCopy(*drop))
            return false;
        const std::string fileName = DroppedFileName(drop->mimeData());
        Drop(fileName, drop->position().toPoint());
        return true;
    }
    default:
        return false;
    }
}

bool TFileDrops::OverPicture(QPoint position) const {
    const QPoint local = picture_->mapFrom(&window_, position);
    return picture_->visibleRegion().contains(local);
}

void TFileDrops::Drop(const std::string& fileName, QPoint position) {
    const bool image = ImageKindFromExtension(FileExtLower(fileName)).has_value();
    if (image && OverPicture(position)) {
        const TAnswer answer = window_.Dialogs().Ask(PasteQuestion(fileName), true);
        if (answer == TAnswer::Cancel)
            return;
        if (answer == TAnswer::Yes) {
            window_.PasteImageFile(fileName);
            return;
        }
    }
    window_.FileFlows().OpenFile(fileName);
}

} // namespace tessera
