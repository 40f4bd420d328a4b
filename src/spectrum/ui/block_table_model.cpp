#include "spectrum/ui/block_table_model.h"

#include "spectrum/ui/block_icons.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace tessera {

namespace {
const char* const Captions[TBlockTableModel::ColumnCount] = {"No.:",
                                                             "Block type/name:",
                                                             "Additional info:",
                                                             "Length:",
                                                             "Address:",
                                                             "Skip:",
                                                             "Expand:",
                                                             "CRC:",
                                                             "Pause:"};
}

TBlockTableModel::TBlockTableModel(TSpectrumFile& file, QObject* parent)
    : QAbstractTableModel(parent), file_(file) {}

void TBlockTableModel::SetSelectionModel(QItemSelectionModel* selection) {
    selection_ = selection;
    connect(selection, &QItemSelectionModel::selectionChanged, this, [this] { PullSelection(); });
}

void TBlockTableModel::SetEditedIndex(int index) {
    const int old = edited_;
    edited_ = index;
    for (int row : {old, index})
        if (row >= 0 && row < rows_)
            emit dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1));
}

void TBlockTableModel::Refresh() {
    beginResetModel();
    rows_ = ItemCount();
    endResetModel();
    PushSelection();
}

int TBlockTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TBlockTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TBlockTableModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    if (!index.isValid() || row >= file_.BlockCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const TListItem item = file_.FillListItem(row);
        const std::string& text =
            index.column() == 0 ? item.caption : item.subItems[index.column() - 1];
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    }
    case Qt::DecorationRole:
        return index.column() == 0 ? QVariant(BlockKindIcon(file_.GetBlockKind(row))) : QVariant();
    case Qt::BackgroundRole:
        return row == edited_ ? QVariant(QBrush(Qt::yellow)) : QVariant();
    case Qt::ForegroundRole:
        // Dark text on the yellow row, whatever the colour scheme's text colour.
        if (row == edited_)
            return QBrush(Qt::black);
        if (compatible_ && !compatible_(row))
            return QBrush(QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text));
        return {};
    default:
        return {};
    }
}

QVariant TBlockTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < ColumnCount)
        return QString::fromLatin1(Captions[section]);
    return {};
}

void TBlockTableModel::ItemCountChanged(int count) {
    if (!UpdatesSuspended() && count != rows_)
        Refresh();
}

void TBlockTableModel::SelectionChanged() {
    PushSelection();
}

void TBlockTableModel::UpdatesResumed() {
    Refresh();
}

void TBlockTableModel::PushSelection() {
    if (!selection_ || syncing_ || UpdatesSuspended())
        return;
    syncing_ = true;
    QItemSelection wanted;
    for (int row = 0; row < rows_; ++row)
        if (IsSelected(row))
            wanted.select(index(row, 0), index(row, ColumnCount - 1));
    selection_->select(wanted, QItemSelectionModel::ClearAndSelect);
    if (FocusedIndex() >= 0 && FocusedIndex() < rows_)
        selection_->setCurrentIndex(index(FocusedIndex(), 0), QItemSelectionModel::NoUpdate);
    syncing_ = false;
}

void TBlockTableModel::PullSelection() {
    if (!selection_ || syncing_)
        return;
    syncing_ = true;
    for (int row = 0; row < ItemCount(); ++row)
        SetSelected(row, selection_->isRowSelected(row, QModelIndex()));
    syncing_ = false;
}

} // namespace tessera
