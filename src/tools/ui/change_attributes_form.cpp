#include "tools/ui/change_attributes_form.h"

#include "common/ui/help_context.h"
#include "common/ui/tool_window.h"
#include "model/attribute.h"
#include "model/ui/spectrum_bright_flash.h"
#include "model/ui/spectrum_colour_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessera {

namespace {

QLabel* Line(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

TSpectrumBrightFlash* Effect(QWidget* parent, const char* name, bool flash) {
    auto* control = new TSpectrumBrightFlash(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->SetMode(flash);
    control->SetEffect(-1);
    return control;
}

TSpectrumColourGrid* Grid(QWidget* parent, const char* name) {
    auto* grid = new TSpectrumColourGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetInkColour(-1);
    grid->SetPaperColour(-1);
    return grid;
}

} // namespace

Tchangeattributesform::Tchangeattributesform(TDocument& document, QWidget* parent)
    : QWidget(parent, ToolWindowFlags), document_(document) {
    setObjectName(QStringLiteral("changeattributesform"));
    setWindowTitle(QStringLiteral("change attributes..."));
    SetHelpContext(this, 300);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Line(this, "source_Label", "select source colour attributes:"));
    auto* sourceBar = new QHBoxLayout;
    sourceGrid_ = Grid(this, "source_ColourGrid");
    sourceBright_ = Effect(this, "source_bright", false);
    sourceFlash_ = Effect(this, "source_flash", true);
    sourceBar->addWidget(sourceGrid_);
    sourceBar->addWidget(sourceBright_);
    sourceBar->addWidget(sourceFlash_);
    sourceBar->addStretch();
    layout->addLayout(sourceBar);
    sourceLine_ = Line(this, "sourcedescription_Label", " ");
    layout->addWidget(sourceLine_);
    auto* arrow = Line(this, "arrow_Panel", QStringLiteral("\u2193"));
    arrow->setAlignment(Qt::AlignCenter);
    arrow->setStyleSheet(QStringLiteral("color: red; font-size: 18px;"));
    layout->addWidget(arrow);
    layout->addWidget(Line(this, "dest_Label", "select destination colour attributes:"));
    destLine_ = Line(this, "destdescription_Label", " ");
    layout->addWidget(destLine_);
    auto* destBar = new QHBoxLayout;
    destGrid_ = Grid(this, "dest_ColourGrid");
    destBright_ = Effect(this, "dest_bright", false);
    destFlash_ = Effect(this, "dest_flash", true);
    auto* go = new QToolButton(this);
    go->setObjectName(QStringLiteral("go_toolbutton"));
    go->setText(QStringLiteral("Go!"));
    go->setToolTip(QStringLiteral("start converting colour attributes of the selected area"));
    destBar->addWidget(destGrid_);
    destBar->addWidget(destBright_);
    destBar->addWidget(destFlash_);
    destBar->addWidget(go);
    destBar->addStretch();
    layout->addLayout(destBar);

    for (TSpectrumColourGrid* grid : {sourceGrid_, destGrid_})
        connect(grid, &TSpectrumColourGrid::ColourClick, this, [this] { RefreshDescriptions(); });
    for (TSpectrumBrightFlash* effect : {sourceBright_, sourceFlash_, destBright_, destFlash_})
        connect(effect, &TSpectrumBrightFlash::ColourClick, this,
                [this] { RefreshDescriptions(); });
    connect(go, &QToolButton::clicked, this, &Tchangeattributesform::Go);
    // The layout widens the window as the descriptions grow.
    FitCaption(this);
}

TAttributePattern Tchangeattributesform::Source() const {
    return {sourceGrid_->InkColour(), sourceGrid_->PaperColour(), sourceBright_->Effect(),
            sourceFlash_->Effect()};
}

TAttributePattern Tchangeattributesform::Destination() const {
    return {destGrid_->InkColour(), destGrid_->PaperColour(), destBright_->Effect(),
            destFlash_->Effect()};
}

void Tchangeattributesform::RefreshDescriptions() {
    const auto describe = [](const TAttributePattern& p) {
        return QString::fromStdString(DescribeAttribute(p.ink, p.paper, p.bright, p.flash, false) +
                                      " ");
    };
    sourceLine_->setText(describe(Source()));
    destLine_->setText(describe(Destination()));
}

void Tchangeattributesform::Go() {
    ReplaceAttributes(document_, Source(), Destination());
}

} // namespace tessera
