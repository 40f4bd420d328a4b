// The selection state of the list that shows a file's blocks. The file's list operations
// (select, delete, cut, paste, move) work on it; a window derives from it to mirror the state
// into its widgets through the hooks.
#pragma once
#include <vector>

namespace tessera {

class TBlockListView {
public:
    virtual ~TBlockListView() = default;

    int ItemCount() const { return static_cast<int>(selected_.size()); }
    void SetItemCount(int count);
    bool IsSelected(int index) const;
    void SetSelected(int index, bool selected);
    int FocusedIndex() const { return focused_; }
    void SetFocused(int index);
    int SelectedCount() const;
    // The first selected item, -1 when none.
    int FirstSelected() const;
    void SuspendUpdates();
    void ResumeUpdates();
    bool UpdatesSuspended() const { return suspended_; }
    void MakeVisible(int index) { ItemShown(index); }

protected:
    // Hooks for a window; the defaults do nothing.
    virtual void ItemCountChanged(int /*count*/) {}
    virtual void SelectionChanged() {}
    virtual void UpdatesResumed() {}
    virtual void ItemShown(int /*index*/) {}

private:
    std::vector<bool> selected_;
    int focused_ = -1;
    bool suspended_ = false;
};

} // namespace tessera
