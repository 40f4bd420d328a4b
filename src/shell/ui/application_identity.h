// Who the editor is to the desktop: the names its settings are kept under, its version, and
// the desktop entry that docks and task bars link its windows to (the Wayland app id; on X11
// the window class, which the entry names as StartupWMClass).
#pragma once

namespace tessera::editor {

// The desktop entry's name without ".desktop"; also the names of the icon, the metainfo and
// the MIME package.
inline constexpr char DesktopEntryId[] = "org.tilework.Tessera";

// Call once, after the application object exists and before the first window.
void SetApplicationIdentity();

} // namespace tessera::editor
