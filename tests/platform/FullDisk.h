#pragma once
// A full disk for the store tests.
#include <signal.h>
#include <sys/resource.h>

namespace wbn::testing {

// While it lives, no file of this process may grow: a full disk, as far as the process is
// concerned (a write past a file's end fails; SIGXFSZ is ignored).
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &old_);
        handler_ = signal(SIGXFSZ, SIG_IGN);
        struct rlimit none = old_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, handler_);
    }

private:
    struct rlimit old_ {};
    sighandler_t handler_ = nullptr;
};

}  // namespace wbn::testing
