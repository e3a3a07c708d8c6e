#include "bench/StressLevels.h"

#include <vector>

#include "tools/levelgen/LevelGenerator.h"

namespace {

struct Way {
    const char* direction;
    std::string to;
};

struct Place {
    std::string name;
    std::string keyCard;  // locked by it; open when empty
    std::string item;     // lying here; none when empty
    std::vector<Way> ways;
};

void WriteRoom(std::string& out, const Place& place, bool start) {
    out += "    <room name='" + place.name + "'>\n";
    if (start) {
        out += "      <startRoom/>\n";
    }
    out += "      <description>" + place.name + ".</description>\n";
    out += "      <action>Nothing stirs.</action>\n";
    out += place.keyCard.empty()
               ? "      <locked>No</locked>\n"
               : "      <locked>Yes</locked>\n      <keycard>" + place.keyCard + "</keycard>\n";
    if (!place.item.empty()) {
        out += "      <pickables><object name='" + place.item + "'>1</object></pickables>\n";
    }
    out += "      <waypoint>\n";
    for (const Way& way : place.ways) {
        out +=
            "        <room direction='" + std::string(way.direction) + "'>" + way.to + "</room>\n";
    }
    out += "      </waypoint>\n    </room>\n";
}

std::string Level(const std::vector<std::string>& keyCards, const std::vector<Place>& places) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<level>\n  <pickables>\n";
    out += "    <pickable type='weapon'><name>Pulse Rifle</name><damage>25</damage></pickable>\n";
    for (const std::string& key : keyCards) {
        out += "    <pickable type='electronic'><name>" + key + "</name></pickable>\n";
    }
    out += "  </pickables>\n  <rooms>\n";
    for (std::size_t index = 0; index < places.size(); ++index) {
        WriteRoom(out, places[index], index == 0);
    }
    return out + "  </rooms>\n</level>\n";
}

std::string Numbered(const char* name, int number) {
    return std::string(name) + " " + std::to_string(number);
}

}  // namespace

std::string KeyChainLevel(int rooms) {
    std::vector<std::string> keyCards;
    std::vector<Place> places(rooms);
    for (int index = 0; index < rooms; ++index) {
        Place& place = places[index];
        place.name = Numbered("Cell", index);
        if (index > 0) {
            place.keyCard = Numbered("Cell Key", index);
            keyCards.push_back(place.keyCard);
            place.ways.push_back({"West", Numbered("Cell", index - 1)});
        }
        if (index + 1 < rooms) {
            place.item = Numbered("Cell Key", index + 1);
            place.ways.push_back({"East", Numbered("Cell", index + 1)});
        }
    }
    return Level(keyCards, places);
}

std::string VaultsLevel(int openRooms) {
    std::vector<std::string> keyCards;
    std::vector<Place> places;
    for (int index = 0; index < openRooms; ++index) {
        Place deck{Numbered("Deck", index), "", "", {{"Down", Numbered("Vault", index)}}};
        if (index > 0) {
            deck.ways.push_back({"West", Numbered("Deck", index - 1)});
        }
        if (index + 1 < openRooms) {
            deck.ways.push_back({"East", Numbered("Deck", index + 1)});
        }
        std::string key = Numbered("Vault Key", index);
        keyCards.push_back(key);
        places.push_back(std::move(deck));
        places.push_back({Numbered("Vault", index), key, key, {{"Up", Numbered("Deck", index)}}});
    }
    return Level(keyCards, places);
}

std::string DreadbotLevel(int rooms) {
    const std::string generated = GenerateLevel(rooms, 1);
    const std::string roomStart = "\n    <room name='";
    const std::string roomEnd = "\n    </room>";
    std::string out;
    out.reserve(generated.size() + static_cast<std::size_t>(rooms) * 30);
    std::size_t copied = 0;
    int index = 0;
    for (std::size_t at = generated.find(roomStart); at != std::string::npos;
         at = generated.find(roomStart, at + 1), ++index) {
        if (index % 3 != 2) {
            continue;
        }
        std::size_t end = generated.find(roomEnd, at);
        std::string room = generated.substr(at, end - at);
        if (std::size_t first = room.find("\n      <enemies>"); first != std::string::npos) {
            std::size_t last = room.find("</enemies>", first) + std::string("</enemies>").size();
            room.erase(first, last - first);
        }
        out.append(generated, copied, at - copied);
        out += room;
        out += "\n      <enemies><enemy type='Dreadbot'>1000</enemy></enemies>";
        copied = end;
    }
    out.append(generated, copied, std::string::npos);
    return out;
}
