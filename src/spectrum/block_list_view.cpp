#include "spectrum/block_list_view.h"

#include <algorithm>

namespace tessera {

void TBlockListView::SetItemCount(int count) {
    selected_.resize(std::max(count, 0), false);
    if (focused_ >= count)
        focused_ = -1;
    ItemCountChanged(count);
}

bool TBlockListView::IsSelected(int index) const {
    return index >= 0 && index < ItemCount() && selected_[index];
}

void TBlockListView::SetSelected(int index, bool selected) {
    if (index < 0 || index >= ItemCount() || selected_[index] == selected)
        return;
    selected_[index] = selected;
    if (!suspended_)
        SelectionChanged();
}

void TBlockListView::SetFocused(int index) {
    focused_ = index >= 0 && index < ItemCount() ? index : -1;
}

int TBlockListView::SelectedCount() const {
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

int TBlockListView::FirstSelected() const {
    auto it = std::find(selected_.begin(), selected_.end(), true);
    return it == selected_.end() ? -1 : static_cast<int>(it - selected_.begin());
}

void TBlockListView::SuspendUpdates() {
    suspended_ = true;
}

void TBlockListView::ResumeUpdates() {
    suspended_ = false;
    UpdatesResumed();
    SelectionChanged();
}

} // namespace tessera
