#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// Swaps a set of images to one material and back (bound to animation events and buttons).
class ImageMaterialChanger : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> targetImages;
    std::string modifiedMaterial;
    std::vector<std::string> materials;  // each image's material when the component started

    void Start() override;
    void ModifyMaterial();
    // Images that had no material recorded (added after the start) keep what they have.
    void ReturnMaterial();

    KLONDERS_METHODS(ImageMaterialChanger, engine::Component,
                     {"ModifyMaterial", &ImageMaterialChanger::ModifyMaterial},
                     {"ReturnMaterial", &ImageMaterialChanger::ReturnMaterial})
};
