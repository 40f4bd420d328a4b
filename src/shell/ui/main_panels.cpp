// The main window's tool panels: the selection, roll, attribute and Sinclair font tools and
// the file blocks window, docked beside the picture (tool_panel.h says why), and where the user
// put them, kept between runs.
#include "common/ui/tool_panel.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_text_tools.h"
#include "shell/ui/settings_store.h"
#include "spectrum/ui/file_list_form.h"
#include "tools/ui/change_attributes_form.h"
#include "tools/ui/roll_tools_form.h"
#include "tools/ui/selection_tools_form.h"
#include "tools/ui/sinclair_font_tool_form.h"

#include <QDockWidget>
#include <QSettings>

namespace tessera::editor {

namespace {

const char* const PanelsKey = "Layout/Panels";

} // namespace

void Tmainform::CreatePanels() {
    // The small tools share the right-hand side; the block list needs the width of its
    // columns, which the bottom gives it.
    for (QWidget* tools :
         {static_cast<QWidget*>(selectionToolsForm_), static_cast<QWidget*>(rollToolsForm_),
          static_cast<QWidget*>(changeAttributesForm_),
          static_cast<QWidget*>(&TextTools().SinclairFontToolForm())})
        DockToolWindow(this, tools, Qt::RightDockWidgetArea);
    DockToolWindow(this, FileListForm(), Qt::BottomDockWidgetArea);
    connect(this, &Tmainform::Started, this,
            [this] { RestorePanels(this, OpenNativeStore()->value(PanelsKey).toByteArray()); });
    connect(this, &Tmainform::Closing, this, &Tmainform::WritePanels);
}

void Tmainform::WritePanels() {
    const std::unique_ptr<QSettings> store = OpenNativeStore();
    store->setValue(PanelsKey, saveState());
    store->sync();
    if (store->status() != QSettings::NoError)
        dialogs_->ShowMessage("Where the tool panels are could not be written to the settings.");
}

} // namespace tessera::editor
