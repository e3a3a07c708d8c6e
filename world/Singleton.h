#pragma once

#include <memory>

// The one instance of an engine class: built on first use and, after
// DestroyInstance, built afresh on the next (a new game, a test, a tool run).
// A class derives from Singleton<Itself>; its constructor takes a Key, which
// only GetInstance can make.
template <typename Self>
class Singleton {
public:
    static Self& GetInstance() {
        std::unique_ptr<Self>& instance = Slot();
        if (instance == nullptr) {
            instance = std::make_unique<Self>(Key());
        }
        return *instance;
    }

    static void DestroyInstance() { Slot().reset(); }

protected:
    class Key {
        friend Singleton;
        Key() = default;
    };

    Singleton() = default;

private:
    static std::unique_ptr<Self>& Slot() {
        static std::unique_ptr<Self> instance;
        return instance;
    }
};
