// The undo and redo items (and the tool bar buttons sharing them): their keys, the step they
// name in their captions ("&Undo Line", "&Redo Fill") and redo enabled only when there is
// something to redo. What the items run is the window's own.
#pragma once
#include "common/notice.h"

#include <QObject>

class QAction;

namespace tessera {

class TDocument;

class THistoryCommands : public QObject {
    Q_OBJECT
public:
    // Neither item may be null.
    THistoryCommands(TDocument& document, QAction* undo, QAction* redo, QObject* parent);
    ~THistoryCommands() override;

private:
    void Show();

    TDocument& document_;
    QAction* undo_;
    QAction* redo_;
    TListenerId listener_ = 0;
};

} // namespace tessera
