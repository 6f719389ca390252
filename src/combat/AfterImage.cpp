/*
 * Both methods have empty bodies, so calling them changes nothing.
 */
#include "combat/AfterImage.h"

void AfterImage::SetAfterImage(float, const engine::AnimationCurve&, const engine::Sprite*, engine::Vector3) {}
void AfterImage::Update() {}
