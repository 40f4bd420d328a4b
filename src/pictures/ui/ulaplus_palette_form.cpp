#include "pictures/ui/ulaplus_palette_form.h"

#include "pictures/palette_file.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace tessera {

// A grid of colour swatches, one per index; a click reports the index under the mouse.
class TPaletteSwatches : public QWidget {
public:
    TPaletteSwatches(int columns, int rows, int side, std::function<void(int)> clicked)
        : columns_(columns), rows_(rows), side_(side), clicked_(std::move(clicked)) {
        colours_.assign(static_cast<size_t>(columns * rows), 0);
        setFixedSize(columns * side + 1, rows * side + 1);
    }
    void SetColours(std::vector<uint32_t> colours, int marked) {
        colours_ = std::move(colours);
        marked_ = marked;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int i = 0; i < columns_ * rows_; ++i) {
            const QRect r((i % columns_) * side_, (i / columns_) * side_, side_, side_);
            painter.fillRect(r, QColor::fromRgb(colours_[static_cast<size_t>(i)]));
            painter.setPen(Qt::black);
            painter.drawRect(r);
        }
        if (marked_ >= 0) {
            const QRect r((marked_ % columns_) * side_, (marked_ / columns_) * side_, side_, side_);
            painter.setPen(QPen(Qt::white, 1));
            painter.drawRect(r.adjusted(1, 1, -1, -1));
            painter.setPen(QPen(Qt::black, 1));
            painter.drawRect(r.adjusted(2, 2, -2, -2));
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint p = event->position().toPoint();
        const int column = p.x() / side_, row = p.y() / side_;
        if (column >= 0 && column < columns_ && row >= 0 && row < rows_)
            clicked_(row * columns_ + column);
    }

private:
    int columns_, rows_, side_;
    std::function<void(int)> clicked_;
    std::vector<uint32_t> colours_;
    int marked_ = -1;
};

namespace {

constexpr char PaletteFilter[] = "ULAplus palette (*.pal)|*.pal";

} // namespace

Tulapluspaletteform::Tulapluspaletteform(TDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setObjectName("ulapluspaletteform");
    setWindowTitle("ULAplus palette");
    entries_ = new TPaletteSwatches(16, 4, 22, [this](int i) { SelectEntry(i); });
    entries_->setObjectName("entries_Grid");
    colours_ = new TPaletteSwatches(16, 16, 14,
                                    [this](int i) { SetSelectedColour(static_cast<uint8_t>(i)); });
    colours_->setObjectName("colours_Grid");
    description_ = new QLabel;
    description_->setObjectName("entry_Label");

    auto* load = new QPushButton("&Load ...");
    load->setObjectName("load_Button");
    connect(load, &QPushButton::clicked, this, [this] { LoadClick(); });
    auto* save = new QPushButton("&Save ...");
    save->setObjectName("save_Button");
    connect(save, &QPushButton::clicked, this, [this] { SaveClick(); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("ok_Button");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancel_Button");
    buttons->addButton(load, QDialogButtonBox::ActionRole);
    buttons->addButton(save, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Entries: one row per table (flash x 2 + bright), inks 0-7 "
                                 "then papers 0-7:"));
    layout->addWidget(entries_);
    layout->addWidget(description_);
    layout->addWidget(new QLabel("Colour of the chosen entry:"));
    layout->addWidget(colours_);
    layout->addWidget(buttons);
    Refresh();
}

void Tulapluspaletteform::SetPalette(const TUlaPlusPalette& palette) {
    palette_ = palette;
    Refresh();
}

void Tulapluspaletteform::SelectEntry(int entry) {
    if (entry < 0 || entry >= static_cast<int>(UlaPlusEntries))
        return;
    selected_ = entry;
    Refresh();
}

void Tulapluspaletteform::SetSelectedColour(uint8_t colour) {
    palette_[static_cast<size_t>(selected_)] = colour;
    Refresh();
}

void Tulapluspaletteform::LoadClick() {
    int filterIndex = 1;
    std::string fileName, message;
    if (!dialogs_.ChooseFileToOpen(PaletteFilter, filterIndex, fileName))
        return;
    TUlaPlusPalette loaded{};
    if (!LoadPaletteFile(fileName, loaded, message)) {
        dialogs_.ShowMessage(message);
        return;
    }
    SetPalette(loaded);
}

void Tulapluspaletteform::SaveClick() {
    int filterIndex = 1;
    std::string fileName, message;
    if (!dialogs_.ChooseFileToSave(PaletteFilter, filterIndex, fileName))
        return;
    if (!SavePaletteFile(fileName, palette_, message))
        dialogs_.ShowMessage(message);
}

void Tulapluspaletteform::Refresh() {
    std::vector<uint32_t> entries, all;
    for (uint8_t entry : palette_)
        entries.push_back(UlaPlusRgb(entry));
    for (int c = 0; c < 256; ++c)
        all.push_back(UlaPlusRgb(static_cast<uint8_t>(c)));
    const uint8_t value = palette_[static_cast<size_t>(selected_)];
    entries_->SetColours(std::move(entries), selected_);
    colours_->SetColours(std::move(all), value);
    const int table = selected_ / 16, index = selected_ % 16;
    description_->setText(QString("Entry %1: table %2, %3 %4 = %5 (G %6, R %7, B %8)")
                              .arg(selected_)
                              .arg(table)
                              .arg(index < 8 ? "ink" : "paper")
                              .arg(index % 8)
                              .arg(QString::asprintf("%02Xh", value))
                              .arg(value >> 5)
                              .arg((value >> 2) & 7)
                              .arg(value & 3));
}

} // namespace tessera
