/*
 * Lists itself with BackButtonListener while enabled, and passes a back press on to its own button
 * as a click.
 */
#include "ui/screens/BackButtonHandler.h"

#include "engine/ui/Button.h"
#include "ui/screens/BackButtonListener.h"

void BackButtonHandler::Start() {
    _button = GetComponent<engine::Button>();
}

void BackButtonHandler::OnEnable() {
    BackButtonListener::AddHandler(this);
}

void BackButtonHandler::OnDisable() {
    BackButtonListener::RemoveHandler(this);
}

void BackButtonHandler::OnClick() {
    if (_button && _button->interactable()) _button->onClick.Invoke();
}
