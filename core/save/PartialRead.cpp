#include "core/save/PartialRead.h"

namespace wbn {

PartialRead::Watch*& PartialRead::Current() {
    static Watch* current = nullptr;
    return current;
}

void PartialRead::Note(std::string what) {
    if (Watch* watch = Current()) watch->notes_.push_back(std::move(what));
}

PartialRead::Watch::Watch() : outer_(Current()) { Current() = this; }

PartialRead::Watch::~Watch() { Current() = outer_; }

}  // namespace wbn
