/*
 * Keeps untyped pointers in one heap block that grows by ten slots at a time. Add and InsertAt
 * make room first, then append or shift later items up; growing and removing both end by nulling
 * the slots past count.
 */
#include "engine/core/aPtrArray.h"

#include <cstring>
#include <new>

aPtrArray::aPtrArray() {
    items = static_cast<void**>(std::calloc(10, sizeof(void*)));
    if (!items) throw std::bad_alloc();
    capacity = 10;
}

// Frees only the slots; the items pointed to are left alone.
aPtrArray::~aPtrArray() { std::free(items); }

void aPtrArray::GrowIfFull() {
    // With capacity 10, the insert that finds count at 8 grows the block to 20.
    if (capacity - count < 3) Grow(10);
}

void aPtrArray::Grow(std::int32_t slots) {
    if (slots <= 0) return;
    // After DeleteAll items is null and capacity 0, so this allocates afresh and the array can be
    // used again.
    auto* grown = static_cast<void**>(std::realloc(items, sizeof(void*) * static_cast<std::size_t>(capacity + slots)));
    // Out of memory leaves nothing sane to go on with.
    if (!grown) throw std::bad_alloc();
    items = grown;
    capacity += slots;
    ClearTail();
}

void aPtrArray::ClearTail() {
    for (std::int32_t i = count; i < capacity; ++i) items[i] = nullptr;
}

void aPtrArray::Add(void* item) {
    GrowIfFull();
    InsertAt(item, limit);
}

void aPtrArray::InsertAt(void* item, std::int32_t index) {
    GrowIfFull();
    if (index < 0) index = 0;
    // An index past the end leaves no gap: with count 3, index 9 stores at 3.
    if (count <= index) {
        items[count++] = item;
        return;
    }
    std::memmove(items + index + 1, items + index, sizeof(void*) * static_cast<std::size_t>(count - index));
    items[index] = item;
    ++count;
}

void aPtrArray::InsertEmptyAt(std::int32_t index) {
    if (index < 0 || index > count || count >= capacity) return;
    std::memmove(items + index + 1, items + index, sizeof(void*) * static_cast<std::size_t>(count - index));
    items[index] = nullptr;
    ++count;
}

void aPtrArray::RemoveAt(std::int32_t index) {
    if (index < 0 || index >= count) return;
    std::memmove(items + index, items + index + 1, sizeof(void*) * static_cast<std::size_t>(count - index - 1));
    --count;
    // The shift leaves a second copy of the last pointer at the old end, which DeleteAll would
    // delete twice.
    ClearTail();
}

void* aPtrArray::Get(std::int32_t index) const {
    if (index < 0 || index >= count) return nullptr;
    return items[index];
}
