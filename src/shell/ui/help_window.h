// The editor's help: an HTML file beside the program with one anchor per help context number,
// shown in a window of its own at the anchor of the number asked for.
#pragma once
#include <QString>
#include <QWidget>

class QTextBrowser;

namespace tessera {

// The help file beside the program.
QString HelpFilePath();
// The anchor of a help context number in the help file: "hc2000".
QString HelpAnchor(int helpContext);

class Thelpform : public QWidget {
    Q_OBJECT
public:
    explicit Thelpform(QWidget* parent = nullptr);

    // Loads the file unless it is already loaded; false when it cannot be read.
    bool Load(const QString& fileName);
    // Shows the window at the topic's section; false (nothing shown) when the file cannot be
    // read or has no such topic.
    bool ShowTopic(int helpContext);
    bool HasTopic(int helpContext) const;
    QTextBrowser* Browser() const { return browser_; }

protected:
    // Where the user left the window is kept for the next time and the next run.
    void hideEvent(QHideEvent* event) override;

private:
    // Before the window shows: where it was last, else over the middle of the main window,
    // and on the screen either way.
    void Place();

    QTextBrowser* browser_;
    QString loadedFile_;
    bool placed_ = false;
};

// The window that ShowHelpTopic uses; the main window registers its own.
void SetApplicationHelp(Thelpform* help);
// Every window's help request ends here: shows the topic of the number in the application's
// help window, loading HelpFilePath() first. False when there is no help window, no help file
// or no such topic.
bool ShowHelpTopic(int helpContext);

} // namespace tessera
