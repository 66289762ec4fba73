/*
 * Carries power through the stones, depth first. A visit works out one stone's state from its
 * parents, sets its links and tile to match, stores the state and then moves on to the children,
 * so the stone that leads to a child has settled before the child looks at it. SetPowered tells
 * the registered graph about real changes, and ReportPowerChange later turns a change into counts
 * and sounds at a listener. Visited stones are not marked, so the links must not form a cycle, or
 * the recursion would not end.
 */
#include "puzzles/ruvaz_uzuz/RuvazUzuzNode.h"

#include <algorithm>

#include "actors/WumbelinController.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzGraph.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzTile.h"

namespace wbn {

// ---- Plain stones ----

RuvazUzuzNode::RuvazUzuzNode(GridPoint position, RuvazUzuzTile* tile) : _position(position), _tile(tile) {}

RuvazUzuzTile* RuvazUzuzNode::Tile() const { return _tile.get(); }

std::vector<RuvazUzuzNode*> RuvazUzuzNode::Children() const {
    std::vector<RuvazUzuzNode*> out;
    for (RuvazUzuzNode* c : {_left, _down, _right})
        if (c) out.push_back(c);
    return out;
}

RuvazUzuzNode* RuvazUzuzNode::Child(RuvazUzuzConnection connection) const {
    switch (connection) {
        case RuvazUzuzConnection::DiagonalLeft: return _left;
        case RuvazUzuzConnection::Horizontal: return _down;
        case RuvazUzuzConnection::DiagonalRight: return _right;
    }
    return nullptr;
}

// Writes both ends of the link: the child pointer steers traversal, and the parent entry is what
// ParentActive reads. Callers therefore need no AddParent of their own, and a second one would
// list the same parent twice.
void RuvazUzuzNode::AddConnection(RuvazUzuzConnection connection, RuvazUzuzNode* node) {
    switch (connection) {
        case RuvazUzuzConnection::Horizontal: _down = node; break;
        case RuvazUzuzConnection::DiagonalRight: _right = node; break;
        case RuvazUzuzConnection::DiagonalLeft: _left = node; break;
        // Leaves before the parent entry is made, so an unknown direction can't produce a link
        // known at one end only.
        default: return;
    }
    if (node) node->AddParent(this);
    if (RuvazUzuzTile* tile = Tile()) tile->ShowConnection(connection);
}

// With no parents this is false, so a creature stone needs a parent to be powered, and a plain
// root needs its own test in TraverseNode.
bool RuvazUzuzNode::ParentActive() const {
    return std::any_of(_parentTiles.begin(), _parentTiles.end(), [](const RuvazUzuzNode* p) { return p->Powered(); });
}

void RuvazUzuzNode::SetPowered(bool powered) {
    // Lets only flips through to the graph: a stone set to true on two visits in a row notes one
    // change.
    if (powered == _powered) return;
    _powered = powered;
    if (graph_) graph_->NoteChange(this);
}

void RuvazUzuzNode::LightConnections(bool lit) const {
    RuvazUzuzTile* tile = Tile();
    if (!tile) return;
    if (lit)
        tile->ActivateConnections();
    else
        tile->DeactivateConnections();
}

void RuvazUzuzNode::TraverseNode() {
    const bool powered = _parentTiles.empty() || ParentActive();
    LightConnections(powered);
    SetPowered(powered);
    TraverseChildren();
}

void RuvazUzuzNode::TraverseChildren() {
    for (RuvazUzuzNode* child : {_left, _down, _right})
        if (child) child->TraverseNode();
}

void RuvazUzuzNode::SetAlwaysActive() {
    if (RuvazUzuzTile* tile = Tile()) tile->PlayAlwaysOnAnimation();
    LightConnections(true);
    // Written directly instead of through SetPowered, so the starting state isn't noted as a
    // change.
    _powered = true;
}

void RuvazUzuzNode::SetAlwaysEmpty() {
    if (RuvazUzuzTile* tile = Tile()) tile->PlayAlwaysOnAnimation();
}

void RuvazUzuzNode::ReportPowerChange(RuvazUzuzPowerListener&) const {}

// ---- Creature stones ----

RuvazUzuzConnectionNode::RuvazUzuzConnectionNode(GridPoint position, RuvazUzuzTile* tile)
    : RuvazUzuzNode(position, tile) {
    if (tile) tile->PlayEmptyAnimation();
}

WumbelinController* RuvazUzuzConnectionNode::Wumbelin() const { return _zc.get(); }

void RuvazUzuzConnectionNode::AssignWumbelin(WumbelinController* wumbelin) {
    _zc = wumbelin;
    // The record is not owned here, so it has to outlive the creature's stay on this stone.
    record_ = wumbelin ? wumbelin->Data().get() : nullptr;
}

void RuvazUzuzConnectionNode::AssignRecord(const wbn::Wumbelin* record) {
    // Drops any earlier view, so Wumbelin() can't return a creature other than the one the record
    // describes.
    _zc.reset();
    record_ = record;
}

void RuvazUzuzConnectionNode::RemoveWumbelin() {
    _zc.reset();
    record_ = nullptr;
}

int RuvazUzuzConnectionNode::GetWumbelinTraitValue(RuvazUzuzSymbols symbol) const {
    const WumbelinAttributes attribute = GetWumbelinAttributeFromSymbol(symbol);
    if (!record_ || attribute == WumbelinAttributes::NONE) return -1;
    return record_->GetTraitValue(attribute);
}

void RuvazUzuzConnectionNode::ActivateTile() {
    if (RuvazUzuzTile* tile = Tile()) tile->ActivateTile(true);
    LightConnections(true);
    SetPowered(true);
}

void RuvazUzuzConnectionNode::DeactivateTile() {
    // The second argument tells the tile whether a creature is still standing on the unpowered
    // stone.
    if (RuvazUzuzTile* tile = Tile()) tile->DeactivateTile(true, HasWumbelin());
    LightConnections(false);
    SetPowered(false);
}

void RuvazUzuzConnectionNode::TraverseNode() {
    if (ParentActive() && HasWumbelin())
        ActivateTile();
    else
        DeactivateTile();
    TraverseChildren();
}

void RuvazUzuzConnectionNode::ReportPowerChange(RuvazUzuzPowerListener& listener) const {
    // Adds or takes away one, so the total stays right only if this is called once for each net
    // change.
    listener.AdjustPoweredTileCount(Powered() ? 1 : -1);
    if (Powered())
        listener.PlayPowerOnSound();
    else
        listener.PlayPoweredOffSound();
}

// ---- Glyph stones ----

RuvazUzuzTraitNode::RuvazUzuzTraitNode(RuvazUzuzSymbols symbol, GridPoint position, RuvazUzuzTile* tile)
    : RuvazUzuzNode(position, tile), _symbol(symbol) {
    if (tile) tile->SetGlyph(symbol, false);
}

void RuvazUzuzTraitNode::TraverseNode() {
    // Only the first parent and the first existing child, tried left, down, right, are compared;
    // further ones play no part.
    const RuvazUzuzNode* parent = Parents().empty() ? nullptr : Parents().front();
    const RuvazUzuzNode* child = nullptr;
    for (RuvazUzuzConnection d : {RuvazUzuzConnection::DiagonalLeft, RuvazUzuzConnection::Horizontal,
                                  RuvazUzuzConnection::DiagonalRight})
        if (!child) child = Child(d);
    const auto* from = dynamic_cast<const RuvazUzuzConnectionNode*>(parent);
    const auto* to = dynamic_cast<const RuvazUzuzConnectionNode*>(child);
    // An unpowered parent gives -1 even if its creature would match, so a glyph can't start power
    // by itself.
    const int v = parent && parent->Powered() && from ? from->GetWumbelinTraitValue(_symbol) : -1;
    const int w = to ? to->GetWumbelinTraitValue(_symbol) : -1;
    // Traits 2 and 2 light the glyph, 2 and 3 don't. Two empty stones would give -1 and -1, which
    // the first test keeps from counting as a match.
    if (v != -1 && w == v)
        Activate();
    else
        Deactivate();
    // Runs after a mismatch too, so that the stones further on learn that their power has gone.
    TraverseChildren();
}

void RuvazUzuzTraitNode::Activate() {
    if (RuvazUzuzTile* tile = Tile()) tile->ActivateTile(false);
    LightConnections(true);
    SetPowered(true);
}

void RuvazUzuzTraitNode::Deactivate() {
    if (RuvazUzuzTile* tile = Tile()) tile->DeactivateTile(false, false);
    LightConnections(false);
    SetPowered(false);
}

void RuvazUzuzTraitNode::ReportPowerChange(RuvazUzuzPowerListener& listener) const {
    if (Powered())
        listener.PlayPowerOnSound();
    else
        listener.PlayPoweredOffSound();
    listener.GlyphConnected(*this, Powered());
}

}  // namespace wbn
