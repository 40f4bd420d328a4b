// Files dropped on the main window. A file is opened through the open flow, as Open would
// (the question about unsaved changes, the import dialog for ordinary pictures, the file
// blocks window for tapes and snapshots). An ordinary picture dropped on the picture itself may
// instead be pasted into it as a floating overlay, as Paste Windows Bitmap does.
#pragma once
#include <QObject>
#include <string>

class QMimeData;
class QPoint;

namespace tessera {

namespace editor {
class Tmainform;
} // namespace editor

class TFileDrops : public QObject {
    Q_OBJECT
public:
    // Makes the window take drops and watches them; picture is the widget that shows it.
    TFileDrops(editor::Tmainform& window, QWidget* picture);

    // What a drop of this file at position (in the window) does.
    void Drop(const std::string& fileName, QPoint position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OverPicture(QPoint position) const;

    editor::Tmainform& window_;
    QWidget* picture_;
};

// The local file that drag data carries, the first one of several; empty when none.
std::string DroppedFileName(const QMimeData* data);

} // namespace tessera
