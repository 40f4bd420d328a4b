#include "tools/ui/drawing_commands.h"

#include "model/ui/spectrum_bright_flash.h"
#include "model/ui/spectrum_colour_grid.h"
#include "tools/document.h"
#include "tools/ui/tool_form.h"

#include <QAction>
#include <QToolButton>
#include <QWidget>

namespace tessera {

namespace {
// Menu value 8 is transparent.
int PickerValue(int menuValue) {
    return menuValue == 8 ? Transparent : menuValue;
}
} // namespace

TDrawingCommands::TDrawingCommands(TDocument& document, QWidget* window, TSpectrumColourGrid* grid,
                                   TSpectrumBrightFlash* bright, TSpectrumBrightFlash* flash)
    : QObject(window), document_(document), window_(window),
      pickers_(document, grid, bright, flash), palettes_(document, window),
      history_(document, Action("undo_action"), Action("redo_action"), nullptr) {
    BindColourItems(grid, bright, flash);
    BindModes();
    BindPaletteButtons();
}

TDrawingCommands::~TDrawingCommands() {
    document_.drawingModesChanged.Remove(modesListener_);
}

QAction* TDrawingCommands::Action(const QString& name) const {
    return window_->findChild<QAction*>(name);
}

void TDrawingCommands::Bind(const QString& name, const std::function<void()>& command) {
    QAction* action = Action(name);
    if (!action)
        return;
    connect(action, &QAction::triggered, this, command);
    action->setEnabled(true);
}

void TDrawingCommands::BindColourItems(TSpectrumColourGrid* grid, TSpectrumBrightFlash* bright,
                                       TSpectrumBrightFlash* flash) {
    for (int value = 0; value <= 8; ++value) {
        const int picked = PickerValue(value);
        const QString n = QString::number(value);
        Bind("Menu_Ink" + n, [this, grid, picked] {
            grid->SetInkColour(picked);
            pickers_.TakeColours();
        });
        Bind("Menu_Paper" + n, [this, grid, picked] {
            grid->SetPaperColour(picked);
            pickers_.TakeColours();
        });
        if (value >= 2 && value < 8)
            continue;
        Bind("Menu_Bright" + n, [this, bright, picked] {
            bright->SetEffect(picked);
            pickers_.TakeColours();
        });
        Bind("Menu_Flash" + n, [this, flash, picked] {
            flash->SetEffect(picked);
            pickers_.TakeColours();
        });
    }
}

void TDrawingCommands::BindModes() {
    auto checked = [this](const char* name) {
        const QAction* action = Action(name);
        return action && action->isChecked();
    };
    for (const char* name : {"Menu_Pixels", "Menu_Filling", "Menu_InverseMode"})
        Bind(name, [this, checked] {
            TDrawingModes modes = document_.drawing.modes;
            modes.pixels = checked("Menu_Pixels");
            modes.filling = checked("Menu_Filling");
            modes.inverse = checked("Menu_InverseMode");
            document_.SetDrawingModes(modes);
        });
    modesListener_ = document_.drawingModesChanged.Add([this] { ShowModes(); });
    ShowModes();
}

void TDrawingCommands::ShowModes() {
    const TDrawingModes& modes = document_.drawing.modes;
    const std::pair<const char*, bool> items[] = {{"Menu_Pixels", modes.pixels},
                                                  {"Menu_Filling", modes.filling},
                                                  {"Menu_InverseMode", modes.inverse}};
    for (const auto& [name, on] : items)
        if (QAction* action = Action(name))
            action->setChecked(on);
}

void TDrawingCommands::BindPaletteButtons() {
    const std::pair<const char*, Ttoolform*> buttons[] = {
        {"linestyle_button", palettes_.LineStyle()},
        {"linethickness_button", palettes_.LineThickness()},
        {"spraywidth_button", palettes_.SpraySize()},
        {"fillstyle_button", palettes_.FillStyle()}};
    for (const auto& [name, form] : buttons)
        if (auto* button = window_->findChild<QToolButton*>(name)) {
            Ttoolform* palette = form; // a structured binding cannot be captured before C++23
            connect(button, &QToolButton::clicked, palette,
                    [palette, button] { TDrawingPalettes::Present(palette, button); });
            button->setEnabled(true);
        }
}

} // namespace tessera
