// The registries' lists: elements in registration order, owned, found by a
// scan for the first with the id.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/aErrorLog.h"

template <class T>
using IdList = std::vector<std::unique_ptr<T>>;

template <class T>
const T* FindFirstById(const IdList<T>& list, std::int32_t id) {
    for (const auto& element : list)
        if (element->id == id) return element.get();
    return nullptr;
}

// The first element with the id; null, with the line and the id logged
// (code 10000), when there is none.
template <class T>
const T* FindOrLog(const IdList<T>& list, std::int32_t id, const char* missingLine) {
    const T* element = FindFirstById(list, id);
    if (!element) ErrorLog.ErrorLong(10000, missingLine, id);
    return element;
}

// Appends the element unless its id is registered already, which is logged
// with the line and the id (code 10000): the first registration stays.
template <class T>
bool AppendUnique(IdList<T>& list, std::unique_ptr<T> element, const char* takenLine) {
    if (FindFirstById(list, element->id)) {
        ErrorLog.ErrorLong(10000, takenLine, element->id);
        return false;
    }
    list.push_back(std::move(element));
    return true;
}
