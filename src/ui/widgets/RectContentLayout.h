#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// A vertical stack of copies of one template under rectT, which is resized to fit. Copies are
// re-used across calls: surplus ones are hidden, never destroyed.
class RectContentLayout : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rectT;
    engine::Ref<engine::RectTransform> elementTemplate;
    float topOffset = 0;
    float botOffset = 0;
    float objectSpacing = 0;
    std::vector<engine::Ref<engine::RectTransform>> objects;

    void CreateRectObjects(int count);
    engine::RectTransform* CreateInstance();
    virtual void Arrange(int count);
    void SetRectSize(int count);

    // The T of every copy made so far, shown or hidden, in order (null where a copy has none).
    template <class T>
    std::vector<T*> GetObjectsComponent() const {
        std::vector<T*> out;
        out.reserve(objects.size());
        for (const auto& o : objects)
            out.push_back(o ? o->gameObject()->template GetComponent<T>() : nullptr);
        return out;
    }

    void Awake() override;

private:
    float ElementHeight() const;
};
