// The to-do list of an installation or uninstallation run: lines ending with " ..." that are
// ticked when their step is done.
#pragma once
#include <string>
#include <vector>

namespace tessera::setup {

struct TTaskLine {
    std::string text;
    bool done = false;
};

class TTaskList {
public:
    void Clear() { lines_.clear(); }
    // Adds text + " ...".
    void AddTaskLine(const std::string& text) { lines_.push_back({text + " ...", false}); }
    // Finds text + " ..." and turns it into text + " - done." (ticked); false when missing.
    bool MarkTaskDone(const std::string& text);
    const std::vector<TTaskLine>& Lines() const { return lines_; }
    // The index of the line marked last; -1 before any.
    int LastMarked() const { return lastMarked_; }

private:
    std::vector<TTaskLine> lines_;
    int lastMarked_ = -1;
};

} // namespace tessera::setup
