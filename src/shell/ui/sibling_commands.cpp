// The main window's side of the messages between sibling programs: "Send to..." and taking a
// screen that a sibling sends.
#include "shell/sibling_parcel.h"
#include "shell/ui/main_form.h"
#include "shell/ui/sibling_sender.h"
#include "shell/ui/sibling_server.h"

#include <QStatusBar>

namespace tessera::editor {

namespace {
const QString SiblingServerFailureText =
    QStringLiteral("Other programs cannot send pictures to this window: ");
constexpr int SiblingFailureShownMs = 20000;
} // namespace

void Tmainform::StartSiblingServer() {
    siblingServer_ = new TSiblingServer(
        QString::fromStdString(SiblingServerName(SiblingClassName, Caption)),
        [this](const TCopyData& message) { return ReceiveCopyData(message); }, this);
    if (!siblingServer_->IsListening())
        statusBar()->showMessage(SiblingServerFailureText + siblingServer_->ErrorText(),
                                 SiblingFailureShownMs);
}

void Tmainform::SendPicture(TSiblingIndex sibling) {
    TSiblingParcel parcel;
    BuildSiblingParcel(document_.Picture(), parcel);
    if (!SendToSibling(sibling, parcel.name, parcel.data).sent)
        dialogs_->ShowMessage(SiblingNotFoundText(SiblingProgramName(sibling)));
}

void Tmainform::Menu_SendToInkwellClick() {
    SendPicture(SiblingInkwell);
}

void Tmainform::Menu_SendToCassettaClick() {
    SendPicture(SiblingCassetta);
}

uint32_t Tmainform::ReceiveCopyData(const TCopyData& message) {
    std::string name;
    std::vector<uint8_t> stream;
    const int command = UnpackCopyData(message, name, stream);
    if (!IsReceivedScreen(command, stream))
        return 0;
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (flows_->QuerySaveChanges())
        LoadReceivedScreen(document_, stream);
    return 0;
}

} // namespace tessera::editor
