// An id-to-index map kept beside one of the application's world lists, so
// that a lookup by id costs the same however long the list grows. The list
// stays what the game saves and walks; the map only says where the first
// element with an id sits in it.
//
// Adds that go through the script interface tell the map. Anything that
// changes the list behind its back (a test filling a list by hand, a removal
// by another owner) is caught: a count the map has not seen, or an entry
// that no longer names an element with its id, rebuilds the map from the
// list before it answers.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/aPtrArray.h"

class aIdIndex {
public:
    // The first element with the id, or null; null without the list.
    template <class T>
    T* Find(const aPtrArray* list, std::int32_t id) {
        if (!list) return nullptr;
        if (list != list_ || list->count != synced_) Rebuild<T>(list);
        std::int32_t index = Lookup(id);
        if (index >= 0 && Matches<T>(*list, index, id)) return list->Get<T>(index);
        if (index < 0) return nullptr;
        Rebuild<T>(list);
        index = Lookup(id);
        return index >= 0 ? list->Get<T>(index) : nullptr;
    }

    // The element with the id was just appended at the end of the list.
    template <class T>
    void Appended(const aPtrArray* list, std::int32_t id) {
        if (!list) return;
        if (list != list_ || list->count - 1 != synced_) {
            Rebuild<T>(list);
            return;
        }
        map_.emplace(id, list->count - 1);
        synced_ = list->count;
    }

    // Reads the whole list again: after a removal, and whenever the list
    // changed unseen.
    template <class T>
    void Rebuild(const aPtrArray* list) {
        map_.clear();
        list_ = list;
        synced_ = list ? list->count : 0;
        if (!list) return;
        map_.reserve(static_cast<std::size_t>(list->count));
        for (std::int32_t i = 0; i < list->count; ++i)
            if (const T* item = list->Get<T>(i)) map_.emplace(IdOf(*item), i);  // the first keeps its place
    }

    // Forgets every entry, with the list's elements.
    void Clear() {
        map_.clear();
        list_ = nullptr;
        synced_ = 0;
    }

    std::size_t Size() const { return map_.size(); }

private:
    std::int32_t Lookup(std::int32_t id) const {
        auto it = map_.find(id);
        return it == map_.end() ? -1 : it->second;
    }

    template <class T>
    static bool Matches(const aPtrArray& list, std::int32_t index, std::int32_t id) {
        const T* item = index < list.count ? list.Get<T>(index) : nullptr;
        return item && IdOf(*item) == id;
    }

    template <class T>
    static std::int32_t IdOf(const T& item) {
        return static_cast<std::int32_t>(item.Id());
    }

    std::unordered_map<std::int32_t, std::int32_t> map_;
    const aPtrArray* list_ = nullptr;
    std::int32_t synced_ = 0;
};
