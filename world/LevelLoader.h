#pragma once

#include <tinyxml2.h>

class World;
struct RoomElements;

// Fills the World from the elements of a level, one element at a time, in
// the order World::LoadLevel reads them: the items, the consoles, the
// characters, the rooms, and last the kind robots. It only reads: the
// elements have been checked (world/LevelCheck).
class LevelLoader {
public:
    explicit LevelLoader(World& world) : world(world) {}

    void LoadItem(const tinyxml2::XMLElement* item);
    void LoadConsole(const tinyxml2::XMLElement* console);
    void LoadCharacter(const tinyxml2::XMLElement* character);
    void LoadRoom(const tinyxml2::XMLElement* room, const RoomElements& elements);
    void LoadKindRobots();

private:
    World& world;
};
