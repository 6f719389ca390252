/*
 * Records the images' materials at start so that a later swap can be undone.
 */
#include "ui/widgets/ImageMaterialChanger.h"

#include "engine/ui/Image.h"

void ImageMaterialChanger::Start() {
    materials.clear();
    // A missing image still adds an empty entry, keeping both lists matched by index.
    for (const auto& image : targetImages) materials.push_back(image ? image->materialId() : std::string());
}

void ImageMaterialChanger::ModifyMaterial() {
    for (const auto& image : targetImages)
        if (image) image->SetMaterialId(modifiedMaterial);
}

void ImageMaterialChanger::ReturnMaterial() {
    for (std::size_t i = 0; i < targetImages.size() && i < materials.size(); ++i)
        if (targetImages[i]) targetImages[i]->SetMaterialId(materials[i]);
}
