#pragma once
// Canvases (UI drawing layers), canvas groups and rectangular masks.
//
// Every Canvas without a canvas above it is a layer of its own; a canvas inside
// another is a layer of its own when it overrides the sorting, and otherwise
// draws in place. Layers draw above the world in ascending drawing order
// (sortingOrder), ties in order of creation; within a layer, an object draws
// before its children and siblings draw in sibling order (so the last sibling
// is on top). Presses go the other way: the top-most element under the pointer
// takes them.
//
// A CanvasGroup scales the alpha of everything below it, and can make the
// widgets below it non-interactable or let presses pass through them (blocks
// presses off). A RectMask2D clips everything below it to its rectangle, for
// drawing and for presses.
#include <vector>

#include "platform/object/Object.h"

namespace wbn::platform {

class Canvas : public Component {
public:
    Canvas();

    int sortingOrder = 0;
    // For a canvas inside another: true makes it a layer of its own (with its own order).
    bool overrideSorting = false;
    // False: the canvas shows but never takes presses (a caption line over the game).
    bool receivesPointer = true;

    // No enabled canvas above this one.
    bool isRootCanvas() const;
    // This canvas draws as a layer of its own.
    bool isLayer() const;
    // The layer this canvas draws in (itself, or the layer of the canvas above).
    Canvas* layer();
    unsigned long long creationSequence() const { return sequence_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Layers that draw, back to front (the second form into a list the caller keeps).
    static std::vector<Canvas*> SortedLayers();
    static void SortedLayers(std::vector<Canvas*>& out);
    // Runs the layout of every canvas now (layout groups, scroll views), as before drawing.
    static void ForceUpdateCanvases();

private:
    unsigned long long sequence_ = 0;
};

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;  // false: presses pass through everything below it
    bool ignoreParentGroups = false;
};

class RectMask2D : public Component {};

// What the canvas groups above an object (itself included) make of it.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject* go);

}  // namespace wbn::platform
