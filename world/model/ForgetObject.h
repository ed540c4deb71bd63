// Taking an object about to be deleted out of the lists of a close-up or
// node, which point at what the object owns.
#pragma once

#include "engine/animation/aImageHandle.h"
#include "engine/core/aPtrArray.h"
#include "engine/video/aText.h"
#include "world/model/aAccesibility.h"
#include "world/model/aObjectPresentation.h"

// Removes, in place and keeping the order, every element the test names.
template <class T, class Test>
void RemoveFromList(aPtrArray& list, Test names) {
    for (std::int32_t i = 0; i < list.count;) {
        const T* item = list.Get<T>(i);
        if (item && names(*item))
            list.RemoveAt(i);
        else
            ++i;
    }
}

inline void ForgetAccesibilities(aPtrArray& list, const aObject* object) {
    RemoveFromList<aAccesibility>(list, [object](const aAccesibility& a) { return a.GetObject() == object; });
}

inline void ForgetPresentations(aPtrArray& list, const aObject* object) {
    RemoveFromList<aObjectPresentation>(list,
                                        [object](const aObjectPresentation& p) { return p.GetObject() == object; });
}

inline void ForgetTexts(aPtrArray& list, const aObject* object) {
    RemoveFromList<aText>(list, [object](const aText& t) {
        const auto* p = dynamic_cast<const aObjectPresentation*>(t.Owner());
        return p && p->GetObject() == object;
    });
}

inline void ForgetImages(aPtrArray& list, const aObject* object) {
    RemoveFromList<aImageHandle>(list, [object](const aImageHandle& h) {
        const aObjectPresentation* p = h.GetObjectPre();
        return p && p->GetObject() == object;
    });
}
