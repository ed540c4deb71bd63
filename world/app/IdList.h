// The registries' lists: elements in registration order, owned, found by a
// scan for the first with the id.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

template <class T>
using IdList = std::vector<std::unique_ptr<T>>;

template <class T>
const T* FindFirstById(const IdList<T>& list, std::int32_t id) {
    for (const auto& element : list)
        if (element->id == id) return element.get();
    return nullptr;
}
