// The growable pointer array that holds every list of the program.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <type_traits>

// Items stay in insertion order and nothing is ever sorted: save files are
// positional and lookups by id take the first match. Slots from count to
// capacity-1 are always null; owners that walk every slot up to the
// capacity rely on it.
struct aPtrArray {
    static constexpr std::int32_t kLimit = 400000000;

    std::int32_t capacity = 0;
    std::int32_t count = 0;
    std::int32_t limit = kLimit;  // where Add inserts; above any count, so Add appends
    void** items = nullptr;
    std::int32_t spare = 0;

    aPtrArray();
    ~aPtrArray();
    aPtrArray(const aPtrArray&) = delete;
    aPtrArray& operator=(const aPtrArray&) = delete;

    void Add(void* item);
    void InsertAt(void* item, std::int32_t index);
    // Moves items index..count-1 up; the caller has made room already.
    void InsertEmptyAt(std::int32_t index);
    // The caller deletes or keeps the item.
    void RemoveAt(std::int32_t index);
    void* Get(std::int32_t index) const;
    void Grow(std::int32_t slots);
    void ClearTail();

    template <class T>
    T* Get(std::int32_t index) const {
        return static_cast<T*>(Get(index));
    }

    // First index whose item has the id, -1 when none.
    template <class T>
    std::int32_t IndexOfId(std::int32_t id) const {
        for (std::int32_t i = 0; i < count; ++i) {
            auto* item = static_cast<const T*>(items[i]);
            if (item && IdOf(*item) == id) return i;
        }
        return -1;
    }

    template <class T>
    T* FindById(std::int32_t id) const {
        std::int32_t i = IndexOfId<T>(id);
        return i < 0 ? nullptr : static_cast<T*>(items[i]);
    }

    // Deletes every item through its own type, then frees the item block;
    // the array record itself is left to its owner.
    template <class T>
    void DeleteAll() {
        for (std::int32_t i = 0; i < capacity; ++i) delete static_cast<T*>(items[i]);
        std::free(items);
        items = nullptr;
        capacity = 0;
        count = 0;
    }

private:
    void GrowIfFull();

    // The id of a list element is its id field, or what its Id() returns.
    template <class T>
    static std::int32_t IdOf(const T& item) {
        if constexpr (requires { item.id; })
            return static_cast<std::int32_t>(item.id);
        else
            return static_cast<std::int32_t>(item.Id());
    }
};
