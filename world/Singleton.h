#pragma once

#include <memory>

#if defined(__has_include)
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif
#endif

// Whether what the process holds at its end must be freed before it ends: in
// a build with a sanitizer, or under valgrind, so that their leak checks keep
// their meaning. Elsewhere the memory goes back with the process.
inline bool FreesEverythingAtExit() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer) || \
    __has_feature(memory_sanitizer)
    return true;
#endif
#endif
#if defined(RUNNING_ON_VALGRIND)
    if (RUNNING_ON_VALGRIND) {
        return true;
    }
#endif
    return false;
}

// The one instance of an engine class: built on first use and, after
// DestroyInstance, built afresh on the next (a new game, a test, a tool run).
// A class derives from Singleton<Itself>; its constructor takes a Key, which
// only GetInstance can make.
template <typename Self>
class Singleton {
public:
    static Self& GetInstance() {
        std::unique_ptr<Self>& instance = TheSlot().instance;
        if (instance == nullptr) {
            instance = std::make_unique<Self>(Key());
        }
        return *instance;
    }

    static void DestroyInstance() { TheSlot().instance.reset(); }

    // The instance alive when the process ends normally is then left to the
    // process's end, not taken apart record by record (unless
    // FreesEverythingAtExit). DestroyInstance still destroys it.
    static void LeaveAtExit() { TheSlot().leaveAtExit = true; }

protected:
    class Key {
        friend Singleton;
        Key() = default;
    };

    Singleton() = default;

private:
    struct Slot {
        std::unique_ptr<Self> instance;
        bool leaveAtExit = false;
        ~Slot() {
            if (leaveAtExit && !FreesEverythingAtExit()) {
                static_cast<void>(instance.release());
            }
        }
    };
    static Slot& TheSlot() {
        static Slot slot;
        return slot;
    }
};
