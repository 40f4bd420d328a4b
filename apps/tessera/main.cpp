#include "common/korvane.h"
#include "shell/ui/main_form.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessera");
    QApplication::setOrganizationName("Tilework");
    tessera::SetProgramDir(QApplication::applicationFilePath().toStdString());
    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments().mid(1))
        arguments.push_back(argument.toStdString());
    tessera::SetProgramArguments(arguments);
    tessera::editor::Tmainform window;
    window.FitToScreenOnFirstStart();
    window.show();
    // Without a window manager nothing activates the window, and the first activation opens
    // the command-line file.
    window.activateWindow();
    return app.exec();
}
