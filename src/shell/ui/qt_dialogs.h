// The real dialogs: message boxes, input boxes and file choosers of Qt.
#pragma once
#include "common/dialogs.h"

#include <QStringList>

class QWidget;

namespace tessera {

// "Label|*.a;*.b|Label|*.c" as Qt name filters: "Label (*.a *.b)", "Label (*.c)". A trailing
// label without patterns is dropped.
QStringList ConvertFileFilter(const std::string& filter);

class TQtDialogs : public TDialogs {
public:
    explicit TQtDialogs(QWidget* parent) : parent_(parent) {}

    void ShowMessage(const std::string& text) override;
    TAnswer Ask(const std::string& text, bool withCancel) override;
    bool InputQuery(const std::string& caption, const std::string& prompt,
                    std::string& value) override;
    bool TapeHeaderQuery(const std::string& caption, const std::string& prompt, std::string& name,
                         bool& withLoader) override;
    bool ChooseFileToOpen(const std::string& filter, int& filterIndex,
                          std::string& fileName) override;
    bool ChooseFileToSave(const std::string& filter, int& filterIndex,
                          std::string& fileName) override;

private:
    bool ChooseFile(bool save, const std::string& filter, int& filterIndex, std::string& fileName);

    QWidget* parent_;
};

} // namespace tessera
