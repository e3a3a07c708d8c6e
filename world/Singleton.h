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
        Self*& instance = Instance();
        if (instance == nullptr) {
            Reaper();
            instance = new Self(Key());
        }
        return *instance;
    }

    static void DestroyInstance() {
        Self* instance = Instance();
        Instance() = nullptr;
        delete instance;
    }

    // The instance alive when the process ends normally is then left to the
    // process's end, not taken apart record by record (unless
    // FreesEverythingAtExit). DestroyInstance still destroys it.
    static void LeaveAtExit() { LeftAtExit() = true; }

protected:
    class Key {
        friend Singleton;
        Key() = default;
    };

    Singleton() = default;

private:
    // The pointer itself is never destroyed, so that an object that outlives
    // the reaper (another static) still finds it empty and may call
    // DestroyInstance safely.
    static Self*& Instance() {
        static Self* instance = nullptr;
        return instance;
    }
    static bool& LeftAtExit() {
        static bool left = false;
        return left;
    }
    // Destroys the instance as the process ends, in the order of the statics
    // as the first GetInstance made it.
    struct Reaping {
        ~Reaping() {
            if (!LeftAtExit() || FreesEverythingAtExit()) {
                DestroyInstance();
            }
        }
    };
    static void Reaper() { static Reaping reaping; }
};
