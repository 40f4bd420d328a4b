// Copying blocks between files and the operations on the bound list view's selection.
#include "spectrum/spectrum_file.h"

#include <algorithm>

namespace tessera {

void TSpectrumFile::CopyBlockTo(TSpectrumFile& target, int sourceIndex, int targetIndex) const {
    if (!InRange(sourceIndex) || !target.InRange(targetIndex))
        return;
    std::string record = blocks_.Record(sourceIndex);
    SetRecordField(record, RecordNumber, std::to_string(target.GetBlockNumber(targetIndex)));
    target.blocks_.SetRecord(targetIndex, std::move(record));
    target.blocks_.SetData(targetIndex, GetBlockLength(sourceIndex) > 0 ? blocks_.Data(sourceIndex)
                                                                        : std::nullopt);
    target.SetModified(true);
}

void TSpectrumFile::CopyBlockToEnd(TSpectrumFile& target, int index, bool joinToPrevious,
                                   bool clearTarget) const {
    if (clearTarget)
        target.ClearAll();
    target.AddMarkerBlock(KindNone);
    if (joinToPrevious)
        target.ShiftLastBlockNumber(-1);
    CopyBlockTo(target, index, target.BlockCount() - 1);
}

TListItem TSpectrumFile::FillListItem(int index) const {
    TListItem item;
    if (!InRange(index))
        return item;
    item.imageIndex = GetBlockKind(index);
    item.caption = GetBlockNumberText(index);
    for (int field = RecordTypeName; field <= RecordPause; ++field)
        item.subItems.push_back(BlockField(index, field));
    return item;
}

void TSpectrumFile::SelectOnly(int index) {
    SelectRange(index, index);
}

void TSpectrumFile::SelectRange(int first, int last) {
    if (!listView_)
        return;
    const int lastItem = listView_->ItemCount() - 1;
    first = std::min(first, lastItem);
    last = std::min(last, lastItem);
    int shown = -1;
    for (int i = 0; i <= lastItem; ++i) {
        const bool inRange = i >= first && i <= last;
        if (inRange && shown < 0 && !listView_->IsSelected(i))
            shown = i;
        listView_->SetSelected(i, inRange);
    }
    listView_->SetFocused(first);
    if (shown >= 0)
        listView_->MakeVisible(shown);
}

bool TSpectrumFile::CheckSelection(bool extendTurboPairs, bool requireContiguous) {
    if (!listView_)
        return false;
    if (extendTurboPairs)
        for (int i = 0; i < listView_->ItemCount(); ++i) {
            int first = i;
            if (listView_->IsSelected(i) && IsTurboPair(first)) {
                listView_->SetSelected(first, true);
                listView_->SetSelected(first + 1, true);
            }
        }
    const int first = listView_->FirstSelected();
    if (first < 0)
        return false;
    if (!requireContiguous)
        return true;
    int last = first;
    for (int i = first; i < listView_->ItemCount(); ++i)
        if (listView_->IsSelected(i))
            last = i;
    for (int i = first; i <= last; ++i)
        if (!listView_->IsSelected(i))
            return false;
    return true;
}

bool TSpectrumFile::GetSelectionRange(bool extendTurboPairs, int& first, int& last) {
    first = last = -1;
    if (!CheckSelection(extendTurboPairs, true))
        return false;
    first = last = listView_->FirstSelected();
    while (listView_->IsSelected(last + 1))
        ++last;
    return true;
}

int TSpectrumFile::DeleteSelected(bool selectAfter, bool extendTurboPairs) {
    if (!listView_)
        return 0;
    CheckSelection(extendTurboPairs, false);
    int deleted = 0;
    int firstDeleted = -1;
    {
        TUpdateBracket bracket(*this);
        for (int i = listView_->FirstSelected(); i >= 0; i = listView_->FirstSelected()) {
            if (firstDeleted < 0)
                firstDeleted = i;
            // The marks of later items move up with them.
            for (int j = i; j + 1 < listView_->ItemCount(); ++j)
                listView_->SetSelected(j, listView_->IsSelected(j + 1));
            listView_->SetSelected(listView_->ItemCount() - 1, false);
            DeleteBlock(i);
            ++deleted;
        }
    }
    if (selectAfter && firstDeleted >= 0)
        SelectOnly(firstDeleted);
    SetModified(true);
    return deleted;
}

void TSpectrumFile::CopySelectedTo(TSpectrumFile& target, bool clearTarget, bool extendTurboPairs) {
    if (!listView_)
        return;
    CheckSelection(extendTurboPairs, false);
    TUpdateBracket bracket(target);
    int previous = -1;
    for (int i = 0; i < BlockCount(); ++i) {
        if (!listView_->IsSelected(i))
            continue;
        const bool join = previous >= 0 && GetBlockNumber(previous) == GetBlockNumber(i);
        CopyBlockToEnd(target, i, join, clearTarget && previous < 0);
        previous = i;
    }
}

void TSpectrumFile::CutSelectedTo(TSpectrumFile& target, bool clearTarget, bool extendTurboPairs,
                                  bool selectAfter) {
    CopySelectedTo(target, clearTarget, extendTurboPairs);
    DeleteSelected(selectAfter, extendTurboPairs);
}

void TSpectrumFile::PasteFrom(const TSpectrumFile& source, int position, bool keepSingleTurboRow,
                              bool snapToGroupStart, bool selectAll) {
    if (source.BlockCount() == 0)
        return;
    int first = -1;
    {
        TUpdateBracket bracket(*this);
        const bool inside = InRange(position);
        if (inside && snapToGroupStart) {
            int last;
            GetGroupRange(position, position, last);
        }
        const bool singleTurboRow = keepSingleTurboRow && source.BlockCount() == 1 &&
                                    source.GetBlockKind(0) == KindTurboTiming;
        for (int k = 0; k < source.BlockCount(); ++k) {
            const int at = inside ? position + k : BlockCount();
            InsertBlockAt(at, KindNone, -1, -1, std::nullopt);
            const bool join = (k > 0 && source.GetBlockNumber(k) == source.GetBlockNumber(k - 1)) ||
                              singleTurboRow;
            if (join && at > 0 && GetBlockNumber(at) != GetBlockNumber(at - 1))
                ShiftBlockNumbers(at, -1);
            source.CopyBlockTo(*this, k, at);
            if (k == 0)
                first = at;
        }
    }
    if (selectAll)
        SelectRange(first, first + source.BlockCount() - 1);
    else
        SelectOnly(first);
    SetModified(true);
}

int TSpectrumFile::MoveSelectionDown() {
    int first, last;
    if (!GetSelectionRange(true, first, last) || last >= BlockCount() - 1)
        return 0;
    int moved;
    {
        TUpdateBracket bracket(*this);
        TSpectrumFile cut;
        CutSelectedTo(cut, true, true, true);
        int groupFirst, groupLast;
        GetGroupRange(first, groupFirst, groupLast);
        moved = groupLast - first + 1;
        PasteFrom(cut, groupLast + 1, false, false, true);
    }
    SetModified(true);
    return moved;
}

int TSpectrumFile::MoveSelectionUp() {
    int first, last;
    if (!GetSelectionRange(true, first, last) || first == 0)
        return 0;
    int groupFirst, groupLast;
    GetGroupRange(first - 1, groupFirst, groupLast);
    {
        TUpdateBracket bracket(*this);
        TSpectrumFile cut;
        CutSelectedTo(cut, true, true, false);
        PasteFrom(cut, groupFirst, false, false, true);
    }
    SetModified(true);
    return first - groupFirst;
}

} // namespace tessera
