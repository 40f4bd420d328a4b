#include "common/korvane.h"
#include "shell/editor_command_line.h"
#include "shell/ui/application_identity.h"
#include "shell/ui/main_form.h"

#include <QApplication>
#include <iostream>

int main(int argc, char** argv) {
    // --help and --version answer before Qt starts, so they work without a display.
    switch (tessera::ReadEditorRequest(std::vector<std::string>(argv + 1, argv + argc))) {
    case tessera::TEditorRequest::Help:
        std::cout << tessera::EditorHelpText();
        return 0;
    case tessera::TEditorRequest::Version:
        std::cout << "tessera " << tessera::BuildVersionText() << "\n";
        return 0;
    case tessera::TEditorRequest::Edit:
        break;
    }
    QApplication app(argc, argv);
    tessera::editor::SetApplicationIdentity();
    tessera::SetProgramDir(QApplication::applicationFilePath().toStdString());
    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments().mid(1))
        arguments.push_back(argument.toStdString());
    tessera::SetProgramArguments(arguments);
    tessera::editor::Tmainform window;
    window.FitToScreenOnFirstStart();
    window.show();
    // Keyboard focus where no window manager gives it; start-up itself follows the show.
    window.activateWindow();
    return app.exec();
}
