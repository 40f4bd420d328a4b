// The main menu: one table of every item with its caption, shortcut, handler and help context.
#include "common/ui/help_context.h"
#include "shell/ui/main_form.h"

#include <QMenuBar>
#include <QMetaMethod>
#include <QShortcutEvent>
#include <functional>
#include <map>

namespace tessera {

namespace {

enum class TKind { Plain, Check, Separator };

struct TMenuItem {
    const char* menu; // top-level caption, then submenu captions, separated by "|"
    const char* caption;
    const char* shortcut;
    const char* handler;
    int helpContext;
    TKind kind = TKind::Plain;
};

const TMenuItem FileItems[] = {
    {"&File", "&New ...", "Ctrl+N", "newfile_buttonClick", 2010},
    {"&File", "&Open", "Ctrl+O", "openfile_buttonClick", 2000},
    {"&File|Send to...", "Cassetta's clipboard", "", "Menu_SendToCassettaClick", 4000},
    {"&File|Send to...", "Inkwell", "", "Menu_SendToInkwellClick", 4000},
    {"&File", "&Save", "Ctrl+S", "savefile_buttonClick", 2030},
    {"&File", "Save &As ...", "", "saveasfile_buttonClick", 2035},
    {"&File", nullptr, nullptr, nullptr, 0, TKind::Separator},
    {"&File", "E&xit", "", "Menu_ExitClick", 4010},
};

const TMenuItem EditItems[] = {
    {"&Edit", "&Undo", "Shift+Backspace", "undo_buttonClick", 2040},
    {"&Edit", "&Redo", "Ctrl+Y", "redo_buttonClick", 2040},
    {"&Edit", nullptr, nullptr, nullptr, 0, TKind::Separator},
    {"&Edit", "&Copy", "Ctrl+C", "copy_buttonClick", 2050},
    {"&Edit", "Cu&t", "Ctrl+X", "cut_buttonClick", 2060},
    {"&Edit", "&Paste Spectrum Graphic", "Ctrl+V", "internalpaste_buttonClick", 2070},
    {"&Edit", "Paste &Image", "", "externalpaste_buttonClick", 2080},
    {"&Edit", nullptr, nullptr, nullptr, 0, TKind::Separator},
    {"&Edit|&Invert", "Pixels", "", "invertarea_buttonClick", 3070},
    {"&Edit|&Invert", "&Colour Attributes", "", "invertattrarea_buttonClick", 3110},
    {"&Edit|&Delete", "&Pixels", "Ctrl+Del", "erasearea_buttonClick", 3080},
    {"&Edit|&Delete", "&Colour Attributes", "", "eraseattrarea_buttonClick", 3120},
    {"&Edit|Flip &Horizontally", "&Pixels", "", "fliphorizontal_buttonClick", 3090},
    {"&Edit|Flip &Horizontally", "&Colour Attributes", "", "fliphorizontalattr_buttonClick", 3130},
    {"&Edit|Flip &Vertically", "&Pixels", "", "flipvertical_buttonClick", 3100},
    {"&Edit|Flip &Vertically", "&Colour Attributes", "", "flipverticalattr_buttonClick", 3140},
    {"&Edit", nullptr, nullptr, nullptr, 0, TKind::Separator},
    {"&Edit", "&Options ...", "Alt+O", "Menu_OptionsClick", 2090},
};

const TMenuItem ViewItems[] = {
    {"&View", "Colour &Grid", "Ctrl+G", "Menu_ColourGridClick", 2100, TKind::Check},
    {"&View", "&Colours", "", "Menu_ColoursClick", 2110, TKind::Check},
    {"&View", "&Flashing Effect", "Ctrl+B", "Menu_FlashingEffectClick", 2120, TKind::Check},
};

// Zoom keys stay clear of the colour keys Ctrl+0..7 and Alt+0..7.
const TMenuItem NavigationItems[] = {
    {"&View", nullptr, nullptr, nullptr, 0, TKind::Separator},
    {"&View", "Zoom &In", "Ctrl++", "Menu_ZoomInClick", 2300},
    {"&View", "Zoom &Out", "Ctrl+-", "Menu_ZoomOutClick", 2300},
    {"&View", "Fit to &Window", "Ctrl+Shift+F", "Menu_FitToWindowClick", 2300},
    {"&View", nullptr, nullptr, nullptr, 0, TKind::Separator},
    {"&View", "&Tracing Picture ...", "", "Menu_TracingPictureClick", 2130},
    {"&View", "Show T&racing Picture", "Ctrl+Shift+T", "Menu_ShowTracingPictureClick", 2130,
     TKind::Check},
};

const TMenuItem SelectionItems[] = {
    {"&Selection", "Select &all", "Ctrl+A", "Menu_SelectAllClick", 3200},
    {"&Selection", "&Toggle Selection", "Ctrl+T", "Menu_ToggleSelectionClick", 3210, TKind::Check},
    {"&Selection", "Ad&just Selection to 8x8 pixels", "Ctrl+J", "Menu_AdjustSelectionClick", 3220},
    {"&Selection", nullptr, nullptr, nullptr, 0, TKind::Separator},
    {"&Selection", "&Create Overlay", "Alt+C", "Menu_CreateOverlayClick", 3230},
    {"&Selection", "&Merge Overlay", "Alt+M", "Menu_MergeOverlayClick", 3240},
    {"&Selection", "De&lete Overlay", "Alt+D", "Menu_DeleteOverlayClick", 3250},
    {"&Selection", "&Fix bottom-right corner", "", "Menu_FixBottomRightCornerClick", 3260,
     TKind::Check},
    {"&Selection", nullptr, nullptr, nullptr, 0, TKind::Separator},
    {"&Selection", "Rotate Overlay by &90° clockwize", "", "Menu_RotateOverlay90clockwizeClick",
     3270},
    {"&Selection", "Rotate Overlay by &180°", "", "Menu_RotateOverlayby180Click", 3280},
    {"&Selection", "Rotate Overlay by 90° a&nti-clockwize", "",
     "Menu_RotateOverlay270clockwizeClick", 3290},
    {"&Selection", nullptr, nullptr, nullptr, 0, TKind::Separator},
    {"&Selection", "&Save Selection", "Alt+S", "Menu_SaveSelectionClick", 3300},
    {"&Selection", "&New File from Selection", "Alt+N", "Menu_NewFromSelectionClick", 3310},
};

const char* const ColourNames[8] = {"Black", "Blue", "Red",    "Magenta",
                                    "Green", "Cyan", "Yellow", "White"};

QString ActionName(const QString& handler) {
    QString name = handler;
    name.chop(int(qstrlen("Click")));
    if (name.endsWith(QLatin1String("_button")))
        name = name.left(name.size() - int(qstrlen("button"))) + QStringLiteral("action");
    return name;
}

} // namespace

void Tmainform::CreateMenus() {
    std::map<QString, QMenu*> menus;
    std::function<QMenu*(const QString&)> menuFor = [&](const QString& path) {
        QMenu*& menu = menus[path];
        if (menu)
            return menu;
        const qsizetype bar = path.lastIndexOf('|');
        const QString caption = path.mid(bar + 1);
        if (bar < 0) {
            menu = menuBar()->addMenu(caption);
        } else {
            menu = menuFor(path.left(bar))->addMenu(caption);
        }
        menu->setObjectName(QString(caption).remove('&').remove(' ').remove('.') +
                            QStringLiteral("_Menu"));
        return menu;
    };
    auto addAction = [&](const QString& path, const QString& caption, const QString& shortcut,
                         const QString& handler, int helpContext, TKind kind) {
        QMenu* menu = menuFor(path);
        if (kind == TKind::Separator) {
            menu->addSeparator();
            return;
        }
        QAction* action = menu->addAction(caption);
        action->setObjectName(ActionName(handler));
        action->setShortcut(QKeySequence(shortcut));
        action->setCheckable(kind == TKind::Check);
        SetHelpContext(action, helpContext);
        if (!shortcut.isEmpty())
            action->installEventFilter(this);
        const int slot = metaObject()->indexOfSlot((handler + QStringLiteral("()")).toLatin1());
        if (slot < 0) {
            action->setEnabled(false);
            return;
        }
        const QMetaMethod method = metaObject()->method(slot);
        connect(action, &QAction::triggered, this, [this, method] { method.invoke(this); });
    };
    auto addItems = [&](const auto& items) {
        for (const TMenuItem& item : items)
            addAction(QString::fromUtf8(item.menu), QString::fromUtf8(item.caption),
                      QString::fromLatin1(item.shortcut), QString::fromLatin1(item.handler),
                      item.helpContext, item.kind);
    };
    addItems(FileItems);
    SetHelpContext(menus.at(QStringLiteral("&File|Send to..."))->menuAction(), 4000);
    addItems(EditItems);
    addItems(ViewItems);
    addItems(NavigationItems);

    // The drawing colours: every value 0..7 of ink and paper with its colour name, 8 for
    // "transparent", bright and flash 0, 1 and 8, then the three drawing modes.
    // Help topics: one per submenu, one per drawing mode.
    auto colourItem = [&](const QString& path, const QString& caption, const QString& shortcut,
                          const QString& handler, int helpContext, TKind kind = TKind::Plain) {
        addAction(path, caption, shortcut, handler, helpContext, kind);
        SetHelpContext(menus.at(path)->menuAction(), helpContext);
    };
    for (const QString& part : {QStringLiteral("Ink"), QStringLiteral("Paper")}) {
        const QString modifier = part == QLatin1String("Ink") ? "Ctrl+" : "Alt+";
        const int helpContext = part == QLatin1String("Ink") ? 2200 : 2210;
        for (int i = 0; i <= 8; ++i) {
            const QString n = QString::number(i);
            const QString name = i < 8 ? QString::fromLatin1(ColourNames[i]) : "Transparent";
            colourItem("&Colours|&" + part, part + " &" + n + " (" + name + ")",
                       i < 8 ? modifier + n : QString(), "Menu_" + part + n + "Click", helpContext);
        }
    }
    for (const QString& effect : {QStringLiteral("Bright"), QStringLiteral("Flash")})
        for (const QString& n : {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("8")})
            colourItem("&Colours|&" + effect,
                       effect + " &" + n + (n == QLatin1String("8") ? " (Transparent)" : ""),
                       QString(), "Menu_" + effect + n + "Click",
                       effect == QLatin1String("Bright") ? 2220 : 2230);
    colourItem("&Colours", "In&verse mode", "Ctrl+I", "Menu_InverseModeClick", 2240, TKind::Check);
    colourItem("&Colours", "Pi&xels", "Ctrl+P", "Menu_PixelsClick", 2250, TKind::Check);
    colourItem("&Colours", "&Filling", "Ctrl+F", "Menu_FillingClick", 2260, TKind::Check);
    SetHelpContext(menus.at(QStringLiteral("&Colours"))->menuAction(), 2200);

    addItems(SelectionItems);

    controlMenu_ = menuBar()->addMenu(QStringLiteral("control"));
    controlMenu_->setObjectName(QStringLiteral("control_Menu"));
    controlMenu_->menuAction()->setVisible(false);

    menuBar()->installEventFilter(this);
    QAction* about = menuBar()->addAction(QStringLiteral("A&bout ..."));
    about->setObjectName(QStringLiteral("Menu_About"));
    SetHelpContext(about, 4020);
    connect(about, &QAction::triggered, this, &Tmainform::Menu_AboutClick);
}

QAction* Tmainform::ItemWithShortcut(const QKeySequence& key) const {
    for (QAction* action : menuBar()->findChildren<QAction*>())
        if (!action->menu() && action->isEnabled() && action->shortcut() == key)
            return action;
    return nullptr;
}

// Some item shortcuts are also access keys of top-level menus (Alt+C: "&Create Overlay" and
// "&Colours"). Qt treats the pair as ambiguous and does nothing; here an enabled item wins, as
// the user expects, and the menu opens only while the item is disabled.
bool Tmainform::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (shortcut->isAmbiguous() || watched == menuBar()) {
            if (QAction* item = ItemWithShortcut(shortcut->key())) {
                item->trigger();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QAction* Tmainform::MenuAction(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace tessera
