// The rows of the file blocks list: a table model that asks the file for each row, and the
// list state (item count, selection) the file's list operations work on, mirrored into the
// table's selection.
#pragma once
#include "spectrum/block_list_view.h"
#include "spectrum/spectrum_file.h"

#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QPointer>
#include <functional>

namespace tessera {

class TBlockTableModel : public QAbstractTableModel, public TBlockListView {
    Q_OBJECT
public:
    static constexpr int ColumnCount = 9;

    TBlockTableModel(TSpectrumFile& file, QObject* parent = nullptr);

    // The table's selection, kept equal to the list state both ways.
    void SetSelectionModel(QItemSelectionModel* selection);
    // The row painted yellow, and the test that greys out rows that cannot be edited.
    void SetEditedIndex(int index);
    int EditedIndex() const { return edited_; }
    void SetCompatibleTest(std::function<bool(int)> compatible) {
        compatible_ = std::move(compatible);
    }
    // Rebuilds every row from the file (its count and texts).
    void Refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The file asked for this row to be scrolled into view.
    void RowShown(int row);

protected:
    void ItemShown(int index) override { emit RowShown(index); }
    void ItemCountChanged(int count) override;
    void SelectionChanged() override;
    void UpdatesResumed() override;

private:
    void PushSelection();
    void PullSelection();

    TSpectrumFile& file_;
    QPointer<QItemSelectionModel> selection_;
    std::function<bool(int)> compatible_;
    int rows_ = 0;
    int edited_ = -1;
    bool syncing_ = false;
};

} // namespace tessera
