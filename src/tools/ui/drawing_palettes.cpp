#include "tools/ui/drawing_palettes.h"

#include "common/ui/tool_window.h"
#include "tools/document.h"
#include "tools/ui/palette_pictures.h"
#include "tools/ui/pattern_edit_form.h"
#include "tools/ui/tool_form.h"

#include <QMenu>
#include <QToolButton>

namespace tessera {

TDrawingPalettes::TDrawingPalettes(TDocument& document, QWidget* parent)
    : document_(document),
      lineStyle_(new Ttoolform("line styles...", 3000, {74, 50}, LineStyleCount, parent)),
      lineThickness_(new Ttoolform("line thickness...", 3010, {98, 98}, MaxLineThickness, parent)),
      spraySize_(new Ttoolform("spray size...", 3020, {98, 98}, MaxSpraySize, parent)),
      fillStyle_(new Ttoolform("fill styles...", 3030, {146, 218}, FillPatternCount, parent)),
      editPatternMenu_(new QMenu(fillStyle_)) {
    lineStyle_->setObjectName("linestyleform");
    lineThickness_->setObjectName("linethicknessform");
    spraySize_->setObjectName("spraysizeform");
    fillStyle_->setObjectName("fillstyleform");
    const char* const styleNames[LineStyleCount] = {"solid line",        "dashed line",
                                                    "dotted line",       "dash-dot line",
                                                    "dash-dot-dot line", "no line"};
    for (int i = 0; i < LineStyleCount; ++i)
        lineStyle_->SetPicture(i, LineStylePicture(static_cast<TLineStyle>(i)),
                               QString::fromLatin1(styleNames[i]));
    for (int i = 0; i < MaxLineThickness; ++i) {
        lineThickness_->SetPicture(i, LineThicknessPicture(i + 1),
                                   QString("lines %1 pixels thick").arg(i + 1));
        spraySize_->SetPicture(i, SprayPicture(i + 1), QString("spray size %1").arg(i + 1));
    }
    for (int i = 0; i < FillPatternCount; ++i)
        ShowPattern(i);

    TLineSettings& lines = document_.drawing.lines;
    connect(lineStyle_, &Ttoolform::EntryClicked, this, [this, &lines](int i) {
        lines.SetStyle(static_cast<TLineStyle>(i));
        ShowState();
    });
    connect(lineThickness_, &Ttoolform::EntryClicked, this, [this, &lines](int i) {
        lines.SetThickness(i + 1);
        ShowState();
    });
    connect(spraySize_, &Ttoolform::EntryClicked, this,
            [&lines](int i) { lines.SetSpraySize(i + 1); });
    connect(fillStyle_, &Ttoolform::EntryClicked, this, [this](int i) {
        document_.drawing.fillPatterns.SetCurrentIndex(i);
        TDrawingModes modes = document_.drawing.modes;
        modes.filling = true;
        document_.SetDrawingModes(modes);
    });

    editPatternMenu_->setObjectName("EditPatternPopupMenu");
    editPatternMenu_->addAction("&Edit pattern", this, &TDrawingPalettes::EditPattern);
    editPatternMenu_->addAction("&Reset pattern to default", this, &TDrawingPalettes::ResetPattern);
    for (int i = 0; i < FillPatternCount; ++i) {
        QToolButton* button = fillStyle_->Button(i);
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, button](QPoint at) { editPatternMenu_->popup(button->mapToGlobal(at)); });
    }
    ShowState();
}

void TDrawingPalettes::Present(Ttoolform* palette, const QWidget* button) {
    ShowBeside(palette, button);
}

void TDrawingPalettes::ShowState() {
    const TDrawingState& state = document_.drawing;
    lineStyle_->SetDown(static_cast<int>(state.lines.Style()));
    lineThickness_->SetDown(state.lines.Thickness() - 1);
    spraySize_->SetDown(state.lines.SpraySize() - 1);
    fillStyle_->SetDown(state.fillPatterns.CurrentIndex());
}

void TDrawingPalettes::ShowPattern(int index) {
    fillStyle_->SetPicture(index, PatternPicture(document_.drawing.fillPatterns.Pattern(index)),
                           QString("fill pattern %1 (right-click to edit)").arg(index + 1));
}

void TDrawingPalettes::EditPattern() {
    const int index = fillStyle_->LastPressed();
    if (index < 0 || patternEditor_)
        return;
    patternEditor_ =
        new Tpatterneditform(document_.drawing.fillPatterns.Pattern(index), fillStyle_);
    patternEditor_->setAttribute(Qt::WA_DeleteOnClose);
    connect(patternEditor_, &QDialog::accepted, this, [this, index] {
        document_.drawing.fillPatterns.SetPattern(index, patternEditor_->Pattern());
        ShowPattern(index);
    });
    connect(patternEditor_, &QObject::destroyed, this, [this] { patternEditor_ = nullptr; });
    patternEditor_->open(); // window-modal without blocking the event loop
}

void TDrawingPalettes::ResetPattern() {
    const int index = fillStyle_->LastPressed();
    if (index < 0)
        return;
    document_.drawing.fillPatterns.ResetPattern(index);
    ShowPattern(index);
}

} // namespace tessera
