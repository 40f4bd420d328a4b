// The editor's one document window: menus, tool bars, the picture area, the file-name line and
// the status bar. The window turns widget events into calls of the document and shows what the
// document produced.
//
// Names. Every control named by the editor's design carries that objectName. A menu item is a
// QAction whose objectName is its handler's name without "Click"; where the handler belongs to
// a tool bar button ("openfile_buttonClick") the "_button" part becomes "_action"
// ("openfile_action"), so button and action names never collide. The colour items
// ("Menu_Ink0" ... "Menu_Paper8", "Menu_Bright0" ..., "Menu_InverseMode", "Menu_Pixels",
// "Menu_Filling") share handlers that take the item's value. Buttons that stand for a menu item
// share its QAction, so their enabled and checked states always agree.
//
// Wiring further work. Each row of the menu table (main_menu.cpp) names its TMenuCommand and
// its handler, a member function of Tmainform; a row without a real handler does not compile.
// Code reaches an item as Action(TMenuCommand). A command that must start disabled (Save)
// disables its action after construction. Hooks for the other parts:
//   closeQuery      asked by "E&xit" and the close button; false keeps the window open
//   Closing()       emitted once closing was allowed (write settings, close tool windows)
//   Started()       emitted once, just after the window was first shown (read settings, open
//                   CommandLineFile())
//   toolHasPoints   whether the current tool has collected points (status panel 2)
//   overFloatingOverlay  whether a picture point lies on a floating overlay (size-all cursor)
//   ColourPickerAnchor()  insert the colour picker controls before this tool bar action
//   ControlMenu()   the hidden "control" menu for the Sinclair text shortcuts; add its actions
//                   to the window too (addAction) so their shortcuts work while it is hidden
//   SetDialogs()    tests answer every dialog through their own TDialogs
//   TapeModeChanged(on)  emitted when the document's tape mode went on or off
//   FileListForm()  the file blocks window of tape mode (tape_mode.h wires it)
//   FileFlows()     the open and save flows; the import dialog, bitmap export and the file
//                   blocks window plug their kinds in here (SetOpener, SetSaveOptionsQuestion,
//                   SetTapeHooks)
//   PictureFiles()  the import and export options dialogs behind opening and saving BMP, JPEG,
//                   GIF and PNG files
//   HelpEvents()    F1 and context-help mode for this window and the windows it owns; give a
//                   tool window this window as parent and its controls help context numbers
//   SiblingServer() where sibling programs send their messages ("Tmainform.Tessera")
#pragma once
#include "common/dialogs.h"
#include "shell/file_flows.h"
#include "shell/sibling_message.h"
#include "shell/sibling_programs.h"
#include "shell/ui/main_menu_items.h"
#include "tools/document.h"
#include "tools/ui/drawing_controls.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QButtonGroup;
class QComboBox;
class QCursor;
class QLabel;
class QMenu;
class QScrollArea;
class QTimer;
class QToolBar;
class QToolButton;

namespace tessera {

class TDrawingCommands;
class TPictureCanvas;
class TSpinEdit;
class Taboutform;
class Tfilelistform;
class THelpEvents;
class Thelpform;
class TSiblingServer;
class TMainPictureFiles;
class TMainTextTools;
class Ttracingpictureform;
class TRecentFilesMenu;
class TClipboardExchange;
class Tchangeattributesform;
class Timportpictureform;
class Tnewfileform;
class Toverlaypictureform;
class Trolltoolsform;
class Tselectiontoolsform;
class TTapeMode;

} // namespace tessera

// The editor's main window; the installer's has the same name in tessera::setup.
namespace tessera::editor {

class Tmainform : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int StatusPanelCount = 6;
    // The program's name in the title bar; sibling programs find the window's server by it.
    static constexpr const char* Caption = "Tessera";

    explicit Tmainform(QWidget* parent = nullptr);
    ~Tmainform() override;

    TDocument& Document() { return document_; }
    TDialogs& Dialogs() { return *dialogs_; }
    // nullptr returns to the window's own message boxes and file choosers.
    void SetDialogs(TDialogs* dialogs);
    TFileFlows& FileFlows() { return *flows_; }
    // Says in the status bar that a load was cancelled and nothing changed.
    void ShowLoadCancelled();
    Tnewfileform* NewFileForm() const { return newFileForm_; }
    TMainPictureFiles& PictureFiles() { return *pictureFiles_; }
    Tfilelistform* FileListForm() const;
    Ttracingpictureform* TracingForm() const { return tracingForm_; }
    TRecentFilesMenu& RecentFiles() { return *recentFiles_; }

    std::function<bool()> closeQuery;
    std::function<bool()> toolHasPoints;
    std::function<bool(TPoint)> overFloatingOverlay;
    // Create Overlay asks the overlay type here (Toverlaypictureform unless a test answers);
    // false cancels.
    std::function<bool(TSelectionMode&)> chooseOverlayType;
    // Paste Windows Bitmap converts the clipboard's image here (the import dialog unless a
    // test answers); false cancels.
    std::function<bool(const TColourImage&, TSpectrumPicture&)> importPastedBitmap;

    // Paste Windows Bitmap's flow for an image at hand: the paste conversion, then a floating
    // overlay; nothing when the conversion is cancelled.
    void PasteColourImage(const TColourImage& source);
    // The same for an image file; a file that does not decode says why.
    void PasteImageFile(const std::string& fileName);

    // The file named on the command line, kept for the open flow; empty when none.
    const std::string& CommandLineFile() const { return commandLineFile_; }

    // On a first start (no settings anywhere) the window takes most of its screen and, once
    // shown, the picture the largest zoom that fits; later starts keep what the settings
    // remember. Called by the program before it shows the window.
    void FitToScreenOnFirstStart();

    int GetZoom() const { return document_.display.zoom; }
    // Ignored for the current zoom and for n that is no zoom step (1..8, 10, 12, 16).
    void SetZoom(int n);
    // Zooms to a step keeping the picture point under anchor, a position in the scroll area's
    // view, where it is.
    void ZoomAround(int n, QPoint anchor);
    QScrollArea* PictureArea() const { return scrollBox_; }
    int GetRaster() const { return document_.Raster(); }
    // Moves the raster control when n differs from GetRaster() and lies in 1..256.
    void SetRaster(int n);
    // Makes a tool current: its button down, its cursor on the picture.
    void SetCurrentTool(int code);

    QString StatusPanelText(int panel) const;
    void RefreshDrawingPanel();

    // The item of a menu command; every command has one.
    QAction* Action(TMenuCommand command) const;
    QToolBar* MainToolBar() const { return mainToolBar_; }
    // The file blocks window's toggle on the main tool bar.
    QToolButton* ShowFileButton() const { return showFileButton_; }
    TPictureCanvas* Canvas() const { return canvas_; }
    QAction* ColourPickerAnchor() const { return colourPickerAnchor_; }
    QMenu* ControlMenu() const { return controlMenu_; }
    Taboutform* AboutBox();
    THelpEvents* HelpEvents() const { return helpEvents_; }
    Thelpform* HelpForm() const { return helpForm_; }
    TSiblingServer* SiblingServer() const { return siblingServer_; }

    // A message from a sibling program; a screen is taken after the save question. Answers 0.
    uint32_t ReceiveCopyData(const TCopyData& message);
    // The text tools, the raster fonts, the settings and the options dialog.
    TMainTextTools& TextTools() { return *textTools_; }

    Tselectiontoolsform* SelectionToolsForm() const { return selectionToolsForm_; }
    Trolltoolsform* RollToolsForm() const { return rollToolsForm_; }
    Tchangeattributesform* ChangeAttributesForm() const { return changeAttributesForm_; }

signals:
    void Started();
    void Closing();
    void TapeModeChanged(bool on);

public slots:
    void newfile_buttonClick();
    void openfile_buttonClick();
    void savefile_buttonClick();
    void saveasfile_buttonClick();
    void Menu_ExitClick();
    void Menu_AboutClick();
    // The help window at the topic of the main window, where the help's topics start.
    void Menu_HelpContentsClick();
    void Menu_SendToInkwellClick();
    void Menu_SendToCassettaClick();
    void contexthelpbuttonClick();
    void Menu_OptionsClick();
    void Menu_ColourGridClick();
    void Menu_ColoursClick();
    void Menu_FlashingEffectClick();
    // A preset's place in DisplayPalettePresets, or -1 to read a palette file.
    void Menu_DisplayPaletteClick(int preset);
    void common_toolbuttonClick(int code);

    // History and drawing colours (main_drawing_commands.cpp). A colour value 8 is transparent.
    void undo_buttonClick();
    void redo_buttonClick();
    void Menu_InkClick(int value);
    // Screen mode: the cells' height in pixel rows, and the colours (a TColourModel).
    void Menu_CellHeightClick(int lines);
    void Menu_ColourModelClick(int model);
    // Edits the picture's ULAplus table; OK gives the picture ULAplus colours.
    void Menu_UlaPlusPaletteClick();
    void Menu_PaperClick(int value);
    void Menu_BrightClick(int value);
    void Menu_FlashClick(int value);
    // Pixels, Filling or Inverse mode was toggled.
    void Menu_DrawingModeClick();

    // Selection menu and selection tools window (main_selection.cpp).
    void Menu_SelectAllClick();
    void Menu_ToggleSelectionClick();
    void Menu_AdjustSelectionClick();
    void Menu_CreateOverlayClick();
    void Menu_MergeOverlayClick();
    void Menu_DeleteOverlayClick();
    void Menu_FixBottomRightCornerClick();
    void Menu_RotateOverlay90clockwizeClick();
    void Menu_RotateOverlayby180Click();
    void Menu_RotateOverlay270clockwizeClick();
    void Menu_SaveSelectionClick();
    void Menu_NewFromSelectionClick();
    // Clipboard and area operations (main_selection.cpp).
    void copy_buttonClick();
    void cut_buttonClick();
    void internalpaste_buttonClick();
    void externalpaste_buttonClick();
    void invertarea_buttonClick();
    void erasearea_buttonClick();
    void fliphorizontal_buttonClick();
    void flipvertical_buttonClick();
    void invertattrarea_buttonClick();
    void eraseattrarea_buttonClick();
    void fliphorizontalattr_buttonClick();
    void flipverticalattr_buttonClick();

    // Navigation (main_navigation.cpp).
    void Menu_ZoomInClick();
    void Menu_ZoomOutClick();
    void Menu_FitToWindowClick();
    // The tracing picture (main_tracing.cpp).
    void Menu_TracingPictureClick();
    void Menu_ShowTracingPictureClick();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Ticks the display palette item of the palette in use, none for one read from a file.
    void ShowDisplayPaletteChoice();
    void CreateMenus();
    // Names, keys, help and handler of an item from its row of the menu table.
    void BindMenuItem(const TMenuItem& item, QAction* action);
    void CreateMainToolBar();
    void CreateToolsToolBar();
    void CreateStyleToolBar();
    void CreatePictureArea();
    // The colour pickers on the main tool bar and the drawing commands bound to them.
    void CreateDrawingControls();
    void CreateStatusBar();
    // Wheel zoom, panning and the zoom keys (main_navigation.cpp).
    void CreateNavigation();
    // The tracing picture's dialog and its part in painting the picture (main_tracing.cpp).
    void CreateTracing();
    // The Recent files submenu and dropping files on the window.
    void CreateFileExtras();
    void ConnectDocument();
    // The selection tools, roll and change-attributes windows, the clipboard and their buttons.
    void CreateSelectionControls();
    // The tool windows as panels of this window, and their places kept (main_panels.cpp).
    void CreatePanels();
    void WritePanels();
    // Enables the selection, overlay and clipboard commands for the selection mode.
    void SelectionChanged();

    // An enabled menu item whose shortcut is this key; nullptr when none.
    QAction* ItemWithShortcut(const QKeySequence& key) const;
    QToolButton* AddActionButton(QToolBar* bar, TMenuCommand command, const char* buttonName);

    void zoom_ComboBoxChange(int index);
    void raster8buttonClick(bool down);
    void screens_PaintBoxMouseDown(QPoint position, Qt::MouseButton button);
    void screens_PaintBoxMouseMove(QPoint position, Qt::MouseButtons buttons);
    void screens_PaintBoxMouseUp(QPoint position, Qt::MouseButton button);

    QCursor CurrentToolCursor() const;
    void ApplyZoom();
    void DisplayChanged();
    // Renders again when the picture area shows a part the display image was not made for.
    void FollowVisibleArea();
    void FileStateChanged();
    void ShowMousePosition(bool buttonHeld);
    void SetStatusPanelText(int panel, const QString& text);
    void CreateHelp();
    void SendPicture(TSiblingIndex sibling);
    // Listens for siblings; says in the status bar when that is not possible.
    void StartSiblingServer();

    TDocument document_;
    std::unique_ptr<TDialogs> ownDialogs_;
    TDialogs* dialogs_ = nullptr;
    std::unique_ptr<TFileFlows> flows_;
    Tnewfileform* newFileForm_ = nullptr;
    TMainPictureFiles* pictureFiles_ = nullptr;
    TTapeMode* tapeMode_ = nullptr;
    Ttracingpictureform* tracingForm_ = nullptr;
    TRecentFilesMenu* recentFiles_ = nullptr;
    bool shownTapeMode_ = false;
    std::string commandLineFile_;
    bool started_ = false;
    Taboutform* aboutBox_ = nullptr;
    Thelpform* helpForm_ = nullptr;
    THelpEvents* helpEvents_ = nullptr;
    TSiblingServer* siblingServer_ = nullptr;
    TMainTextTools* textTools_ = nullptr;
    TDrawingCommands* drawingCommands_ = nullptr;
    Tselectiontoolsform* selectionToolsForm_ = nullptr;
    Trolltoolsform* rollToolsForm_ = nullptr;
    Tchangeattributesform* changeAttributesForm_ = nullptr;
    Toverlaypictureform* overlayPictureForm_ = nullptr;
    TClipboardExchange* clipboard_ = nullptr;
    Timportpictureform* pasteImportForm_ = nullptr;

    std::array<QAction*, MenuCommandCount> actions_{};
    QMenu* fileMenu_ = nullptr;
    QToolBar* mainToolBar_ = nullptr;
    QToolButton* showFileButton_ = nullptr;
    QAction* showFileAction_ = nullptr;
    QToolButton* disableSelectionButton_ = nullptr;
    QToolButton* contextHelpButton_ = nullptr;
    QToolButton* selectionToolsButton_ = nullptr;
    QToolButton* rollToolsButton_ = nullptr;
    QToolButton* changeAttributesButton_ = nullptr;
    TDrawingControls drawingControls_;
    QAction* colourPickerAnchor_ = nullptr;
    QMenu* controlMenu_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    TSpinEdit* rasterUpDown_ = nullptr;
    QToolButton* raster8Button_ = nullptr;
    QButtonGroup* toolGroup_ = nullptr;
    QScrollArea* scrollBox_ = nullptr;
    TPictureCanvas* canvas_ = nullptr;
    QLabel* fileNameLine_ = nullptr;
    QLabel* statusPanels_[StatusPanelCount] = {};
    QTimer* flashTimer_ = nullptr;
};

} // namespace tessera::editor
