#pragma once
// An ordered list of objects with removal in constant time: a removed entry leaves a hole that the
// next compaction closes. Each object remembers its slot in the list through a member pointer, so
// thousands of objects can come and go in one frame without quadratic erasing.
#include <cstddef>
#include <vector>

namespace zv {

template <class T, size_t T::*Slot>
class SlotList {
public:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    void add(T* item) {
        item->*Slot = items_.size();
        items_.push_back(item);
    }
    void remove(T* item) {
        size_t s = item->*Slot;
        if (s == kNone || s >= items_.size() || items_[s] != item) return;
        items_[s] = nullptr;
        item->*Slot = kNone;
        ++holes_;
    }
    /// Closes the holes, keeping the order.
    void compact() {
        if (!holes_) return;
        size_t out = 0;
        for (T* item : items_) {
            if (!item) continue;
            item->*Slot = out;
            items_[out++] = item;
        }
        items_.resize(out);
        holes_ = 0;
    }
    /// Moves an item to a position (0 = first), keeping the others in order.
    void move(T* item, size_t index) {
        compact();
        size_t s = item->*Slot;
        if (s == kNone) return;
        items_.erase(items_.begin() + static_cast<long>(s));
        if (index > items_.size()) index = items_.size();
        items_.insert(items_.begin() + static_cast<long>(index), item);
        for (size_t i = 0; i < items_.size(); ++i) items_[i]->*Slot = i;
    }
    /// Entries in order; may hold nullptr holes until the next compaction.
    const std::vector<T*>& raw() const { return items_; }
    const std::vector<T*>& compacted() {
        compact();
        return items_;
    }
    void clear() {
        for (T* item : items_)
            if (item) item->*Slot = kNone;
        items_.clear();
        holes_ = 0;
    }

private:
    std::vector<T*> items_;
    size_t holes_ = 0;
};

}  // namespace zv
