#pragma once

// An engine system of the game.
class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void Initialize() = 0;
};
