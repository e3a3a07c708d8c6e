#include "bench/RobotLevel.h"

#include <fstream>
#include <stdexcept>

#include "world/LevelFormat.h"

namespace {

using namespace levelfile;

// Tags written without blanks, as few bytes as the format allows.
std::string Open(const char* name) {
    return std::string("<") + name + ">";
}
std::string Close(const char* name) {
    return std::string("</") + name + ">";
}
std::string OpenWith(const char* name, const char* attribute, const std::string& value) {
    return std::string("<") + name + " " + attribute + "=\"" + value + "\">";
}

const std::string kHead =
    Open(kLevel) + Open(kPickables) + OpenWith(kPickable, kType, kWeaponType) + Open(kName) +
    quest::kPulseRifle + Close(kName) + Close(kPickable) + Close(kPickables) + Open(kRooms) + "\n";
const std::string kTail = Close(kRooms) + Close(kLevel) + "\n";

// Room names as short as they come: digits and letters, in base 62.
std::string ShortName(int number) {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string name;
    do {
        name.insert(name.begin(), kDigits[number % 62]);
        number /= 62;
    } while (number > 0);
    return name;
}

// One room of the chain, on a line of its own; the last room has no way on.
std::string Room(int number, bool last, const std::string& description) {
    std::string room = OpenWith(kRoom, kName, ShortName(number));
    if (number == 0) {
        room += std::string("<") + kStartRoom + "/>";
    }
    room += Open(kDescription) + description + Close(kDescription) + Open(kAction) + "a" +
            Close(kAction) + Open(kLocked) + "N" + Close(kLocked) + Open(kEnemies) +
            OpenWith(kEnemy, kType, quest::kAndroid) + std::to_string(kRobotsPerRoom) +
            Close(kEnemy) + Close(kEnemies);
    if (!last) {
        room += Open(kWaypoint) + OpenWith(kRoom, kDirection, "n") + ShortName(number + 1) +
                Close(kRoom) + Close(kWaypoint);
    }
    return room + Close(kRoom) + "\n";
}

// The rooms' text; the start room's description padded by padding bytes.
std::string Rooms(int rooms, std::size_t padding) {
    std::string text;
    for (int number = 0; number < rooms; ++number) {
        std::string description(number == 0 ? 1 + padding : 1, 'd');
        text += Room(number, number + 1 == rooms, description);
    }
    return text;
}

}  // namespace

RobotLevel MakeRobotLevel(std::size_t bytes) {
    // Rooms are added while the level still fits. A chain one room longer
    // also gives the room before it a way on, so that room is counted again.
    int rooms = 0;
    std::size_t size = kHead.size() + kTail.size();
    while (true) {
        std::size_t longer = size + Room(rooms, true, "d").size();
        if (rooms > 0) {
            longer += Room(rooms - 1, false, "d").size() - Room(rooms - 1, true, "d").size();
        }
        if (longer > bytes) {
            break;
        }
        ++rooms;
        size = longer;
    }
    if (rooms == 0) {
        throw std::invalid_argument("not one room of robots fits in " + std::to_string(bytes) +
                                    " bytes");
    }
    RobotLevel level;
    level.text = kHead + Rooms(rooms, bytes - size) + kTail;
    level.rooms = rooms;
    level.robots = static_cast<long>(rooms) * kRobotsPerRoom;
    return level;
}

void WriteRobotLevel(const std::filesystem::path& file, const RobotLevel& level) {
    std::ofstream out(file, std::ios::binary);
    out.write(level.text.data(), static_cast<std::streamsize>(level.text.size()));
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}
