// The table of the level file's names (world/LevelFormat.h), held to
// docs/level.xsd both ways, and its questions answered by place.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>
#include <set>
#include <string>

#include "world/LevelFormat.h"
#include "world/Object.h"

namespace {

using tinyxml2::XMLElement;
using namespace levelfile;

// Each element as its path from the root ("level/rooms/room"), each
// attribute as its element's path and its name ("level/rooms/room@name").
struct Names {
    // Whole paths are kept because a bare name is ambiguous: "room" stands both under rooms and
    // under waypoint, with different attributes.
    std::set<std::string> elements;
    std::set<std::string> attributes;
};

// The names a schema declares, from its <xs:element name="level">: an
// element's content is its own <xs:complexType> or the named one its type
// refers to, and holds further elements and attributes at any depth.
class SchemaNames {
public:
    // The named types are indexed before anything is read, so an element may refer to a type
    // declared further down. Only pointers into the schema are kept: its document must outlive
    // this object.
    explicit SchemaNames(const XMLElement* schemaGiven) : schema(schemaGiven) {
        for (const XMLElement* type = schema->FirstChildElement("xs:complexType"); type != nullptr;
             type = type->NextSiblingElement("xs:complexType")) {
            types[type->Attribute("name")] = type;
        }
    }

    // Starts from the elements directly under the schema, with an empty parent path, so their
    // names become the roots of all paths. A second element declared there would add a second root
    // and break the match with the table.
    Names Read() {
        for (const XMLElement* element = schema->FirstChildElement("xs:element");
             element != nullptr; element = element->NextSiblingElement("xs:element")) {
            ReadElement(element, "");
        }
        return names;
    }

private:
    const XMLElement* schema;
    std::map<std::string, const XMLElement*> types;
    Names names;

    // Records the element, then descends into its content with ReadContent, which calls back here
    // for nested elements. A type not in the index, such as a built-in one, leaves only the inline
    // content, and with none the element is a leaf. A named type that contained itself would
    // recurse without end.
    void ReadElement(const XMLElement* element, const std::string& parentPath) {
        std::string path = parentPath + element->Attribute("name");
        names.elements.insert(path);
        const XMLElement* content = element->FirstChildElement("xs:complexType");
        if (const char* type = element->Attribute("type");
            type != nullptr && types.contains(type)) {
            content = types[type];
        }
        if (content != nullptr) {
            ReadContent(content, path);
        }
    }

    // Only elements lengthen the path. Wrappers such as xs:sequence are walked through with the
    // path unchanged, so a room inside one under rooms still becomes "level/rooms/room".
    void ReadContent(const XMLElement* content, const std::string& path) {
        for (const XMLElement* child = content->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            // A string_view makes the comparisons below go by text; two plain char pointers would
            // be compared by address.
            std::string_view kind = child->Name();
            if (kind == "xs:element") {
                ReadElement(child, path + "/");
            } else if (kind == "xs:attribute") {
                names.attributes.insert(path + "@" + child->Attribute("name"));
            } else {
                ReadContent(child, path);
            }
        }
    }
};

// Climbs from the element to the root and joins the names on the way back. For Element::Way this
// gives "level/rooms/room/waypoint/room". The climb ends at the row whose parent is Document,
// which adds no name of its own.
std::string PathOf(Element element) {
    const FormatElement& row = ElementOf(element);
    if (row.parent == Element::Document) {
        return row.name;
    }
    return PathOf(row.parent) + "/" + row.name;
}

// Builds the table's names in the same form as SchemaNames::Read, so that the two can be compared
// as sets. Document stands for the file itself, which no schema element declares, and is left out.
Names TableNames() {
    Names names;
    for (const FormatElement& row : Elements()) {
        if (row.element != Element::Document) {
            names.elements.insert(PathOf(row.element));
        }
    }
    for (const FormatAttribute& row : Attributes()) {
        names.attributes.insert(PathOf(row.element) + "@" + row.name);
    }
    return names;
}

TEST(LevelFormatTest, SchemaDeclaresTheNamesOfTheTableAndNoOthers) {
    tinyxml2::XMLDocument schema;
    // A failed load must end the test here, as the walk below follows the root element without a
    // null check.
    ASSERT_EQ(schema.LoadFile(QUILL_SOURCE_DIR "/docs/level.xsd"), tinyxml2::XML_SUCCESS);
    Names declared = SchemaNames(schema.RootElement()).Read();
    Names table = TableNames();
    // A few names read from the schema show that the walk found its way in.
    EXPECT_TRUE(declared.elements.contains("level/rooms/room/waypoint/room"));
    EXPECT_TRUE(declared.attributes.contains("level/rooms/room/waypoint/room@direction"));
    EXPECT_TRUE(declared.attributes.contains("level/story/steps/step@character"));
    // Equal sets hold both directions at once: a name added to only the schema or only the table
    // fails.
    EXPECT_EQ(declared.elements, table.elements);
    EXPECT_EQ(declared.attributes, table.attributes);
}

// The values the schema's simple type of that name enumerates.
std::set<std::string> Enumerated(const XMLElement* schema, std::string_view typeName) {
    // Stays empty when no simple type has the name asked for, so a renamed type fails the
    // comparison in the test below.
    std::set<std::string> values;
    for (const XMLElement* type = schema->FirstChildElement("xs:simpleType"); type != nullptr;
         type = type->NextSiblingElement("xs:simpleType")) {
        if (typeName != type->Attribute("name")) {
            continue;
        }
        // Used without a null check: a type asked for here must be written as a restriction.
        const XMLElement* restriction = type->FirstChildElement("xs:restriction");
        for (const XMLElement* value = restriction->FirstChildElement("xs:enumeration");
             value != nullptr; value = value->NextSiblingElement("xs:enumeration")) {
            values.insert(value->Attribute("value"));
        }
    }
    return values;
}

TEST(LevelFormatTest, SchemaEnumeratesTheItemTypesAndTheLockWordsOfTheGame) {
    tinyxml2::XMLDocument schema;
    ASSERT_EQ(schema.LoadFile(QUILL_SOURCE_DIR "/docs/level.xsd"), tinyxml2::XML_SUCCESS);
    std::set<std::string> types;
    for (const ItemKindEntry& kind : ItemKinds()) {
        types.insert(kind.type);
    }
    EXPECT_EQ(Enumerated(schema.RootElement(), "itemKind"), types);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(Enumerated(schema.RootElement(), "lockedWord"), (std::set<std::string>{kYes, kNo}));
}

// The parent decides what a name means: "room" is Room under Rooms but Way under RoomWays. Names
// match by case, and only direct children count, so "room" is unknown under Level although rooms
// lie deeper inside it.
TEST(LevelFormatTest, NamesAreKnownOnlyWhereTheyStandAndAsWritten) {
    struct Case {
        Element parent;
        const char* name;
        const FormatElement* found;
    };
    const Case cases[] = {
        {Element::Document, "level", &ElementOf(Element::Level)},
        {Element::Rooms, "room", &ElementOf(Element::Room)},
        {Element::RoomWays, "room", &ElementOf(Element::Way)},
        {Element::Level, "pickables", &ElementOf(Element::Items)},
        {Element::Room, "pickables", &ElementOf(Element::RoomItems)},
        {Element::Room, "Room", nullptr},
        {Element::Room, "enemys", nullptr},
        {Element::Level, "room", nullptr},
        {Element::Document, "rooms", nullptr},
    };
    for (const Case& one : cases) {
        // Compares addresses, not contents: FindChild must return the very row that ElementOf
        // refers to, or null for an unknown name.
        EXPECT_EQ(FindChild(one.parent, one.name), one.found) << one.name;
    }
    EXPECT_TRUE(HasAttribute(Element::Way, "direction"));
    EXPECT_FALSE(HasAttribute(Element::Room, "direction"));
    EXPECT_FALSE(HasAttribute(Element::Way, "Direction"));
    EXPECT_TRUE(HasAttribute(Element::Room, "name"));
}

TEST(LevelFormatTest, ChildrenAndAttributesListEachNameOfTheirPlace) {
    std::set<std::string> sections;
    for (const FormatElement* child : ChildrenOf(Element::Level)) {
        EXPECT_EQ(child->parent, Element::Level);
        sections.insert(child->name);
    }
    EXPECT_EQ(sections,
              (std::set<std::string>{"pickables", "specials", "friendlies", "rooms", "story"}));
    ASSERT_EQ(ChildrenOf(Element::Document).size(), 1u);
    EXPECT_TRUE(ChildrenOf(Element::RoomStart).empty());
    // The size is asserted first because the next line calls front(), which needs an entry.
    ASSERT_EQ(AttributesOf(Element::RoomRobot).size(), 1u);
    EXPECT_STREQ(AttributesOf(Element::RoomRobot).front()->name, "type");
    EXPECT_TRUE(AttributesOf(Element::Room).size() == 1 && AttributesOf(Element::Level).empty());
}

}  // namespace
