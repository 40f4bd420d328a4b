#include "setup/task_list.h"

namespace tessera::setup {

bool TTaskList::MarkTaskDone(const std::string& text) {
    const std::string open = text + " ...";
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].done || lines_[i].text != open)
            continue;
        // Drops the dots only: a blank stays before " - done.", as the lines always looked.
        lines_[i].text = open.substr(0, open.size() - 3) + " - done.";
        lines_[i].done = true;
        lastMarked_ = static_cast<int>(i);
        return true;
    }
    return false;
}

} // namespace tessera::setup
