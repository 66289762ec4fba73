#pragma once
// A stored value that reads but had to leave a part out (a creature that no
// longer reads, say) must not be overwritten by the next save as if nothing
// were missing. While the save store reads a value it watches for such notes;
// the record that leaves a part out notes it here, and the store then keeps the
// stored text aside as it does for a value that cannot be read at all.
//
// Main thread only. A note made while nothing watches is dropped.
#include <string>
#include <vector>

namespace wbn {

class PartialRead {
public:
    // Notes that `what` was left out of the value being read.
    static void Note(std::string what);

    // Collects the notes made while it lives; watches nest (the inner one collects).
    class Watch {
    public:
        Watch();
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

        const std::vector<std::string>& Notes() const { return notes_; }

    private:
        friend class PartialRead;
        std::vector<std::string> notes_;
        Watch* outer_ = nullptr;
    };

private:
    static Watch*& Current();
};

}  // namespace wbn
