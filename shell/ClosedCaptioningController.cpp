/*
 * Writes the caption text and moves the caption's canvas between its default drawing order and a
 * raised one. EnsureCanvas records the default before either change, whichever call comes first;
 * otherwise the raised order could be taken for the default.
 */
#include "shell/ClosedCaptioningController.h"

namespace wbn {

using namespace platform;

void ClosedCaptioningController::Start() { EnsureCanvas(); }

void ClosedCaptioningController::EnsureCanvas() {
    // Also asked before the start step: the default order is the one found first.
    if (_canvas) return;
    _canvas = GetComponent<Canvas>();
    if (_canvas) _defaultSortOrder = _canvas->sortingOrder;
}

void ClosedCaptioningController::DisplayString(const std::string& text) {
    if (_textField) _textField->text = text;
}

void ClosedCaptioningController::DisplayOnTop() {
    EnsureCanvas();
    if (_canvas) _canvas->sortingOrder = TOP_SORT_ORDER;
}

void ClosedCaptioningController::ReturnToDefaultSortOrder() {
    EnsureCanvas();
    if (_canvas) _canvas->sortingOrder = _defaultSortOrder;
}

// Until the canvas has been found this gives the initial default, 0.
int ClosedCaptioningController::CurrentSortOrder() const { return _canvas ? _canvas->sortingOrder : _defaultSortOrder; }

}  // namespace wbn
