// A change announced to any number of listeners. Each listener is added with an id and removed
// by it, so two users of one notice never replace each other.
#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace tessera {

using TListenerId = int;

template <typename... Args> class TNotice {
public:
    using TListener = std::function<void(Args...)>;

    TListenerId Add(TListener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void Remove(TListenerId id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    bool Empty() const { return listeners_.empty(); }
    void Clear() { listeners_.clear(); }

    // A listener may add or remove listeners while it is called; the call goes to the listeners
    // there were when it began.
    void operator()(Args... args) const {
        const auto listeners = listeners_;
        for (const auto& entry : listeners)
            entry.second(args...);
    }

private:
    std::vector<std::pair<TListenerId, TListener>> listeners_;
    TListenerId lastId_ = 0;
};

} // namespace tessera
