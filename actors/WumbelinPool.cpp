/*
 * Keeps creatures in two lists, waiting and handed out, and switches their objects off and on to
 * match. Awake fills the waiting list through CreateNew, GetWumbelin moves its last creature to
 * the active list, and ReleaseWumbelin brings one back or replaces it.
 */
#include "actors/WumbelinPool.h"

#include <algorithm>
#include <memory>

namespace wbn {

using namespace platform;

void WumbelinPool::Awake() {
    _active.clear();
    _inactive.clear();
    for (int i = 0; i < MAX_POOL_SIZE; ++i) {
        WumbelinController* wc = CreateNew();
        // One failure ends the filling, and the pool works with the creatures made so far.
        if (!wc) break;
        wc->InitWithData(std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(0)), true);
        _inactive.emplace_back(wc);
    }
}

void WumbelinPool::PutAway(WumbelinController* wc) {
    wc->transform()->SetParent(transform());
    wc->transform()->SetPosition(transform()->position());
    wc->gameObject()->SetActive(false);
}

WumbelinController* WumbelinPool::CreateNew() {
    WumbelinController* wc = WumbelinController::InstantiateNewController();
    if (!wc) return nullptr;
    PutAway(wc);
    return wc;
}

WumbelinController* WumbelinPool::GetWumbelin() {
    // Creatures destroyed by others while they waited are skipped.
    while (!_inactive.empty() && !_inactive.back()) _inactive.pop_back();
    // The pool does not grow on demand, so callers must expect null.
    if (_inactive.empty()) return nullptr;
    WumbelinController* wc = _inactive.back().get();
    _inactive.pop_back();
    _active.emplace_back(wc);
    wc->gameObject()->SetActive(true);
    return wc;
}

void WumbelinPool::ReleaseWumbelin(WumbelinController* wc, bool destroy) {
    if (!wc) return;
    auto it = std::find_if(_active.begin(), _active.end(), [wc](const Ref<WumbelinController>& r) { return r == wc; });
    if (it != _active.end()) _active.erase(it);
    if (destroy) {
        Destroy(wc->gameObject());
        // The replacement keeps the stock level; if none can be made, it shrinks by one.
        if (WumbelinController* fresh = CreateNew()) _inactive.emplace_back(fresh);
    } else {
        PutAway(wc);
        _inactive.emplace_back(wc);
    }
}

}  // namespace wbn
